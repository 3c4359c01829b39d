function [X, x, iterations, objective] = match_ipfp (W, I12, n1, n2, options)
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
  %   never decreases. One product with W (mex_symmetric_lower_product) per
  %   iteration; W*x is updated along the step. Stops when an iteration
  %   moves x by at most tol*norm(x), or after maxIter iterations. X is the
  %   best matching b met (largest b'*W*b); x is the last iterate.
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
  %              default 100)
  %     tol      stop when norm(x_new - x) <= tol*norm(x_new) (default 1e-9)
  %     x0       the starting point: n12 nonnegative values, or [] (default)
  %              for the uniform 1/max(n1, n2) on every candidate; a common
  %              choice is the x of match_spectral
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
  %     [X, x, iterations] = match_ipfp(W, I12, 2, 2);
  %     I12(X == 1, :)                             % [1 1; 2 2]
  %
  %   See also matching_solvers, matching_score, mex_build_affinity.

  if (nargin < 4)
    print_usage ();
  elseif (nargin < 5)
    options = [];
  end
  name = 'match_ipfp';
  prob = solver_problem (name, W, I12, n1, n2);
  opts = solver_options (name, options, {'maxIter', 100,  'count'
                                         'tol',     1e-9, 'nonnegative'
                                         'x0',      [],   'start'}, prob.n12);
  if (isempty (opts.x0))
    x = ones (prob.n12, 1) / max (prob.n1, prob.n2);
  else
    x = opts.x0(:);
  end
  y = mex_symmetric_lower_product (x, W);
  score = x' * y;
  best = -Inf;
  objective = zeros (opts.maxIter, 1);
  iterations = 0;
  while (iterations < opts.maxIter)
    b = discrete_matching (y, prob);      % the matching of steepest ascent from x
    wb = mex_symmetric_lower_product (b, W);
    b_score = b' * wb;
    if (b_score > best)
      best = b_score;
      X = b;
    end
    % score(x + t (b - x)) = score + 2 t C + t^2 D; C >= 0 as b maximizes b' W x
    C = b' * y - score;
    D = b_score - 2 * (b' * y) + score;
    if (D >= 0)
      t = 1;
    else
      t = max (0, min (1, -C / D));
    end
    step = t * (b - x);
    x += step;
    y += t * (wb - y);
    score = x' * y;
    iterations++;
    objective(iterations) = score;
    if (vector_norm (step) <= opts.tol * vector_norm (x))
      break;
    end
  end
  objective = objective(1:iterations);
end
