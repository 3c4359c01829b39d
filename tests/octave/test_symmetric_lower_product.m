% y = mex_symmetric_lower_product (x, L): S*x from the lower triangle L of S.

%!function y = literal_product (x, L)
%!  % The product's steps one by one: columns in order, the diagonal only when
%!  % it is the first entry, y(r) += x(j)*v before acc += x(r)*v.
%!  n = rows (L);
%!  y = zeros (n, 1);
%!  [r, c, v] = find (L);
%!  jc = [0; cumsum(accumarray (c, 1, [columns(L) 1]))];
%!  for j = 1:n
%!    acc = y(j);
%!    k = jc(j) + 1;
%!    last = jc(j+1);
%!    if (k <= last && r(k) == j)
%!      acc = acc + x(j) * v(k);
%!      k++;
%!    end
%!    for q = k:last
%!      y(r(q)) = x(j) * v(q) + y(r(q));
%!      acc = acc + x(r(q)) * v(q);
%!    end
%!    y(j) = acc;
%!  end
%!endfunction

%!test
%! % {case, x, L, expected}; integer data, so every order of additions is exact
%! S = sparse ([4 1 0 2; 1 3 5 0; 0 5 2 7; 2 0 7 1]);
%! x4 = [1; -2; 3; 5];
%! cases = {
%!   'empty 0x0',        zeros(0,1),     sparse(0, 0),                zeros(0,1)
%!   'no entries',       [1; 2; 3],      sparse(3, 3),                [0; 0; 0]
%!   'diagonal',         [1; 2; 3],      sparse(diag([2 3 4])),      [2; 6; 12]
%!   'one lower entry',  [1; 2; 3],      sparse(3, 1, 5, 3, 3),       [15; 0; 5]
%!   'lower triangle',   x4,             tril(S),                     S*x4
%!   'no diagonal',      x4,             tril(S, -1),                 (S - diag(diag(S)))*x4
%!   'both triangles',   x4,             S,                            (2*S - diag(diag(S)))*x4
%!   'upper triangle',   x4,             triu(S),                     S*x4
%!   'row vector x',     x4.',           tril(S),                     S*x4
%!   'longer x',         [x4; 9; 9],     tril(S),                     S*x4
%!   'extra columns',    x4,             [tril(S) sparse([1;1;1;1])],  S*x4
%!   'row sums',         ones(4, 1),    tril(S),                     full(sum(S, 2))
%! };
%! for k = 1:rows (cases)
%!   [name, x, L, expected] = cases{k,:};
%!   y = mex_symmetric_lower_product (x, L);
%!   assert (isequal (size (y), [rows(L) 1]) && isequal (y, expected), 'case %s', name);
%! end

%!test
%! % rounding-sensitive values: the result follows the steps' order bit for bit,
%! % also with stray entries above the diagonal and missing diagonals
%! rand ('state', 7);
%! randn ('state', 7);
%! for n = [1 2 5 40 200]
%!   A = sprand (n, n, 0.2) .* (1 + 1e-3 * randn (n));
%!   L = tril (A) + spdiags (rand (n, 1) > 0.5, 0, n, n);
%!   x = randn (n, 1) * 1e3;
%!   assert (mex_symmetric_lower_product (x, L), literal_product (x, L), 0);
%!   assert (mex_symmetric_lower_product (x, A), literal_product (x, A), 0);
%! end

%!test
%! % complex inputs: only the real parts are read
%! L = sparse ([2 0; 1 3]);
%! y = mex_symmetric_lower_product ([1+2i; 1-1i], L + 1i * sparse ([5 0; 7 0]));
%! assert (y, mex_symmetric_lower_product ([1; 1], L));
%! assert (isreal (y));

%!test
%! % bad inputs are rejected before any element is read
%! L = sparse ([2 0; 1 3]);
%! cases = {
%!   {},                          'nrhs>=N_IN'
%!   {[1; 2]},                    'nrhs>=N_IN'
%!   {[1; 2], full(L)},           'mxIsSparse(L)&&mxIsDouble(L)'
%!   {[1; 2], L!=0},              'mxIsSparse(L)&&mxIsDouble(L)'
%!   {[1; 2], sparse(2, 1)},      'mxGetN(L)>=n'
%!   {sparse([1; 2]), L},         '!mxIsSparse(x)&&mxIsDouble(x)'
%!   {single([1; 2]), L},         '!mxIsSparse(x)&&mxIsDouble(x)'
%!   {int32([1; 2]), L},          '!mxIsSparse(x)&&mxIsDouble(x)'
%!   {1, L},                      'mxGetNumberOfElements(x)>=n'
%!   {zeros(0, 1), sparse(1, 1)}, 'mxGetNumberOfElements(x)>=n'
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_symmetric_lower_product (args{:}), cases{k,2}, ...
%!                     'operators/mex_symmetric_lower_product.cpp', sprintf ('case %d', k));
%! end
