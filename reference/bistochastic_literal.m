function [X, h] = bistochastic_literal (A, tol, max_iter)
  % [X, h] = bistochastic_literal (A, tol, max_iter): the bistochastic
  % scaling's steps as plain Octave operations. Row sums add the columns in
  % order, column sums the rows in order, both from +0 (as sum (X, 2) and
  % sum (X, 1) do); a nonzero sum is replaced by its reciprocal, which then
  % multiplies; the change is the square root of the sum of the squared
  % differences in storage order. max_iter is truncated toward zero and
  % saturated to the int range, NaN counting as 0.
  X = double (A);
  X = reshape (X, rows (X), []);
  if (isnan (max_iter))
    max_iter = 0;
  end
  max_iter = min (max (fix (max_iter), double (intmin ('int32'))), double (intmax ('int32')));
  h = zeros (0, 1);
  for t = 1:max_iter
    X_prev = X;
    r = sum (X, 2);
    r(r != 0) = 1 ./ r(r != 0);
    X = X .* r;
    c = sum (X, 1);
    c(c != 0) = 1 ./ c(c != 0);
    X = c .* X;
    d = X(:) - X_prev(:);
    h(end+1, 1) = sqrt (sum (d .* d));
    if (tol > h(end))
      break;
    end
  end
end
