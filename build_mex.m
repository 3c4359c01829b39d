function modules = build_mex (outdir, varargin)
% build_mex  Compile the toolbox's modules with the mex command.
%   build_mex                      compiles every module into build_mex_out/
%                                  beside this file
%   build_mex(outdir)              compiles them into outdir (created when
%                                  missing)
%   build_mex(outdir, name, ...)   compiles only the named modules
%   modules = build_mex(...)       also returns what was built
%   modules = build_mex('-list')   returns the modules that would be built,
%                                  without building
%
%   Runs in Octave and in MATLAB from a source checkout. The modules and
%   their sources are listed in mex_modules.txt beside this file; a module
%   whose entry source is not in the checkout is skipped. Each help file
%   help/<module>.m is copied beside its module, so that after
%   addpath(outdir) both the module and its help are found.
%
%   Floating-point contraction (fused multiply-add) is switched off, so the
%   results match those of the CMake build bit for bit.
%
%   modules is a struct array with the fields name, sources, includes,
%   libraries and defines (cell arrays of text; paths relative to this
%   file's folder).
%
%   Example (MATLAB or Octave, from the checkout's top folder):
%     build_mex
%     addpath(fullfile(pwd, 'build_mex_out'))
%     help mex_optimal_assignment

  root = fileparts (mfilename ('fullpath'));
  modules = read_module_list (root);
  if (nargin >= 1 && strcmp (outdir, '-list'))
    return;
  end
  if (nargin < 1 || isempty (outdir))
    outdir = fullfile (root, 'build_mex_out');
  end
  if (~isempty (varargin))
    unknown = setdiff (varargin, {modules.name});
    if (~isempty (unknown))
      error ('build_mex: no module %s in mex_modules.txt, or its sources are missing', ...
             strjoin (unknown, ', '));
    end
    modules = modules(ismember ({modules.name}, varargin));
  end

  if (~exist (outdir, 'dir'))
    mkdir (outdir);
  end
  outdir = absolute_path (outdir);
  % Compile from the top folder with relative paths: the source file named in
  % an assertion message is then the path below the top folder, as in the
  % CMake build.
  here = pwd ();
  restore_dir = onCleanup (@() cd (here));
  cd (root);
  [args, include_flags, restore_flags] = compiler_flags ();
  for m = 1:numel (modules)
    mod = modules(m);
    fprintf ('build_mex: %s\n', mod.name);
    out = output_args (outdir, mod.name);
    includes = include_flags (mod.includes);
    defines = prefixed ('-D', mod.defines);
    libraries = prefixed ('-l', mod.libraries);
    mex (args{:}, out{:}, includes{:}, defines{:}, mod.sources{:}, libraries{:});
    help_file = fullfile (root, 'help', [mod.name '.m']);
    if (exist (help_file, 'file'))
      copyfile (help_file, outdir);
    end
  end
end

function modules = read_module_list (root)
  % The rows of mex_modules.txt whose entry source exists, in file order.
  list_file = fullfile (root, 'mex_modules.txt');
  lines = regexp (fileread (list_file), '\r?\n', 'split');
  names = {};
  values = {};
  modules = struct ('name', {}, 'sources', {}, 'includes', {}, 'libraries', {}, 'defines', {});
  for k = 1:numel (lines)
    line = strtrim (regexprep (lines{k}, '#.*$', ''));
    if (isempty (line))
      continue;
    end
    definition = regexp (line, '^(\w+)\s*=(.*)$', 'tokens', 'once');
    if (~isempty (definition))
      names{end+1} = definition{1};
      values{end+1} = strtrim (definition{2});
      continue;
    end
    for d = 1:numel (names)
      line = strrep (line, ['$(' names{d} ')'], values{d});
    end
    if (~isempty (strfind (line, '$(')))
      error ('build_mex: %s line %d: undefined list in "%s"', list_file, k, line);
    end
    fields = strtrim (strsplit (line, '|'));
    if (numel (fields) > 5 || isempty (regexp (fields{1}, '^\w+$', 'once')))
      error ('build_mex: %s line %d: expected "name | sources | includes | libraries | defines"', ...
             list_file, k);
    end
    fields(end+1:5) = {''};
    items = cellfun (@split_items, fields(2:5), 'UniformOutput', false);
    if (isempty (items{1}))
      error ('build_mex: %s line %d: module %s lists no source', list_file, k, fields{1});
    end
    % A module whose entry source is not there yet is left out.
    if (~exist (fullfile (root, items{1}{1}), 'file'))
      continue;
    end
    % Every module carries the version query, as in the CMake build.
    modules(end+1) = struct ('name', fields{1}, ...
                             'sources', {[items{1}, {'include/mex_version.cpp'}]}, ...
                             'includes', items(2), 'libraries', items(3), 'defines', items(4));
  end
end

function items = split_items (text)
  % The items of a field; an item tagged "octave:" or "matlab:" only for that
  % host, without its tag.
  items = regexp (text, '\S+', 'match');
  if (exist ('OCTAVE_VERSION', 'builtin'))
    [host, other] = deal ('octave:', 'matlab:');
  else
    [host, other] = deal ('matlab:', 'octave:');
  end
  items = items(~strncmp (items, other, numel (other)));
  tagged = strncmp (items, host, numel (host));
  items(tagged) = cellfun (@(item) item(numel (host)+1:end), items(tagged), 'UniformOutput', false);
end

function args = prefixed (flag, items)
  % {flag item1, flag item2, ...}; a cell array even when items is empty.
  args = cell (1, numel (items));
  for k = 1:numel (items)
    args{k} = [flag items{k}];
  end
end

function [args, include_flags, restore] = compiler_flags ()
  % Options for every mex call: no contraction of a*b+c into a fused
  % multiply-add, and NDEBUG as in the CMake release build. include_flags
  % (folders) gives the options that put a module's include folders first.
  % restore undoes any change to the environment when it is cleared.
  restore = [];
  if (exist ('OCTAVE_VERSION', 'builtin'))
    % mkoctfile takes its compiler flags from the environment. It puts its own
    % include folders, whose Matrix.h is not ours, before the -I options of
    % the command, but after CPPFLAGS: the module's folders go there.
    old = {'CXXFLAGS', getenv('CXXFLAGS'); 'CPPFLAGS', getenv('CPPFLAGS')};
    host_cppflags = strtrim (mkoctfile ('-p', 'CPPFLAGS'));
    setenv ('CXXFLAGS', [strtrim(mkoctfile ('-p', 'CXXFLAGS')) ' -ffp-contract=off']);
    restore = onCleanup (@() restore_env (old));
    args = {'-DNDEBUG'};
    include_flags = @(folders) octave_include_flags (folders, host_cppflags);
  else
    args = {'-R2017b', '-DNDEBUG'};
    compiler = '';
    try
      config = mex.getCompilerConfigurations ('C++', 'Selected');
      compiler = config.ShortName;
    catch
    end
    if (ispc () && isempty (strfind (lower (compiler), 'mingw')))
      % MSVC contracts only under /fp:contract; /fp:precise is its default.
      args{end+1} = 'COMPFLAGS=$COMPFLAGS /fp:precise';
    else
      args{end+1} = 'CXXFLAGS=$CXXFLAGS -ffp-contract=off';
    end
    include_flags = @(folders) prefixed ('-I', folders);
  end
end

function flags = octave_include_flags (folders, host_cppflags)
  setenv ('CPPFLAGS', strjoin ([prefixed('-I', folders), {host_cppflags}], ' '));
  flags = {};
end

function args = output_args (outdir, name)
  if (exist ('OCTAVE_VERSION', 'builtin'))
    args = {'-o', fullfile(outdir, [name '.mex'])};
  else
    args = {'-outdir', outdir, '-output', name};
  end
end

function restore_env (saved)
  % saved: rows {name, value}; an empty value was an unset variable.
  for k = 1:size (saved, 1)
    if (isempty (saved{k,2}))
      unsetenv (saved{k,1});
    else
      setenv (saved{k,1}, saved{k,2});
    end
  end
end

function p = absolute_path (p)
  here = pwd ();
  back = onCleanup (@() cd (here));
  cd (p);
  p = pwd ();
end
