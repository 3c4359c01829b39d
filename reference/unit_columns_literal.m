function B = unit_columns_literal (A)
  % B = unit_columns_literal (A): the unit-column steps as plain Octave
  % operations: each column's sum of squares in row order from +0 (as
  % sum (., 1) adds), its reciprocal square root, then products. Dimensions
  % after the first count as columns; only the real part is read.
  A = reshape (real (A), rows (A), []);
  c = 1 ./ sqrt (sum (A .* A, 1));
  B = c .* A;
end
