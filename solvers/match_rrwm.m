function [X, x, iterations, objective] = match_rrwm (W, I12, n1, n2, varargin)
  % match_rrwm  Graph matching by reweighted random walks.
  %   X = match_rrwm(W, I12, n1, n2)
  %   [X, x, iterations, objective] = match_rrwm(W, I12, n1, n2, options)
  %
  %   A random walk on the candidates with transition matrix P = W / d_max,
  %   d_max the largest column sum of W (mex_symmetric_row_sums), restarted
  %   towards a reweighted jump that keeps the one-to-one constraints. From
  %   the uniform x (summing to 1), each iteration computes
  %     walk = P*x                                (mex_symmetric_lower_product)
  %     jump = exp(inflation * walk / max(walk)), over the n1 x n2 grid of the
  %            candidates brought towards a doubly stochastic matrix
  %            (mex_bistochastic), then scaled to sum 1
  %     x    = (1 - restart)*walk + restart*jump, scaled to sum 1
  %   until an iteration moves x by at most tol*norm(x), or after maxIter
  %   iterations. When n1 ~= n2, the smaller side gets slack rows or columns
  %   scoring 0, so nodes may stay unmatched in the jump. X is the one-to-one
  %   matching of largest total score x (mex_optimal_assignment).
  %
  %   Inputs, outputs and errors: as for every solver (help matching_solvers).
  %
  %   Options:
  %     maxIter       the largest number of iterations (positive integer;
  %                   default 100)
  %     tol           stop when norm(x_new - x) <= tol*norm(x_new) (default
  %                   1e-5; on the 400 problems of the experiment and the
  %                   1120 of the House benchmark these two defaults give
  %                   the matchings of 300 and 1e-9 in about half the
  %                   iterations)
  %     restart       weight of the reweighted jump, in [0, 1] (default 0.8;
  %                   the walk has weight 1 - restart); 0 is the plain walk
  %     inflation     the exponent's factor, above 0 (default 30): larger
  %                   values favour the best candidates more sharply
  %     sinkhornTol   the tol of mex_bistochastic (default 1e-6)
  %     sinkhornIter  the max_iter of mex_bistochastic (default 100)
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
  %     [X, x] = match_rrwm(W, I12, 2, 2, struct('restart', 0.5));
  %     I12(X == 1, :)    % [1 1; 2 2]
  %     sum(x)            % 1
  %
  %   See also match_spectral, match_ipfp, match_graduated_assignment,
  %   matching_solvers.

  [X, x, iterations, objective] = run_solver ('rrwm', W, I12, n1, n2, varargin);
end
