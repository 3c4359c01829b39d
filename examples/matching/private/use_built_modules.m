function use_built_modules (root)
  % use_built_modules (ROOT): puts the modules of ROOT/build/mex, the
  % solvers and the matching functions of the checkout ROOT on the path
  % when they are not on it yet (an installed or packaged copy already on
  % it is kept), so the examples run from a build without an addpath of
  % their own.
  folder = fullfile (root, 'build', 'mex');
  if (~exist ('mex_build_affinity', 'file') && exist (folder, 'dir'))
    addpath (folder);
  end
  if (~exist ('matching_solvers', 'file'))
    addpath (fullfile (root, 'solvers'));
  end
  if (~exist ('match_graphs', 'file'))
    addpath (fullfile (root, 'matching'));
  end
end
