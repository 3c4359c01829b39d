% [B, h] = mex_bistochastic (A, tol, max_iter): alternate row and column scaling.

%!shared mat, src
%! mat = 'include/Matrix.h';
%! src = 'normalization/mex_bistochastic.cpp';

%!test
%! % {case, A, tol, max_iter, B, h}; exact arithmetic throughout
%! A = [1 2; 3 4];
%! cases = {
%!   'ones stop on the unchanged iteration', ones(3), 1e-9, 100,   ones(3)/3,       [2; 0]
%!   'max_iter 0',                          A,       0,    0,     A,               zeros(0, 1)
%!   'max_iter negative',                   A,       0,    -2,    A,               zeros(0, 1)
%!   'max_iter 0.9 truncated to 0',         A,       0,    0.9,   A,               zeros(0, 1)
%!   'max_iter NaN counts as 0',            A,       0,    NaN,   A,               zeros(0, 1)
%!   'max_iter -Inf saturates',             A,       0,    -Inf,  A,               zeros(0, 1)
%!   'max_iter 1.7 truncated to 1',         ones(2), 0,    1.7,   ones(2)/2,       1
%!   'zero and zero-sum rows',              [0 0; 1 -1; 2 2], 0, 1, [0 0; 0 0; 1 1], 2
%!   'empty 0x3',                           zeros(0, 3), 0, 2,    zeros(0, 3),     [0; 0]
%! };
%! for k = 1:rows (cases)
%!   [name, A, tol, max_iter, B, h] = cases{k,:};
%!   [gotB, gotH] = mex_bistochastic (A, tol, max_iter);
%!   assert_same ({gotB, gotH}, {B, h}, name);
%! end

%!test
%! % the loop stops after the first change below tol, and only then
%! A = magic (4) + 1;
%! [~, h] = mex_bistochastic (A, Inf, 5);
%! assert (numel (h), 1);
%! [~, h] = mex_bistochastic (A, 0, 7);            % no change is below 0
%! assert (numel (h), 7);
%! [~, h] = mex_bistochastic (A, 1e-12, Inf);      % Inf saturates; the tolerance ends the loop
%! assert (h(end) < 1e-12 && all (h(1:end-1) >= 1e-12));
%! [~, h] = mex_bistochastic (A, 1e-12, 1e10);
%! assert (h(end) < 1e-12);
%! [~, h] = mex_bistochastic ([1 NaN; 1 1], Inf, 3); % a NaN change never stops it
%! assert (numel (h), 3);
%! assert (all (isnan (h)));

%!test
%! % the literal steps on random data, bit for bit, including 3-D inputs
%! % (further dimensions count as columns) and few distinct values
%! rand ('state', 5);
%! sizes = {[1 1], [1 7], [6 1], [5 9], [9 5], [3 4 2], [40 33], [17 8 3]};
%! for k = 1:numel (sizes)
%!   for values = {@(sz) rand (sz), @(sz) randi (4, sz) - 1}
%!     A = values{1} (sizes{k});
%!     for p = {{0, 6}, {1e-3, 50}, {0.2, 4}}
%!       [B, h] = mex_bistochastic (A, p{1}{:});
%!       [B0, h0] = bistochastic_literal (A, p{1}{:});
%!       assert_same ({B, h}, {B0, h0}, mat2str (sizes{k}));
%!     end
%!   end
%! end

%!test
%! % a positive rectangular input: the columns of B sum to 1, the rows in general do not
%! rand ('state', 6);
%! A = rand (5, 8) + 0.1;
%! B = mex_bistochastic (A, 0, 3);
%! assert (sum (B, 1), ones (1, 8), 8 * eps);
%! assert (max (abs (sum (B, 2) - 8/5)) > 1e-6);

%!test
%! % every readable class converts to double; the input is left as it was
%! for cls = {'logical', 'single', 'uint8', 'uint16', 'int32', 'uint32'}
%!   A = cast ([1 0 2; 3 1 1], cls{1});
%!   A0 = A;
%!   [B, h] = mex_bistochastic (A, 0, 3);
%!   assert (class (B), 'double');
%!   assert_same ({B, h}, nthargout (1:2, @bistochastic_literal, double (A), 0, 3), cls{1});
%!   assert (A, A0);
%! end

%!test
%! % one output or none: B alone (the history output is made only when asked for)
%! A = [2 1; 1 3];
%! B = mex_bistochastic (A, 0, 4);
%! mex_bistochastic (A, 0, 4);
%! assert (ans, B);
%! [B2, h] = mex_bistochastic (A, 0, 4);
%! assert ({B2, size(h)}, {B, [4 1]});

%!test
%! % refused inputs, before any output exists
%! cases = {
%!   {},                       'nrhs>=N_IN',                                             src
%!   {ones(2)},                'nrhs>=N_IN',                                             src
%!   {ones(2), 0},             'nrhs>=N_IN',                                             src
%!   {sparse(ones(2)), 0, 1},  '!mxIsSparse(A)',                                         mat
%!   {int16(ones(2)), 0, 1},   '0',                                                      mat
%!   {'ab', 0, 1},             '0',                                                      mat
%!   {{1}, 0, 1},              '0',                                                      mat
%!   {@sin, 0, 1},             '0',                                                      mat   % its data would end the session
%!   {zeros(2^31, 0), 0, 1},   'mxGetM(A)<=size_t(INT_MAX)&&mxGetN(A)<=size_t(INT_MAX)', src
%!   {zeros(0, 2^31), 0, 1},   'mxGetM(A)<=size_t(INT_MAX)&&mxGetN(A)<=size_t(INT_MAX)', src
%! };
%! % each size an int, the element count not: the logical input takes 2 GB
%! if (available_memory () >= 6e9)
%!   cases(end+1,:) = {{false(46341), 0, 1}, 'mxGetNumberOfElements(A)<=size_t(INT_MAX)', src};
%! else
%!   disp ('test_mex_bistochastic: the 46341 x 46341 refusal skipped: less than 6 GB of memory available');
%! end
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_bistochastic (args{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end
