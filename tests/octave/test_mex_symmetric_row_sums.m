% s = mex_symmetric_row_sums (A): row sums of a symmetric matrix; a sparse A
% counts as its lower triangle.

%!test
%! % {case, A, s}; integer data, so every order of additions is exact
%! S = [4 1 0 2; 1 3 5 0; 0 5 2 7; 2 0 7 1];
%! L = sparse (tril (S));
%! cases = {
%!   'empty 0x0',              sparse(0, 0),              zeros(0, 1)
%!   'no entries',             sparse(3, 3),              [0; 0; 0]
%!   'diagonal counted once',  sparse(diag([2 3 4])),     [2; 3; 4]
%!   'one lower entry',        sparse(3, 1, 5, 3, 3),     [5; 0; 5]
%!   'upper entries only',     sparse(triu(S, 1)),        zeros(4, 1)
%!   'lower triangle',         L,                         sum(S, 2)
%!   'both triangles',         sparse(S),                 sum(S, 2)
%!   'no diagonal',            sparse(tril(S, -1)),       sum(S - diag(diag(S)), 2)
%!   'extra columns ignored',  [L sparse([1; 1; 1; 1])],  sum(S, 2)
%!   'complex: real parts',    L + 1i * sparse(ones(4)),  sum(S, 2)
%!   'dense: plain row sums',  tril(S),                   sum(tril(S), 2)
%!   'dense 3-D: sum (A, 2)',  reshape(1:12, 2, 3, 2),    sum(reshape(1:12, 2, 3, 2), 2)
%!   'dense int32',            int32(S),                  sum(int32(S), 2)
%!   'dense row vector',       [1 2 3],                   6
%! };
%! for k = 1:rows (cases)
%!   [name, A, s] = cases{k,:};
%!   A0 = A;
%!   assert_same (mex_symmetric_row_sums (A), s, name);
%!   assert_same (A, A0, name);
%! end

%!test
%! % the literal walk on random data, bit for bit; it equals the row sums of
%! % the full symmetric matrix, whose columns add in the same order
%! rand ('state', 8);
%! randn ('state', 8);
%! for n = [1 2 5 40 200]
%!   A = sprand (n, n, 0.2) .* (1 + 1e-3 * randn (n));
%!   L = tril (A) + spdiags (rand (n, 1) > 0.5, 0, n, n);
%!   s = mex_symmetric_row_sums (L);
%!   assert (s, symmetric_row_sums_literal (L), 0);
%!   assert (s, full (sum (L + tril (L, -1).', 2)), 0);
%!   % entries above the diagonal are skipped: stray ones, or the full symmetric matrix
%!   assert (mex_symmetric_row_sums (A), symmetric_row_sums_literal (A), 0);
%!   assert (mex_symmetric_row_sums (L + tril (L, -1).'), s, 0);
%! end

%!test
%! % no output requested: the result becomes ans
%! mex_symmetric_row_sums (sparse ([1 0; 2 3]));
%! assert (ans, [3; 5]);

%!test
%! % refused inputs; an error of the host's sum reaches the caller
%! src = 'normalization/mex_symmetric_row_sums.cpp';
%! cases = {
%!   {},                         'nrhs>=N_IN'
%!   {sparse([1 0; 1 1]) != 0},  'mxIsDouble(A)'
%!   {sparse(3, 2)},             'mxGetN(A)>=n'
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_symmetric_row_sums (args{:}), cases{k,2}, src, sprintf ('case %d', k));
%! end
%! try
%!   mex_symmetric_row_sums ({1, 2});
%!   error ('no error raised');
%! catch err
%!   assert (! isempty (strfind (err.message, 'sum')), err.message);
%! end
