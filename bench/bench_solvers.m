function bench_solvers (sizes)
  % bench_solvers (SIZES)
  % Times each solver of matching_solvers (solvers/) on one problem per size
  % n in SIZES (default [100 300]): n1 = n2 = n, every pair a candidate
  % (n12 = n^2), a random graph of mean degree 8 against its permuted copy
  % with edge-weight noise 0.1 (permuted_graph_problem in solvers/).
  % Per solver: the iterations, the time per problem (best of at least five
  % runs), and, from runs under Octave's profiler, the share of that time
  % spent inside the modules, split into the products with W
  % (mex_symmetric_lower_product), the Sinkhorn scaling (mex_bistochastic),
  % the assignments (mex_optimal_assignment) and the rest (mex_lower_check,
  % mex_symmetric_row_sums); also the accuracy (share of nodes matched
  % truly) as a check that the run did real work. About 20 seconds.
  % Run from the repository root after a build:
  %   octave-cli --no-history --eval "addpath('bench'); bench_solvers"
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'solvers'));
  if (nargin < 1)
    sizes = [100 300];
  end
  groups = {'mex_symmetric_lower_product', 'mex_bistochastic', 'mex_optimal_assignment', ...
            {'mex_lower_check', 'mex_symmetric_row_sums'}};

  printf ('%-5s %4s %6s %8s | %5s %10s | %8s | %7s %8s %7s %5s | %5s\n', 'solver', 'n', 'n12', ...
          'nnz(W)', 'iter', 'ms/problem', 'modules', 'product', 'Sinkhorn', 'assign', 'other', 'acc');
  for n = sizes
    [W, I12, n1, n2, truth] = permuted_graph_problem (n, 8, 0.1, 0, n);
    for s = matching_solvers ()
      [X, ~, iterations] = s.solve (W, I12, n1, n2, s.options);
      t = best_time (@() s.solve (W, I12, n1, n2, s.options));
      share = module_shares (@() s.solve (W, I12, n1, n2, s.options), t, groups);
      printf ('%-5s %4d %6d %8d | %5d %10.1f | %7.1f%% | %6.1f%% %7.1f%% %6.1f%% %4.1f%% | %5.3f\n', ...
              s.name, n, rows (I12), nnz (W), iterations, 1e3 * t, 100 * sum (share), ...
              100 * share, sum (X & truth) / n1);
    end
  end
  printf (['modules: the share of the solver''s time spent in the modules, the sum of the\n' ...
           'four columns after it (product: mex_symmetric_lower_product, Sinkhorn:\n' ...
           'mex_bistochastic, assign: mex_optimal_assignment, other: mex_lower_check and\n' ...
           'mex_symmetric_row_sums); the rest is the solver''s own Octave code.\n']);
end

function share = module_shares (f, t, groups)
  % Share of the time t of a call of f spent in each group of functions: the
  % profiler's time inside the group's functions, least of three profiled
  % calls, over t. (The profiled call as a whole is no measure: with
  % OpenBLAS's threads the profiler inflates the time between the modules.)
  share = Inf (1, numel (groups));
  for run = 1:3
    profile off;
    profile clear;
    profile on;
    f ();
    profile off;
    table = profile ('info').FunctionTable;
    names = {table.FunctionName};
    for g = 1:numel (groups)
      share(g) = min (share(g), sum ([table(ismember (names, groups{g})).TotalTime]) / t);
    end
  end
end
