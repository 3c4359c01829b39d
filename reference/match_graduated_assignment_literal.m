function [X, x, iterations, objective] = match_graduated_assignment_literal (W, I12, n1, n2, options)
  % [X, x, iterations, objective] = match_graduated_assignment_literal (W, I12, n1, n2, options)
  % The loop of match_graduated_assignment in Octave: from x uniform over
  % the candidates, at each beta of the schedule betaStart, betaStart *
  % betaRate, ... up to betaMax, up to innerIter softassign steps x <-
  % Sinkhorn(exp(beta * W*x / w_max)), leaving the level early when a step
  % moves x by at most innerTol*norm(x); X the one-to-one matching of
  % largest total score. Inputs, outputs and options as for
  % match_graduated_assignment, unchecked.
  if (nargin < 5)
    options = [];
  end
  [prob, opts] = literal_setup ('graduated_assignment', I12, n1, n2, options);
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
      [x, objective, iterations, done] = next_iterate (x, x_new, y, objective, iterations, opts.innerTol);
      if (done)
        break;
      end
    end
  end
  objective = objective(1:iterations);
  X = discrete_matching (x, prob);
end
