function [X, x, iterations, objective] = match_spectral_literal (W, I12, n1, n2, options)
  % [X, x, iterations, objective] = match_spectral_literal (W, I12, n1, n2, options)
  % The loop of match_spectral in Octave: power iteration on the symmetric
  % W (lower triangle) from the uniform unit vector, x <- W*x / norm(W*x),
  % until an iteration moves x by at most tol or maxIter iterations have
  % run; X the one-to-one matching of largest total score. Inputs, outputs
  % and options as for match_spectral, unchecked.
  if (nargin < 5)
    options = [];
  end
  [prob, opts] = literal_setup ('spectral', I12, n1, n2, options);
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
    [x, objective, iterations, done] = next_iterate (x, x_new, y, objective, iterations, opts.tol);
    if (done)
      break;
    end
  end
  objective = objective(1:iterations);
  X = discrete_matching (x, prob);
end
