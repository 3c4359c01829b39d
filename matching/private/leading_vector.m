function [x, products] = leading_vector (W, op, form)
  % [X, PRODUCTS] = leading_vector (W, OP, FORM): the leading eigenvector of
  % W (the lower triangle of the affinity matrix) when OP is [], else of
  % K*W*K with K the projector OP of one_to_one_operator in FORM
  % ('constrained' or 'projected'), by eigs on a function handle around
  % the product module, so that neither the symmetric W nor K is formed.
  % X has a positive sum; PRODUCTS is the number of products eigs made.
  n12 = size (W, 1);
  if (isempty (op))
    product = @(v) mex_symmetric_lower_product (v, W);
  elseif (strcmp (form, 'constrained'))
    product = @(v) mex_constrained_product (v, W, op);
  else
    product = @(v) mex_projected_product (v, W, op.C, op.R);
  end
  if (n12 == 1)
    x = 1;
    products = 0;
    return;
  end
  counted_product ([]);
  opts = struct ('issym', true, 'isreal', true, 'tol', 1e-10, 'maxit', 1000, ...
                 'v0', ones (n12, 1) / sqrt (n12));
  [x, ~] = eigs (@(v) counted_product (product, v), n12, 1, 'la', opts);  % one output would be the eigenvalue
  products = counted_product ([]);
  if (sum (x) < 0)
    x = -x;
  end
end

function y = counted_product (product, v)
  % y = product(v), counting the calls; counted_product([]) returns the
  % count so far and starts a new one.
  persistent count;
  if (isempty (product))
    if (isempty (count))
      count = 0;
    end
    y = count;
    count = 0;
    return;
  end
  count = count + 1;
  y = product (v);
end
