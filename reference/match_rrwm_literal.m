function [X, x, iterations, objective] = match_rrwm_literal (W, I12, n1, n2, options)
  % [X, x, iterations, objective] = match_rrwm_literal (W, I12, n1, n2, options)
  % The loop of match_rrwm in Octave: a random walk on the candidates with
  % transition matrix W / d_max (d_max the largest row sum of W), restarted
  % towards the reweighted jump exp(inflation * walk / max(walk)) brought
  % towards a doubly stochastic matrix, until an iteration moves x by at
  % most tol*norm(x) or maxIter iterations have run; X the one-to-one
  % matching of largest total score. Inputs, outputs and options as for
  % match_rrwm, unchecked.
  if (nargin < 5)
    options = [];
  end
  [prob, opts] = literal_setup ('rrwm', I12, n1, n2, options);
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
    x_new = x_new / sum (x_new);
    y = mex_symmetric_lower_product (x_new, W);
    walk = y / d_max;
    [x, objective, iterations, done] = next_iterate (x, x_new, y, objective, iterations, opts.tol);
    if (done)
      break;
    end
  end
  objective = objective(1:iterations);
  X = discrete_matching (x, prob);
end
