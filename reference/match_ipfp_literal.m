function [X, x, iterations, objective] = match_ipfp_literal (W, I12, n1, n2, options)
  % [X, x, iterations, objective] = match_ipfp_literal (W, I12, n1, n2, options)
  % The loop of match_ipfp in Octave: from x, the matching b of largest
  % b'*(W*x), then the best point of the segment from x to b by exact line
  % search on the quadratic score (with d = b - x, C = x'*W*d, D = d'*W*d:
  % t = 1 when D >= 0, else min(1, -C/D)), until an iteration moves x by at
  % most tol*norm(x) or maxIter iterations have run; X the best b met.
  % Inputs, outputs and options as for match_ipfp, unchecked.
  if (nargin < 5)
    options = [];
  end
  [prob, opts] = literal_setup ('ipfp', I12, n1, n2, options);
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
