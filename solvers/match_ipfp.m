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

  [prob, opts] = solver_setup ('match_ipfp', W, I12, n1, n2, varargin, {
      'maxIter', 100,  'count'
      'tol',     1e-9, 'nonnegative'
      'x0',      [],   'start'});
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
    y = y + t * (wb - y);    % W (x + t (b - x))
    [x, objective, iterations, done] = next_iterate (x, x + t * (b - x), y, objective, iterations, opts.tol);
    if (done)
      break;
    end
    score = objective(iterations);
  end
  objective = objective(1:iterations);
end
