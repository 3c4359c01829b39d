% y = mex_projected_product (x, W, C, R): P*W*P*x with P = I - C*inv(R'*R)*C',
% W the lower triangle of a symmetric matrix, R upper triangular.

%!function S = full_symmetric (L)
%!  S = L + L.' - diag (diag (L));
%!endfunction

%!function y = dense_definition (x, W, C, R)
%!  n = rows (W);
%!  P = eye (n) - full (C) * (full (R.' * R) \ full (C.'));
%!  y = P * full (full_symmetric (W)) * P * x(1:n);
%!endfunction

%!test
%! % integer data with R'*R of determinant 1: every step is exact, so y
%! % equals the definition exactly; each case changes one part of P
%! W = sparse ([4 0 0 0; 1 3 0 0; 0 5 2 0; 2 0 7 1]);
%! x = [1; -2; 3; 5];
%! C = sparse ([1 0; 0 1; 2 -1; 0 3]);
%! R = sparse ([1 2; 0 1]);
%! cases = {
%!   'P = I',                   sparse(4, 0),   sparse(0, 0)
%!   'identity factor',         C,              speye(2)
%!   'unit upper factor',       C,              R
%!   'one column',              C(:,1),         sparse(1)
%!   'R with extra columns',    C,              [R sparse([5; 5])]
%! };
%! for k = 1:rows (cases)
%!   [name, Ck, Rk] = cases{k,:};
%!   y = mex_projected_product (x, W, Ck, Rk);
%!   expected = dense_definition (x, W, Ck, Rk(:,1:rows(Rk)));
%!   assert (isequal (size (y), [4 1]) && isequal (y, expected), 'case %s', name);
%! end

%!test
%! % P = I: y is exactly the lower-triangle product; x longer than needed
%! % and of any shape gives the same y from its first n values
%! rand ('state', 1);
%! W = tril (sprand (6, 6, 0.5)) + speye (6);
%! x = rand (6, 1);
%! y = mex_projected_product (x, W, sparse (6, 0), sparse (0, 0));
%! assert (y, mex_symmetric_lower_product (x, W), 0);
%! assert (mex_projected_product ([x; 7; 8].', W, sparse (6, 0), sparse (0, 0)), y, 0);
%! assert (mex_projected_product (reshape ([x; 7; 8], 2, 4), W, sparse (6, 0), sparse (0, 0)), y, 0);

%!test
%! % R the Cholesky factor of C'*C: P projects onto the null space of C', so
%! % C'*y = 0 and y = P*S*P*x up to rounding; orthonormal C with R = I gives
%! % P = I - C*C'
%! rand ('state', 2);
%! randn ('state', 2);
%! n = 30;
%! S = sprandsym (n, 0.2);
%! W = tril (S);
%! C = sprandn (n, 5, 0.3) + [speye(5); sparse(n - 5, 5)];
%! x = randn (n, 1);
%! y = mex_projected_product (x, W, C, chol (C.' * C));
%! tol = 1e-12 * norm (x, Inf) * norm (S, 1);
%! assert (y, dense_definition (x, W, C, chol (C.' * C)), tol);
%! assert (norm (C.' * y, Inf) < tol);
%! [Q, ~] = qr (full (C), 0);
%! P = eye (n) - Q * Q.';
%! y = mex_projected_product (x, W, sparse (Q), speye (5));
%! assert (y, P * full (S) * P * x, tol);

%!test
%! % W of order 0: a 0x1 output, also with constraint columns; inputs
%! % unchanged; complex inputs count by their real parts
%! assert (size (mex_projected_product (zeros (0, 1), sparse (0, 0), sparse (0, 0), sparse (0, 0))), [0 1]);
%! assert (size (mex_projected_product (zeros (0, 1), sparse (0, 0), sparse (0, 2), speye (2))), [0 1]);
%! W = sparse ([2 0; 1 3]);
%! C = sparse ([1; 1]);
%! R = sparse (sqrt (2));
%! x = [1; -2];
%! [W0, C0, R0, x0] = deal (W, C, R, x);
%! y = mex_projected_product (x, W, C, R);
%! assert (isequal (W, W0) && isequal (C, C0) && isequal (R, R0) && isequal (x, x0));
%! assert (mex_projected_product (complex (x, 1), W + 2i * W, C * (1 - 1i), R + 1i * R), y);

%!test
%! % bad inputs are rejected before any element is read
%! W = sparse ([2 0; 1 3]);
%! x = [1; 2];
%! C = sparse ([1 0; 1 1]);
%! R = sparse ([1 1; 0 2]);
%! cases = {
%!   {},                                      'nrhs>=N_IN'
%!   {x, W, C},                               'nrhs>=N_IN'
%!   {sparse(x), W, C, R},                    'isFullDouble(x)'
%!   {int32(x), W, C, R},                     'isFullDouble(x)'
%!   {x, full(W), C, R},                      'isSparseDouble(W)'
%!   {x, W != 0, C, R},                       'isSparseDouble(W)'
%!   {x, W, full(C), R},                      'isSparseDouble(C)'
%!   {x, W, C, full(R)},                      'isSparseDouble(R)'
%!   {x, sparse(2^31, 1), C, R},              'n<=size_t(INT_MAX)&&m<=size_t(INT_MAX)'
%!   {1, W, C, R},                            'mxGetNumberOfElements(x)>=n'
%!   {x, sparse(2, 1), C, R},                 'mxGetN(W)>=n'
%!   {x, W, sparse(3, 2), R},                 'mxGetM(C)==n'
%!   {x, W, C, sparse([1 1; 0 2; 0 0])},      'mxGetM(R)==m&&mxGetN(R)>=m'
%!   {x, W, C, sparse([1; 0])},               'mxGetM(R)==m&&mxGetN(R)>=m'
%!   {x, W, C, sparse([1 1; 0 0])},           'diagonalStoredLast(R,i)'
%!   {x, W, C, sparse([0 1; 0 2])},           'diagonalStoredLast(R,i)'
%!   {x, W, C, sparse([1 0; 1 2])},           'diagonalStoredLast(R,i)'
%!   {x, W, C, sparse([1 1; 0 2]).'},         'diagonalStoredLast(R,i)'
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_projected_product (args{:}), cases{k,2}, ...
%!                     'operators/mex_projected_product.cpp', sprintf ('case %d', k));
%! end
