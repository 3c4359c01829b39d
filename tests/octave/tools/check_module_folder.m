function check_module_folder (folder, help_dir, reference)
  % check_module_folder (FOLDER, HELP_DIR, REFERENCE): the modules of FOLDER
  % work as shipped. With FOLDER first on the path every module resolves to
  % its compiled file there, not to the help file beside it; help shows the
  % text of HELP_DIR/<module>.m; the help's example runs. With REFERENCE, a
  % folder of the same modules built another way: FOLDER holds every module
  % of REFERENCE, and each example leaves the same variables, bit for bit,
  % with REFERENCE's modules.
  if (nargin < 3)
    names = module_names (folder);
  else
    names = module_names (reference);
    missing = setdiff (names, module_names (folder));
    if (! isempty (missing))
      error ('check_module_folder: %s lacks %s', folder, strjoin (missing, ', '));
    end
  end
  for k = 1:numel (names)
    name = names{k};
    vars = check_module (folder, help_dir, name);
    if (nargin >= 3)
      expected = check_module (reference, help_dir, name);
      if (! isequaln (vars, expected))
        error ('check_module_folder: the example of %s gives other values with %s than with %s', ...
               name, folder, reference);
      end
    end
  end
end

function names = module_names (folder)
  files = dir (fullfile (folder, '*.mex'));
  names = regexprep ({files.name}, '\.mex$', '');
end

function vars = check_module (folder, help_dir, name)
  saved_path = path ();
  restore = onCleanup (@() restore_path (saved_path, name));
  addpath (folder, '-begin');
  clear (name);
  module = fullfile (folder, [name '.mex']);
  if (! strcmp (which (name), module) || exist (name) != 3)
    error ('check_module_folder: %s runs %s, not %s', name, which (name), module);
  end
  help_file = fullfile (help_dir, [name '.m']);
  expected = get_help_text_from_file (help_file);
  if (! exist (fullfile (folder, [name '.m']), 'file') || ! strcmp (get_help_text (name), expected))
    error ('check_module_folder: help %s does not show %s', name, help_file);
  end
  if (isempty (strfind (evalc (['help ' name]), expected)))
    error ('check_module_folder: the help command does not print the help of %s', name);
  end
  vars = run_example (name);
end

function restore_path (saved_path, name)
  path (saved_path);
  clear (name);
end

function vars = run_example (name__)
  % The variables that the example of NAME__ leaves, from seeded generators.
  rand ('state', 1);
  randn ('state', 1);
  try
    output__ = evalc (help_example (name__));
  catch err
    error ('check_module_folder: the example of %s fails: %s', name__, err.message);
  end
  vars = struct ();
  for v = setdiff (who (), {'name__', 'output__'}).'
    vars.(v{1}) = eval (v{1});
  end
end
