% mex_matching_solver  The whole loop of a graph-matching solver, in one call.
%   X = mex_matching_solver(method, W, I12, n1, n2, options)
%   [X, x, iterations, objective] = mex_matching_solver(method, W, I12, n1, n2, options)
%
%   The engine of match_spectral, match_ipfp, match_rrwm and
%   match_graduated_assignment: they check the problem, complete the
%   options and call this module, which runs the solver's iterations, its
%   products with W, Sinkhorn steps and assignments, and returns what the
%   solver returns. Call the match_* functions: their help describes each
%   method, and their errors name the input at fault. The steps and the
%   order of operations are those of the solvers' Octave loops (kept in the
%   source tree as reference/match_*_literal.m): the products with W, the
%   Sinkhorn scaling, exp, sum and the assignments give the same bits as
%   mex_symmetric_lower_product, mex_bistochastic and mex_optimal_assignment
%   there; the dot products and norms are sums in a fixed order of their
%   own, so objectives agree with the Octave loops up to rounding.
%
%   The products with W run on several threads for a large W (about
%   500,000 stored entries and more), at most the CPUs the process may use
%   and GM_THREADS when set (GM_THREADS=1: one thread); so do the
%   exponentials of a large softassign grid. Every result is the same bit
%   for bit for every thread count. Threads are untested under MATLAB.
%
%   Inputs:
%     method   'spectral', 'ipfp', 'rrwm' or 'graduated_assignment'.
%     W        n12 x n12 sparse real double: the lower triangle of the
%              affinity (nothing above the diagonal), as the solvers take it.
%     I12      n12 x 2 full double: the candidates, 1-based (graph-1 node,
%              graph-2 node), no pair twice.
%     n1, n2   the graph sizes, positive integers (double).
%     options  scalar struct with every option of the method, as the
%              match_* function documents it: maxIter and tol (spectral;
%              ipfp with x0, [] or n12 values; rrwm with restart,
%              inflation, sinkhornTol and sinkhornIter); betaStart,
%              betaRate, betaMax, innerIter, innerTol, sinkhornTol and
%              sinkhornIter (graduated_assignment).
%
%   Outputs:
%     X           n12 x 1 double, 1 on the candidates of the matching.
%     x           n12 x 1 double, the soft scores (the last iterate).
%     iterations  the number of iterations run.
%     objective   iterations x 1 double, x_k'*W*x_k of every iterate
%                 (under the full symmetric W).
%
%   Errors:
%     A W holding NaN or Inf raises the solvers' error
%     graph_matching:solver:badInput, "<solver>: W must hold finite
%     values: it holds NaN or Inf"; soft scores that overflow (a betaMax of
%     match_graduated_assignment too large for W) raise
%     graph_matching:solver:badOption. A call outside the contract above
%     (a missing or misshaped input or option, W not lower triangular, a
%     candidate out of range or listed twice) raises an error with
%     identifier 'MATLAB:error' whose message names the failed check and
%     its source file.
%
%   Example:
%     I12 = [1 1; 2 1; 1 2; 2 2];
%     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
%     X = mex_matching_solver('spectral', W, I12, 2, 2, struct('maxIter', 1000, 'tol', 1e-9));
%     I12(X == 1, :)    % [1 1; 2 2], as match_spectral(W, I12, 2, 2) finds
%
%   See also match_spectral, match_ipfp, match_rrwm,
%   match_graduated_assignment, matching_solvers.
