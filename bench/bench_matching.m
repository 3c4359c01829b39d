function bench_matching (sizes)
  % bench_matching (SIZES)
  % The matching functions (matching/) against the same work done by hand
  % on the modules, as a user without them would write it, on two point sets
  % of n points each (the second a shuffled, noisy copy), Delaunay graphs,
  % the Gaussian edge affinity, every pair a candidate, for n in SIZES
  % (default [30 100 300]). Three steps, each the best time of at least five
  % runs:
  %   problem  graph_from_points twice and matching_problem, against the
  %            edges from delaunay, the lengths, I12, E12 and
  %            mex_build_affinity by hand
  %   solve    match_graphs(problem, 'RRWM'), against match_rrwm and the
  %            assignment read from its X
  %   refine   match_graphs(problem, 'RRWM', 'refine', true), against the
  %            same and mex_icm_refine on W + W.' - diag(diag(W)) by hand
  % The ratio is the hand-written time over the function's: below 1 by the
  % share the functions' checks and conveniences cost. About 20 seconds.
  % Run from the repository root after a build:
  %   octave-cli --no-history --eval "addpath('bench'); bench_matching"
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'solvers'), fullfile (root, 'matching'));
  if (nargin < 1)
    sizes = [30 100 300];
  end
  fprintf ('%5s %7s %9s | %-7s %10s %10s %6s\n', 'n', 'n12', 'nnz(W)', 'step', 'function', 'by hand', 'ratio');
  for n = sizes
    rand ('state', n);
    randn ('state', n);
    P1 = rand (n, 2);
    P2 = P1(randperm (n), :) + 0.01 * randn (n, 2);
    sigma = 0.5 / sqrt (n);
    layer = @() matching_problem (graph_from_points (P1, 'delaunay'), graph_from_points (P2, 'delaunay'), ...
                                  'sigma', sigma);
    direct = @() problem_by_hand (P1, P2, sigma);
    problem = layer ();
    W = direct ();
    if (~isequal (W, problem.W))
      error ('bench_matching: the two constructions differ at n = %d', n);
    end
    [a, b] = ndgrid (1:n, 1:n);
    I12 = [a(:) b(:)];
    steps = {'problem', layer, direct
             'solve',   @() match_graphs (problem, 'RRWM'), @() solve_by_hand (W, I12, n, false)
             'refine',  @() match_graphs (problem, 'RRWM', 'refine', true), @() solve_by_hand (W, I12, n, true)};
    for s = 1:size (steps, 1)
      t_layer = best_time (steps{s,2});
      t_direct = best_time (steps{s,3});
      fprintf ('%5d %7d %9d | %-7s %8.2f ms %7.2f ms %6.2f\n', n, n * n, nnz (W), steps{s,1}, ...
               1e3 * t_layer, 1e3 * t_direct, t_direct / t_layer);
    end
  end
end

function W = problem_by_hand (P1, P2, sigma)
  % the Gaussian affinity of the two Delaunay graphs, every pair a candidate
  n = size (P1, 1);
  [G1, F1] = delaunay_graph (P1);
  [G2, F2] = delaunay_graph (P2);
  [a, b] = ndgrid (1:n, 1:n);
  W = mex_build_affinity (F1, G1, F2, G2, ones (n), [a(:) b(:)], reshape (1:n*n, n, n), ...
                          struct ('fG', 1 / (2 * sigma ^ 2)), ...
                          struct ('normalization', 'none', 'cliqueModeString', 'log_linear'));
end

function [G, F] = delaunay_graph (P)
  n = size (P, 1);
  T = delaunay (P(:,1), P(:,2));
  G = sparse (T(:, [1 2 3]), T(:, [2 3 1]), 1, n, n);
  G = double ((G + G.') > 0);
  [i, j] = find (G);
  F = full (sparse (i, j, sqrt (sum ((P(j,:) - P(i,:)) .^ 2, 2)), n, n));
end

function assignment = solve_by_hand (W, I12, n, refine)
  X = match_rrwm (W, I12, n, n);
  assignment = zeros (n, 1);
  assignment(I12(X == 1, 1)) = I12(X == 1, 2);
  if (refine)
    S = W + W.' - diag (diag (W));
    Y = mex_icm_refine (reshape (X, n, n), true (n), S, zeros (n * n, 1));
    [~, assignment] = max (Y, [], 2);
  end
end
