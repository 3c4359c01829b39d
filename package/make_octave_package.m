function make_octave_package (root, pkgdir)
  % make_octave_package (ROOT, PKGDIR): writes the tree of the Octave package
  % of the checkout ROOT into PKGDIR, which must not exist yet:
  %   DESCRIPTION, COPYING, INDEX   package description, licence, functions
  %   inst/<module>.m               the help file of every module
  %   inst/                         the solvers (solvers/, private/ included)
  %                                 and the matching functions (matching/,
  %                                 its private/ merged with the solvers')
  %   src/                          the modules' sources in the checkout's
  %                                 layout, the Makefile that pkg install
  %                                 runs and modules.mk, its list of modules
  % The modules are those build_mex builds (mex_modules.txt, rows whose entry
  % source exists).
  here = fileparts (mfilename ('fullpath'));
  modules = build_mex ('-list');
  names = {modules.name};
  src = fullfile (pkgdir, 'src');
  make_dir (fullfile (pkgdir, 'inst'));
  make_dir (src);
  copy_to (fullfile (here, 'DESCRIPTION'), pkgdir);
  copy_to (fullfile (root, 'COPYING'), pkgdir);
  functions = [dir(fullfile (root, 'solvers', '*.m')); dir(fullfile (root, 'matching', '*.m'))];
  functions = regexprep ({functions.name}, '\.m$', '');
  write_index (fullfile (here, 'INDEX'), fullfile (pkgdir, 'INDEX'), [names, functions]);
  for k = 1:numel (names)
    copy_to (fullfile (root, 'help', [names{k} '.m']), fullfile (pkgdir, 'inst'));
  end
  copy_to (fullfile (root, 'solvers', '*'), fullfile (pkgdir, 'inst'));
  copy_to (fullfile (root, 'matching', '*'), fullfile (pkgdir, 'inst'));

  % The listed sources, and every header of the folders they are compiled
  % with (their include folders and their own folders).
  files = [modules.sources];
  folders = unique ([modules.includes, cellfun(@fileparts, files, 'UniformOutput', false)]);
  for f = 1:numel (folders)
    headers = dir (fullfile (root, folders{f}, '*.h'));
    files = [files, strcat([folders{f} '/'], {headers.name})];
  end
  for f = unique (files)
    make_dir (fileparts (fullfile (src, f{1})));
    copy_to (fullfile (root, f{1}), fileparts (fullfile (src, f{1})));
  end
  copy_to (fullfile (here, 'Makefile'), src);
  write_module_rules (fullfile (src, 'modules.mk'), modules);
end

function write_index (template, target, names)
  % The INDEX template without the functions that are not built, and without
  % the categories left empty.
  lines = strsplit (fileread (template), "\n");
  lines = lines(! cellfun (@isempty, lines));
  is_function = ! cellfun (@isempty, regexp (lines, '^\s', 'once'));
  keep = ! is_function | ismember (strtrim (lines), names);
  lines = lines(keep);
  is_function = is_function(keep);
  is_category = ! is_function;
  is_category(1) = false;    % the title line
  empty = is_category & ! [is_function(2:end), false];
  fid = fopen (target, 'w');
  fprintf (fid, '%s\n', lines{! empty});
  fclose (fid);
end

function write_module_rules (target, modules)
  fid = fopen (target, 'w');
  fprintf (fid, '# Written from mex_modules.txt when the package archive was made.\n');
  fprintf (fid, 'MODULES = %s\n', strjoin ({modules.name}, ' '));
  fields = {'sources', 'includes', 'defines', 'libraries'};
  for m = modules
    for f = fields
      fprintf (fid, '%s_%s = %s\n', m.name, upper (f{1}), strjoin (m.(f{1}), ' '));
    end
  end
  fclose (fid);
end

function make_dir (d)
  if (! exist (d, 'dir'))
    [ok, msg] = mkdir (d);
    if (! ok)
      error ('make_octave_package: cannot create %s: %s', d, msg);
    end
  end
end

function copy_to (file, folder)
  [ok, msg] = copyfile (file, folder);
  if (! ok)
    error ('make_octave_package: cannot copy %s: %s', file, msg);
  end
end
