function [X, x, iterations, objective] = match_graduated_assignment (W, I12, n1, n2, varargin)
  % match_graduated_assignment  Graph matching by graduated assignment (softassign).
  %   X = match_graduated_assignment(W, I12, n1, n2)
  %   [X, x, iterations, objective] = match_graduated_assignment(W, I12, n1, n2, options)
  %
  %   Deterministic annealing of the score x'*W*x over doubly stochastic
  %   matrices. x starts uniform over the candidates (mex_bistochastic of
  %   their indicator); at each beta of the rising schedule betaStart,
  %   betaStart*betaRate, betaStart*betaRate^2, ... up to betaMax, up to
  %   innerIter iterations of the softassign step
  %     x <- mex_bistochastic(exp(beta * W*x / w_max)) over the n1 x n2 grid
  %   (W*x by mex_symmetric_lower_product; w_max the largest entry of W, so
  %   that beta is per unit of affinity), leaving the level early when an
  %   iteration moves x by at most innerTol*norm(x). When n1 ~= n2, the
  %   smaller side gets slack rows or columns scoring 0. X is the one-to-one
  %   matching of largest total score x (mex_optimal_assignment).
  %
  %   Inputs, outputs and errors: as for every solver (help matching_solvers).
  %
  %   Options:
  %     betaStart     the first beta, above 0 (default 0.5)
  %     betaRate      the factor between successive betas, above 1 (default
  %                   1.075)
  %     betaMax       the last beta is the largest of the schedule not above
  %                   betaMax, which must be at least betaStart (default 30)
  %     innerIter     the largest number of iterations at one beta (positive
  %                   integer; default 4)
  %     innerTol      leave a beta when norm(x_new - x) <= innerTol*norm(x_new)
  %                   (default 1e-3)
  %     sinkhornTol   the tol of mex_bistochastic (default 1e-3)
  %     sinkhornIter  the max_iter of mex_bistochastic (default 30)
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
  %     options = struct('betaStart', 1, 'betaRate', 2, 'betaMax', 64);
  %     [X, x, iterations] = match_graduated_assignment(W, I12, 2, 2, options);
  %     I12(X == 1, :)    % [1 1; 2 2]
  %
  %   See also match_spectral, match_ipfp, match_rrwm, matching_solvers.

  [X, x, iterations, objective] = run_solver ('graduated_assignment', W, I12, n1, n2, varargin);
end
