function check_octave_package (archive, name, prefix, reference, help_dir)
  % check_octave_package (ARCHIVE, NAME, PREFIX, REFERENCE, HELP_DIR):
  % installs the package archive into the empty folder PREFIX (package lists
  % there too, so the user's own are not touched), loads it with pkg load and,
  % while it is loaded, checks that its folder holds every module of
  % REFERENCE, each working with its help (check_module_folder), and the
  % solvers and the matching functions (check_solvers_folder,
  % check_matching_folder).
  fresh_folder (prefix);
  pkg ('local_list', fullfile (prefix, 'local_packages'));
  pkg ('global_list', fullfile (prefix, 'global_packages'));
  pkg ('prefix', fullfile (prefix, 'share'), fullfile (prefix, 'lib'));
  pkg ('install', '-local', archive);
  pkg ('load', name);
  installed = pkg ('list', name);
  folder = installed{1}.dir;
  if (! any (strcmp (strsplit (path (), pathsep ()), folder)))
    error ('check_octave_package: pkg load did not put %s on the path', folder);
  end
  check_module_folder (folder, help_dir, reference);
  check_solvers_folder (folder);
  check_matching_folder (folder, fullfile (fileparts (help_dir), 'README.md'));
  pkg ('unload', name);
end
