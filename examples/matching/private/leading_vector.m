function x = leading_vector (W, n1, n2, sides, operator)
  % X = leading_vector (W, N1, N2, SIDES, OPERATOR)
  % The leading eigenvector of the relaxation of graph matching: of W (the
  % lower triangle of the affinity matrix) when SIDES is 'none', else of
  % K*W*K with K the one-to-one projector of one_to_one_operator (SIDES
  % 'one' or 'both'), applied by mex_constrained_product or
  % mex_projected_product (OPERATOR). eigs works on a function handle, so
  % neither the symmetric W nor K is formed. X has a positive sum.
  n12 = n1 * n2;
  if (strcmp (sides, 'none'))
    product = @(v) mex_symmetric_lower_product (v, W);
  else
    op = one_to_one_operator (n1, n2, sides, operator);
    if (strcmp (operator, 'constrained'))
      product = @(v) mex_constrained_product (v, W, op);
    else
      product = @(v) mex_projected_product (v, W, op.C, op.R);
    end
  end
  opts = struct ('issym', true, 'isreal', true, 'tol', 1e-10, 'maxit', 1000, ...
                 'v0', ones (n12, 1) / sqrt (n12));
  [x, ~] = eigs (product, n12, 1, 'la', opts);  % one output would be the eigenvalue
  if (sum (x) < 0)
    x = -x;
  end
end
