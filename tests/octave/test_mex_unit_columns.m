% B = mex_unit_columns (A): columns scaled to unit norm; in place with no output.

%!function scale_in_place (A)
%!  % the in-place form inside a function, on the caller's own array
%!  mex_unit_columns (A);
%!endfunction

%!function B = in_place (A)
%!  % the in-place form on a copy with data of its own
%!  B = A + 0;
%!  mex_unit_columns (B);
%!endfunction

%!test
%! % {case, A, B}
%! cases = {
%!   '3 * 0.2, not 3 / 5',        [3; 4],              [0.6000000000000001; 0.8]
%!   'zero column becomes NaN',   [0 3; 0 4],          [NaN 0.6000000000000001; NaN 0.8]
%!   'infinite entry',            [Inf; 1],            [NaN; 0]
%!   'NaN anywhere',              [NaN 1; 1 0],        [NaN 1; NaN 0]
%!   'm x 0',                     zeros(3, 0),         zeros(3, 0)
%!   '0 x N',                     zeros(0, 4),         zeros(0, 4)
%!   '0 x 2^40: nothing to scale', zeros(0, 2^40),     zeros(0, 2^40)   % not 2^40 empty columns in turn
%!   'one row',                   [-2 0.5 3],          [-1 1 1]
%!   '3-D: columns in order',     cat(3, [3 0; 4 2], [0 1; 5 0]), [0.6000000000000001 0 0 1; 0.8 1 1 0]
%!   'complex: real part',        [3+1i; 4-7i],        [0.6000000000000001; 0.8]
%! };
%! for k = 1:rows (cases)
%!   [name, A, B] = cases{k,:};
%!   A0 = A;
%!   got = mex_unit_columns (A);
%!   assert_same (got, B, name);
%!   assert (isreal (got), name);
%!   assert_same (A, A0, name);
%! end

%!test
%! % the literal steps on random data, bit for bit, in both forms; further
%! % dimensions count as columns and keep their shape in place
%! rand ('state', 9);
%! for sz = {[1 1], [7 1], [1 9], [5 8], [5 9], [33 17], [4 3 5]}
%!   for values = {@(s) rand (s) - 0.5, @(s) randi (3, s) - 1}
%!     A = values{1} (sz{1});
%!     B = unit_columns_literal (A);
%!     assert_same (mex_unit_columns (A), B, mat2str (sz{1}));
%!     mex_unit_columns (A);
%!     assert_same (A, reshape (B, sz{1}), ['in place ' mat2str(sz{1})]);
%!   end
%! end

%!function first = scale_own_constant ()
%!  % the in-place form on a variable that holds the function's own constant
%!  A = [3; 4];
%!  first = A(1);
%!  mex_unit_columns (A);
%!endfunction

%!test
%! % in place, the data Octave shares is scaled for everyone who shares it:
%! % a copy made by assignment, and a constant in a function's code, so that
%! % the function's next call starts from the scaled values. The help says so;
%! % a change here changes what callers see.
%! A = [3; 4];
%! B = A;
%! mex_unit_columns (A);
%! assert_same (B, [0.6000000000000001; 0.8], 'the copy B = A');
%! assert_same ([scale_own_constant(), scale_own_constant()], [3, 0.6000000000000001], ...
%!              'the function''s constant');
%! % the form with an output leaves both alone
%! A = [3; 4];
%! B = A;
%! C = mex_unit_columns (A);
%! assert_same ([A B], [3 3; 4 4], 'with an output');

%!test
%! % in place: the caller's variable holds the normalized columns, also when
%! % the call is made inside a function on its argument
%! A = [3 0; 4 2];
%! mex_unit_columns (A);
%! assert (A, [0.6000000000000001 0; 0.8 1]);
%! C = [0 6; 5 8];
%! scale_in_place (C);
%! assert (C, [0 0.6000000000000001; 1 0.8]);
%! E = zeros (0, 2^40);
%! mex_unit_columns (E);  % returns at once: no column has an element
%! assert (size (E), [0 2^40]);

%!test
%! % refused inputs raise before anything is written or allocated
%! mat = 'include/Matrix.h';
%! cases = {
%!   {},                'nrhs>=N_IN',                                        'normalization/mex_unit_columns.cpp'
%!   {sparse([3; 4])},  '!mxIsSparse(A)',                                    mat
%!   {single([3; 4])},  'MatlabInterface::getClassID(typeid(T))==classID',  mat
%!   {int32([3; 4])},   'MatlabInterface::getClassID(typeid(T))==classID',  mat
%!   {[true; false]},   'MatlabInterface::getClassID(typeid(T))==classID',  mat
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_unit_columns (args{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end
%! S = single ([3; 4]);
%! try
%!   mex_unit_columns (S);
%! catch
%! end
%! assert (S, single ([3; 4]));

%!test
%! % split over threads: the same bits for every thread count, in place and
%! % into a new array, on matrices large enough to be split (column counts
%! % that no thread count divides)
%! randn ('state', 21);
%! for sz = {[4001 3999], [3 1500001], [1200001 7]}
%!   A = randn (sz{1});
%!   A(5, 3) = 0;  A(:, 4) = 0;  A(1, 6) = Inf;  % a zero entry, a zero column, an infinite entry
%!   assert_thread_independent (@() {mex_unit_columns(A)}, sprintf ('new %dx%d', sz{1}));
%!   assert_thread_independent (@() {in_place(A)}, sprintf ('in place %dx%d', sz{1}));
%! end
