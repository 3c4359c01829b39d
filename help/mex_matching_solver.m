% mex_matching_solver  The whole solve of a graph-matching solver, in one call.
%   X = mex_matching_solver(method, W, I12, n1, n2)
%   [X, x, iterations, objective] = mex_matching_solver(method, W, I12, n1, n2, options)
%   options = mex_matching_solver(method)
%
%   The engine of match_spectral, match_ipfp, match_rrwm and
%   match_graduated_assignment, which call it: it checks the problem and
%   the options as they document them, runs the solver's iterations (the
%   products with W, the Sinkhorn steps, the line search, the assignments,
%   the stopping rules) and returns what the solver returns. Call the
%   match_* functions: their help describes each method and its options.
%   The steps and their order are those of the solvers' Octave loops (kept
%   in the source tree as reference/match_*_literal.m): the products, the
%   Sinkhorn scaling, exp, sum and the assignments give the bits of
%   mex_symmetric_lower_product, mex_bistochastic and mex_optimal_assignment
%   there; the dot products and norms are sums in a fixed order of their
%   own, so objectives agree with the Octave loops up to rounding.
%
%   The products with a W of more than about 3e4 stored entries, and the
%   exponentials of a large softassign grid, run on several threads, at
%   most the CPUs the process may use and GM_THREADS when set
%   (GM_THREADS=1: one thread), with the same results for every count
%   (threads untested under MATLAB). The threads are kept from one solve
%   to the next (each polls for half a millisecond after a solve, then
%   sleeps) and end when the module is unloaded (clear all) or Octave
%   exits. Ctrl-C stops a solve.
%
%   Inputs:
%     method   'spectral', 'ipfp', 'rrwm' or 'graduated_assignment'.
%     W, I12, n1, n2, options
%              as the solvers take them (help matching_solvers): W the
%              n12 x n12 lower triangle of the affinity, I12 the n12 x 2
%              candidates, n1 and n2 the graph sizes, options a struct
%              ([] or none: the defaults).
%
%   Outputs:
%     X           n12 x 1 double, 1 on the candidates of the matching.
%     x           n12 x 1 double, the soft scores (the last iterate).
%     iterations  the number of iterations run.
%     objective   iterations x 1 double, x_k'*W*x_k of every iterate.
%     options     (with the method alone) its default options, a struct.
%
%   Errors:
%     The solvers' own: graph_matching:solver:badInput and
%     graph_matching:solver:badOption, the message naming the solver and
%     the input or the option (help matching_solvers lists them), after
%     the host's "mex_matching_solver: ". An unknown method, or fewer than
%     five inputs, raises an error with identifier 'MATLAB:error' whose
%     message names the failed check and its source file.
%
%   Example:
%     I12 = [1 1; 2 1; 1 2; 2 2];
%     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
%     X = mex_matching_solver('spectral', W, I12, 2, 2);
%     I12(X == 1, :)    % [1 1; 2 2], as match_spectral(W, I12, 2, 2) finds
%     mex_matching_solver('spectral')   % maxIter 1000, tol 1e-9
%
%   See also match_spectral, match_ipfp, match_rrwm,
%   match_graduated_assignment, matching_solvers.
