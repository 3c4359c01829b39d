function fresh_folder (folder)
  % Makes FOLDER an empty folder, removing what an earlier run left there.
  if (exist (folder, 'dir'))
    confirm_recursive_rmdir (false, 'local');
    [ok, msg] = rmdir (folder, 's');
    if (! ok)
      error ('fresh_folder: cannot remove %s: %s', folder, msg);
    end
  end
  mkdir (folder);
end
