function use_built_modules (root)
  % use_built_modules (ROOT): puts ROOT/build/mex on the path when the
  % modules are not on it yet, so the examples run from a build without
  % an addpath of their own.
  folder = fullfile (root, 'build', 'mex');
  if (! exist ('mex_build_affinity', 'file') && exist (folder, 'dir'))
    addpath (folder);
  end
end
