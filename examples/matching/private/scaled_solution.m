function [S, changes] = scaled_solution (x, n1, n2)
  % [S, CHANGES] = scaled_solution (X, N1, N2)
  % The relaxed solution X (n1*n2 values, column-major over the grid) as an
  % n1 x n2 matrix, its negative part clipped, scaled towards a bistochastic
  % matrix by mex_bistochastic (until an iteration changes it by less than
  % 1e-6, at most 200 iterations; CHANGES lists each iteration's change).
  [S, changes] = mex_bistochastic (max (reshape (x, n1, n2), 0), 1e-6, 200);
end
