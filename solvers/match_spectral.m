function [X, x, iterations, objective] = match_spectral (W, I12, n1, n2, options)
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
  %     maxIter  the largest number of iterations (positive integer;
  %              default 1000)
  %     tol      stop when norm(x_new - x) <= tol (default 1e-9)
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
  %     [X, x, iterations] = match_spectral(W, I12, 2, 2);
  %     I12(X == 1, :)                             % [1 1; 2 2]
  %
  %   See also matching_solvers, matching_score, mex_build_affinity.

  if (nargin < 4)
    print_usage ();
  elseif (nargin < 5)
    options = [];
  end
  name = 'match_spectral';
  prob = solver_problem (name, W, I12, n1, n2);
  opts = solver_options (name, options, {'maxIter', 1000, 'count'
                                         'tol',     1e-9, 'nonnegative'}, prob.n12);
  x = ones (prob.n12, 1) / sqrt (prob.n12);
  y = mex_symmetric_lower_product (x, W);
  objective = zeros (opts.maxIter, 1);
  iterations = 0;
  while (iterations < opts.maxIter)
    len = vector_norm (y);
    if (len == 0)
      break;    % W x = 0: no direction to follow
    end
    x_new = y / len;
    y = mex_symmetric_lower_product (x_new, W);
    iterations++;
    objective(iterations) = x_new' * y;
    change = vector_norm (x_new - x);
    x = x_new;
    if (change <= opts.tol)
      break;
    end
  end
  objective = objective(1:iterations);
  X = discrete_matching (x, prob);
end
