function [X, x, iterations, objective] = match_graduated_assignment (W, I12, n1, n2, options)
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
  %   iteration moves x by at most innerTol*norm(x). When n1 != n2, the
  %   smaller side gets slack rows or columns scoring 0. X is the one-to-one
  %   matching of largest total score x (mex_optimal_assignment).
  %
  %   Inputs:
  %     W        n12 x n12 sparse double: the affinities of the n12 candidate
  %              matches (nonnegative), stored as the lower triangle of the
  %              symmetric matrix, diagonal included, as mex_build_affinity
  %              returns it. The full symmetric matrix is never formed.
  %     I12      n12 x 2: the candidate matches, 1-based; row k holds the
  %              graph-1 node and the graph-2 node of candidate k.
  %     n1, n2   the numbers of nodes of graph 1 and graph 2.
  %     options  struct of the options below; a missing field, or options
  %              omitted or [], gives the default.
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
  %   Outputs:
  %     X           n12 x 1 double, 1 on the candidates of a one-to-one
  %                 matching (min(n1, n2) matches where the candidates allow)
  %                 and 0 elsewhere; I12(X == 1, :) lists the matched pairs.
  %     x           n12 x 1 double: the soft score of every candidate.
  %     iterations  the number of iterations run.
  %     objective   iterations x 1: objective(k) = x_k'*W*x_k, the score of
  %                 the k-th iterate under the full symmetric W.
  %
  %   Errors (Octave errors with these identifiers, the message naming the
  %   input or the option):
  %     graph_matching:solver:badInput   n1 or n2 not a positive integer, I12
  %                                      not n12 x 2, a node out of range, a
  %                                      pair listed twice, W not a real
  %                                      sparse n12 x n12 matrix, W holding
  %                                      entries above its diagonal
  %     graph_matching:solver:badOption  options not a struct, an unknown
  %                                      option, a value out of its range
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];                % every pair, column-major
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);   % (1,1)+(2,2) agree best
  %     [X, x, iterations] = match_graduated_assignment(W, I12, 2, 2);
  %     I12(X == 1, :)                             % [1 1; 2 2]
  %
  %   See also matching_solvers, matching_score, mex_build_affinity.

  if (nargin < 4)
    print_usage ();
  elseif (nargin < 5)
    options = [];
  end
  name = 'match_graduated_assignment';
  prob = solver_problem (name, W, I12, n1, n2);
  opts = solver_options (name, options, {'betaStart',    0.5,   'positive'
                                         'betaRate',     1.075, 'growth'
                                         'betaMax',      30,    'positive'
                                         'innerIter',    4,     'count'
                                         'innerTol',     1e-3,  'nonnegative'
                                         'sinkhornTol',  1e-3,  'nonnegative'
                                         'sinkhornIter', 30,    'count'}, prob.n12);
  if (opts.betaMax < opts.betaStart)
    error ('graph_matching:solver:badOption', ...
           '%s: option ''betaMax'' must be at least betaStart (%g)', name, opts.betaStart);
  end
  scale = max ([full(max (max (W))), 0]);
  if (scale == 0)
    scale = 1;
  end
  betas = opts.betaStart;
  while (betas(end) * opts.betaRate <= opts.betaMax)
    betas(end+1) = betas(end) * opts.betaRate;
  end
  x = softassign (zeros (prob.n12, 1), 0, prob, opts.sinkhornTol, opts.sinkhornIter);
  y = mex_symmetric_lower_product (x, W);
  objective = zeros (numel (betas) * opts.innerIter, 1);
  iterations = 0;
  for beta = betas
    for inner = 1:opts.innerIter
      x_new = softassign (y / scale, beta, prob, opts.sinkhornTol, opts.sinkhornIter);
      y = mex_symmetric_lower_product (x_new, W);
      iterations++;
      objective(iterations) = x_new' * y;
      change = vector_norm (x_new - x);
      x = x_new;
      if (change <= opts.innerTol * vector_norm (x))
        break;
      end
    end
  end
  objective = objective(1:iterations);
  X = discrete_matching (x, prob);
end
