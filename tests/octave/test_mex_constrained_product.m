% y = mex_constrained_product (x, W, P): K*W*K*x with K = I - L1*L2' - B'*Ainv*B,
% W and Ainv given as the lower triangles of symmetric matrices.

%!function S = full_symmetric (L)
%!  S = L + L.' - diag (diag (L));
%!endfunction

%!function y = dense_definition (x, W, P)
%!  % K and S formed densely from the definition; L1 and L2 are read as
%!  % their first 2c values, column-major.
%!  c = columns (P.B);
%!  L1 = reshape (P.L1(1:2*c), c, 2);
%!  L2 = reshape (P.L2(1:2*c), c, 2);
%!  K = eye (c) - L1 * L2.' - full (P.B.' * full_symmetric (P.Ainv) * P.B);
%!  y = K * full (full_symmetric (W)) * K * x(1:c);
%!endfunction

%!function P = operator (B, Ainv, L1, L2)
%!  P = struct ('B', B, 'Ainv', Ainv, 'L1', L1, 'L2', L2);
%!endfunction

%!test
%! % integer data: every order of operations is exact, so y equals the
%! % definition exactly; each case changes one part of the operator
%! W = sparse ([4 0 0 0; 1 3 0 0; 0 5 2 0; 2 0 7 1]);
%! B = sparse ([1 0 -1 2; 0 1 1 0]);
%! A = sparse ([2 0; -1 3]);
%! L1 = [1 0; 0 -1; 2 1; 0 0];
%! L2 = [0 1; 1 0; 0 0; -1 2];
%! Z = zeros (4, 2);
%! x = [1; -2; 3; 5];
%! cases = {
%!   'K = I',               operator(sparse(2, 4), sparse(2, 2), Z, Z)
%!   'sparse part only',    operator(B, A, Z, Z)
%!   'low-rank part only',  operator(sparse(2, 4), sparse(2, 2), L1, L2)
%!   'both parts',          operator(B, A, L1, L2)
%!   'Ainv both triangles', operator(B, sparse([2 -1; -1 3]), L1, L2)
%!   'no constraint rows',  operator(sparse(0, 4), sparse(0, 0), L1, L2)
%!   'L1, L2 as long rows', operator(B, A, [L1(:).' 9], [L2(:).' 9 9])
%! };
%! for k = 1:rows (cases)
%!   [name, P] = cases{k,:};
%!   y = mex_constrained_product (x, W, P);
%!   expected = dense_definition (x, W, P);
%!   if (strcmp (name, 'Ainv both triangles'))
%!     % each stored off-diagonal entry counts for itself and its mirror
%!     expected = dense_definition (x, W, operator (B, sparse ([2 0; -2 3]), L1, L2));
%!   end
%!   assert (isequal (size (y), [4 1]) && isequal (y, expected), 'case %s', name);
%! end

%!test
%! % K = I: y is exactly the lower-triangle product; x longer than needed
%! % and of any shape gives the same y from its first c values
%! rand ('state', 1);
%! W = tril (sprand (6, 6, 0.5)) + speye (6);
%! x = rand (6, 1);
%! P = operator (sparse (3, 6), sparse (3, 3), zeros (6, 2), zeros (6, 2));
%! y = mex_constrained_product (x, W, P);
%! assert (y, mex_symmetric_lower_product (x, W), 0);
%! assert (mex_constrained_product ([x; 7; 8].', W, P), y, 0);
%! assert (mex_constrained_product (reshape ([x; 7; 8], 2, 4), W, P), y, 0);

%!test
%! % Ainv = inv(B*B'): K projects onto the null space of B, so B*y = 0 and
%! % y = K*S*K*x up to rounding; an orthonormal B with Ainv = I gives the same
%! rand ('state', 2);
%! randn ('state', 2);
%! c = 30;
%! S = sprandsym (c, 0.2);
%! W = tril (S);
%! B = sprandn (5, c, 0.3) + [speye(5) sparse(5, c - 5)];
%! Ainv = sparse (tril (inv (full (B * B.'))));
%! x = randn (c, 1);
%! y = mex_constrained_product (x, W, operator (B, Ainv, zeros (c, 2), zeros (c, 2)));
%! K = eye (c) - full (B.' * ((B * B.') \ B));
%! assert (y, K * full (S) * K * x, 1e-12 * norm (x, Inf) * norm (S, 1));
%! assert (norm (B * y, Inf) < 1e-12 * norm (x, Inf) * norm (S, 1));
%! [Q, ~] = qr (full (B.'), 0);
%! Bq = sparse (Q.');
%! y = mex_constrained_product (x, W, operator (Bq, speye (5), zeros (c, 2), zeros (c, 2)));
%! assert (norm (Bq * y, Inf) < 1e-12 * norm (x, Inf) * norm (S, 1));

%!test
%! % rounding-sensitive data: the definition within rounding
%! rand ('state', 3);
%! randn ('state', 3);
%! c = 40;
%! W = tril (sprandsym (c, 0.2));
%! P = operator (sprandn (6, c, 0.2), tril (sprandsym (6, 0.5)), randn (c, 2), randn (c, 2));
%! x = randn (c, 1);
%! y = mex_constrained_product (x, W, P);
%! assert (y, dense_definition (x, W, P), 1e-10 * norm (dense_definition (x, W, P), Inf));

%!test
%! % no columns: a 0x1 output; inputs unchanged; complex inputs count by their real parts
%! P = operator (sparse (2, 0), sparse (2, 2), zeros (0, 2), zeros (0, 2));
%! y = mex_constrained_product (zeros (0, 1), sparse (0, 0), P);
%! assert (size (y), [0 1]);
%! W = sparse ([2 0; 1 3]);
%! P = operator (sparse ([1 1]), sparse (0.5), [1 0; 0 1], [0 1; 1 0]);
%! x = [1; -2];
%! [W0, P0, x0] = deal (W, P, x);
%! y = mex_constrained_product (x, W, P);
%! assert (isequal (W, W0) && isequal (P, P0) && isequal (x, x0));
%! Pc = P;
%! Pc.B = P.B * (1 + 2i);
%! Pc.L1 = complex (P.L1, 1);
%! assert (mex_constrained_product (complex (x, 3), W + 1i * W, Pc), y);
%! % other fields and further struct elements are ignored
%! P2 = [P, operator(1, 2, 3, 4)];
%! P2(1).extra = 'x';
%! assert (mex_constrained_product (x, W, P2), y);

%!test
%! % bad inputs are rejected before any element is read
%! W = sparse ([2 0; 1 3]);
%! x = [1; 2];
%! good = operator (sparse ([1 1]), sparse (2), zeros (2, 2), zeros (2, 2));
%! with = @(name, value) setfield (good, name, value);
%! here = 'operators/mex_constrained_product.cpp';
%! lib = 'include/mex_util.cpp';
%! cases = {
%!   {},                                        'nrhs>=N_IN',                                         here
%!   {x, W},                                    'nrhs>=N_IN',                                         here
%!   {x, W, 5},                                 'mxIsStruct(A)&&isField(A,fname)',                    lib
%!   {x, W, rmfield(good, 'Ainv')},             'mxIsStruct(A)&&isField(A,fname)',                    lib
%!   {x, W, rmfield(good, 'L2')},               'mxIsStruct(A)&&isField(A,fname)',                    lib
%!   {x, W, good([])},                          '0<=i&&size_t(i)<mxGetNumberOfElements(A)',           lib
%!   {x, W, with('B', [1 1])},                  'isSparseDouble(B)',                                  here
%!   {x, W, with('B', sparse([true true]))},    'isSparseDouble(B)',                                  here
%!   {x, W, with('B', sparse(2^31, 1))},        'b<=size_t(INT_MAX)&&c<=size_t(INT_MAX)',             here
%!   {sparse(x), W, good},                      'isFullDouble(x)',                                    here
%!   {single(x), W, good},                      'isFullDouble(x)',                                    here
%!   {{1, 2}, W, good},                         'isFullDouble(x)',                                    here
%!   {1, W, good},                              'mxGetNumberOfElements(x)>=c',                        here
%!   {x, full(W), good},                        'isSparseDouble(W)',                                  here
%!   {x, sparse(3, 3), good},                   'mxGetM(W)==c&&mxGetN(W)>=c',                         here
%!   {x, sparse(2, 1), good},                   'mxGetM(W)==c&&mxGetN(W)>=c',                         here
%!   {x, W, with('Ainv', 2)},                   'isSparseDouble(Ainv)',                               here
%!   {x, W, with('Ainv', sparse(2, 1))},        'mxGetM(Ainv)==b&&mxGetN(Ainv)>=b',                   here
%!   {x, W, with('Ainv', sparse(1, 0))},        'mxGetM(Ainv)==b&&mxGetN(Ainv)>=b',                   here
%!   {x, W, with('L1', sparse(2, 2))},          'isFullDouble(L1)&&mxGetNumberOfElements(L1)>=2*c',   here
%!   {x, W, with('L1', int32([1 2 3 4]))},      'isFullDouble(L1)&&mxGetNumberOfElements(L1)>=2*c',   here
%!   {x, W, with('L1', [1 2 3])},               'isFullDouble(L1)&&mxGetNumberOfElements(L1)>=2*c',   here
%!   {x, W, with('L2', single(zeros(2, 2)))},   'isFullDouble(L2)&&mxGetNumberOfElements(L2)>=2*c',   here
%!   {x, W, with('L2', zeros(2, 1))},           'isFullDouble(L2)&&mxGetNumberOfElements(L2)>=2*c',   here
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_constrained_product (args{:}), cases{k,2}, cases{k,3}, ...
%!                     sprintf ('case %d', k));
%! end
