function [X, x, iterations, objective] = match_rrwm (W, I12, n1, n2, options)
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
  %   iterations. When n1 != n2, the smaller side gets slack rows or columns
  %   scoring 0 (entries exp(-inflation)), so nodes may stay unmatched in the
  %   jump. X is the one-to-one matching of largest total score x
  %   (mex_optimal_assignment).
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
  %     maxIter       the largest number of iterations (positive integer;
  %                   default 300)
  %     tol           stop when norm(x_new - x) <= tol*norm(x_new) (default
  %                   1e-9)
  %     restart       weight of the reweighted jump, in [0, 1] (default 0.8;
  %                   the walk has weight 1 - restart); 0 is the plain walk
  %     inflation     the exponent's factor, above 0 (default 30): larger
  %                   values favour the best candidates more sharply
  %     sinkhornTol   the tol of mex_bistochastic (default 1e-6)
  %     sinkhornIter  the max_iter of mex_bistochastic (default 100)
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
  %     [X, x, iterations] = match_rrwm(W, I12, 2, 2);
  %     I12(X == 1, :)                             % [1 1; 2 2]
  %
  %   See also matching_solvers, matching_score, mex_build_affinity.

  if (nargin < 4)
    print_usage ();
  elseif (nargin < 5)
    options = [];
  end
  name = 'match_rrwm';
  prob = solver_problem (name, W, I12, n1, n2);
  opts = solver_options (name, options, {'maxIter',      300,  'count'
                                         'tol',          1e-9, 'nonnegative'
                                         'restart',      0.8,  'fraction'
                                         'inflation',    30,   'positive'
                                         'sinkhornTol',  1e-6, 'nonnegative'
                                         'sinkhornIter', 100,  'count'}, prob.n12);
  d_max = max ([mex_symmetric_row_sums(W); 0]);
  if (d_max == 0)
    d_max = 1;
  end
  x = ones (prob.n12, 1) / prob.n12;
  walk = mex_symmetric_lower_product (x, W) / d_max;
  objective = zeros (opts.maxIter, 1);
  iterations = 0;
  while (iterations < opts.maxIter)
    top = max ([walk; 0]);
    if (top > 0)
      jump = softassign (walk / top, opts.inflation, prob, opts.sinkhornTol, opts.sinkhornIter);
    else
      jump = softassign (walk, 0, prob, opts.sinkhornTol, opts.sinkhornIter);   % uniform
    end
    x_new = (1 - opts.restart) * walk + opts.restart * (jump / sum (jump));
    x_new /= sum (x_new);
    y = mex_symmetric_lower_product (x_new, W);
    iterations++;
    objective(iterations) = x_new' * y;
    walk = y / d_max;
    change = vector_norm (x_new - x);
    x = x_new;
    if (change <= opts.tol * vector_norm (x))
      break;
    end
  end
  objective = objective(1:iterations);
  X = discrete_matching (x, prob);
end
