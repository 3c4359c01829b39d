function [X, x, iterations, objective] = match_ipfp (W, I12, n1, n2, varargin)
  % match_ipfp  Graph matching by the integer projected fixed point method.
  %   X = match_ipfp(W, I12, n1, n2)
  %   [X, x, iterations, objective] = match_ipfp(W, I12, n1, n2, options)
  %
  %   Ascent on the score x'*W*x over the one-to-one relaxation. Each
  %   iteration takes the matching b of largest b'*(W*x), the linear
  %   assignment on the gradient (mex_optimal_assignment), and moves x to
  %   the best point of the segment from x to b, found by exact line search
  %   on the quadratic score: with d = b - x, C = x'*W*d and D = d'*W*d,
  %   x <- x + t*d for t = 1 when D >= 0, else t = min(1, -C/D). The score
  %   objective(k) of the k-th iterate never decreases. One product with W
  %   (mex_symmetric_lower_product) per iteration; W*x is updated along the
  %   step. Stops when an iteration moves x by at most tol*norm(x), or after
  %   maxIter iterations. X is the best matching b met (largest b'*W*b); x
  %   is the last iterate.
  %
  %   Inputs, outputs and errors: as for every solver (help matching_solvers).
  %
  %   Options:
  %     maxIter  the largest number of iterations (positive integer;
  %              default 100)
  %     tol      stop when norm(x_new - x) <= tol*norm(x_new) (default 1e-9)
  %     x0       the starting point: n12 nonnegative values, or [] (default)
  %              for the uniform 1/max(n1, n2) on every candidate; a common
  %              choice is the x of match_spectral
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
  %     [~, x0] = match_spectral(W, I12, 2, 2);
  %     X = match_ipfp(W, I12, 2, 2, struct('x0', x0));
  %     I12(X == 1, :)    % [1 1; 2 2]
  %
  %   See also match_spectral, match_rrwm, match_graduated_assignment,
  %   matching_solvers.

  [X, x, iterations, objective] = run_solver ('ipfp', W, I12, n1, n2, varargin);
end
