function [X, x, iterations, objective] = match_spectral (W, I12, n1, n2, varargin)
  % match_spectral  Graph matching by the leading eigenvector of the affinity.
  %   X = match_spectral(W, I12, n1, n2)
  %   [X, x, iterations, objective] = match_spectral(W, I12, n1, n2, options)
  %
  %   Spectral matching: the soft score x is the leading eigenvector of W
  %   (unit length; nonnegative for nonnegative W), found by power
  %   iteration from the uniform vector, x <- W*x / norm(W*x), each product
  %   by mex_symmetric_lower_product, until an iteration moves x by at most
  %   tol or maxIter iterations have run. X is the one-to-one matching of
  %   largest total score (mex_optimal_assignment). objective(k) is the
  %   Rayleigh quotient of the k-th iterate; it tends to W's largest
  %   eigenvalue.
  %
  %   Inputs, outputs and errors: as for every solver (help matching_solvers).
  %
  %   Options:
  %     maxIter  the largest number of iterations (positive integer;
  %              default 1000)
  %     tol      stop when norm(x_new - x) <= tol (default 1e-9)
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];                % every pair, column-major
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);   % (1,1)+(2,2) agree best
  %     [X, x, iterations, objective] = match_spectral(W, I12, 2, 2);
  %     I12(X == 1, :)    % [1 1; 2 2]
  %     objective(end)    % 1, the largest eigenvalue of W + W'
  %
  %   See also match_ipfp, match_rrwm, match_graduated_assignment,
  %   matching_solvers.

  [X, x, iterations, objective] = run_solver ('spectral', W, I12, n1, n2, varargin);
end
