function root = bench_paths (varargin)
  % root = bench_paths (folder, ...): the repository root, with the built
  % modules (build/mex), the benchmarks' helper modules (build/bench/mex) and
  % the named folders below the root on the path. The helpers come only from
  % a build configured with -DBUILD_BENCHMARKS=ON; without them this stops
  % the benchmark and says how to build them.
  root = fileparts (fileparts (mfilename ('fullpath')));
  helpers = fullfile (root, 'build', 'bench', 'mex');
  if (~exist (fullfile (helpers, ['bench_output_floor.' mexext()]), 'file'))
    error ('bench:helpers', ['the benchmarks'' helper modules are not built (%s): ' ...
                             'configure with -DBUILD_BENCHMARKS=ON and build:\n' ...
                             '  cmake -S . -B build -DBUILD_BENCHMARKS=ON && cmake --build build'], ...
           helpers);
  end
  addpath (fullfile (root, 'build', 'mex'), helpers);
  for k = 1:numel (varargin)
    addpath (fullfile (root, varargin{k}));
  end
end
