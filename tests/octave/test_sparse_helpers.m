% Compressed-sparse-column bookkeeping, index conversion, integer ranges and
% lines, and vector arithmetic, through the test gateway. Commands with two
% forms run on the host's index arrays ('host') and on int arrays ('int').

%!shared g, util, math, forms
%! g = @mex_test_gateway;
%! util = 'include/mex_util.cpp';
%! math = 'include/mex_math.cpp';
%! forms = {'host', 'int'};

%!test
%! % readSparse hands out values, rows, column starts and sizes; the int form
%! % copies the 64-bit host indices into ints
%! A = sparse ([1 0 2; 0 0 3; 4 0 0; 0 0 0]);
%! want = struct ('values', [1; 4; 2; 3], 'ir', [0; 2; 0; 1], 'jc', [0; 2; 2; 4], 'm', 4, 'n', 3);
%! assert_same (g ('readSparse', 'double', A), want, 'double');
%! assert_same (g ('readSparse', 'int', A), want, 'int');
%! want.values = [1; 1; 1; 1];
%! assert_same (g ('readSparse', 'logical', A != 0), want, 'logical');
%! e = g ('readSparse', 'int', sparse (2, 0));
%! assert_same ({e.values, e.ir, e.jc, e.m, e.n}, {zeros(0,1), zeros(0,1), 0, 2, 0}, 'int, empty');
%! % the largest row count an int holds passes
%! big = g ('readSparse', 'int', sparse (2^31 - 1, 2, 5, 2^31 - 1, 2));
%! assert_same ({big.ir, big.jc, big.m}, {2^31 - 2, [0; 0; 1], 2^31 - 1}, 'int, largest rows');

%!test
%! % readSparse refusals: {kind, A, condition}
%! fits = 'rows<=INT_MAX&&cols<=INT_MAX&&nnz<=INT_MAX';
%! cases = {
%!   'double',  sparse(true(2)),  'mxIsDouble(A)'
%!   'double',  eye(2),           'mxIsSparse(A)'
%!   'logical', sparse(eye(2)),   'mxIsLogical(A)'
%!   'logical', true(2),          'mxIsSparse(A)'
%!   'int',     sparse(true(2)),  'mxIsDouble(A)'
%!   'int',     eye(2),           'mxIsSparse(A)'
%!   'int',     sparse(2^31, 1),  fits
%! };
%! for k = 1:rows (cases)
%!   [kind, A, condition] = cases{k,:};
%!   assert_mex_error (@() g ('readSparse', kind, A), condition, util, sprintf ('%s case %d', kind, k));
%! end

%!test
%! % compute_j2Jc: {columns, ncols, jc, entries placed}; an entry out of order
%! % or beyond the last column stops the placing
%! cases = {
%!   [0 0 2],  4,  [0 2 2 3 3],  3
%!   [],       3,  [0 0 0 0],    0
%!   [1 1],    2,  [0 0 2],      2
%!   [0 1 2],  0,  0,            0
%!   [0 2 1],  3,  [0 1 1 2],    2
%!   [0 5],    2,  [0 1 1],      1
%!   [-1 0],   2,  [0 0 0],      0
%! };
%! for k = 1:rows (cases)
%!   [j, ncols, jc, placed] = cases{k,:};
%!   [got, n] = g ('compute_j2Jc', 'host', j, ncols);
%!   assert_same ({got, n}, {jc(:), placed}, sprintf ('host case %d', k));
%!   assert_same (g ('compute_j2Jc', 'int', j, ncols), jc(:), sprintf ('int case %d', k));
%! end

%!test
%! % fill_irjc_from_ind: {0-based indices, m, n, ir, jc}
%! cases = {
%!   [1 2 7],   3,  3,  [1 2 1],  [0 2 2 3]
%!   [0 5 6],   2,  4,  [0 1 0],  [0 1 1 2 3]
%!   [],        0,  2,  [],       [0 0 0]
%! };
%! for f = forms
%!   for k = 1:rows (cases)
%!     [ind, m, n, ir, jc] = cases{k,:};
%!     [gotIr, gotJc] = g ('fill_irjc_from_ind', f{1}, ind, m, n);
%!     assert_same ({gotIr, gotJc}, {reshape(ir, [], 1), jc(:)}, sprintf ('%s case %d', f{1}, k));
%!   end
%!   % a row count of 0 with entries would divide by zero
%!   assert_mex_error (@() g ('fill_irjc_from_ind', f{1}, 3, 0, 2), 'm>0||nnz<=0', util, f{1});
%! end

%!test
%! % sparseSorted against sparse(): {rows, columns, values, m, n, expected}
%! cases = {
%!   [0 2 1],  [0 0 2],  [5 6 7],  3,  3,  sparse([1 3 2], [1 1 3], [5 6 7], 3, 3)
%!   [],       [],       [],       2,  4,  sparse(2, 4)
%!   [1 0],    [0 1],    [-1 2],   2,  2,  sparse([2 1], [1 2], [-1 2], 2, 2)
%!   % columns out of order: only the entries before the first one are placed,
%!   % and the rows left behind are not used
%!   [0 1 0],  [1 0 1],  [1 2 3],  2,  2,  sparse(1, 2, 1, 2, 2)
%!   [0 9],    [1 0],    [4 5],    2,  2,  sparse(1, 2, 4, 2, 2)
%! };
%! for f = forms
%!   for k = 1:rows (cases)
%!     [ir, j, v, m, n, expected] = cases{k,:};
%!     S = g ('sparseSorted', f{1}, ir, j, v, m, n);
%!     assert (issparse (S) && isequal (S, expected) && isequal (full (S), full (expected)), ...
%!             '%s case %d', f{1}, k);
%!     S = g ('sparseSorted', f{1}, 'value', ir, j, 2.5, m, n);
%!     assert (isequal (S, 2.5 * spones (expected)), '%s value case %d', f{1}, k);
%!   end
%!   % a placed row outside the matrix would let the host write out of bounds
%!   for ir = {[0 3], [-1 0]}
%!     assert_mex_error (@() g ('sparseSorted', f{1}, ir{1}, [0 1], [1 1], 3, 2), ...
%!                       '0<=ir[k]&&ir[k]<m', util, f{1});
%!   end
%! end

%!test
%! % sparse2full: the dense column-major copy, a logical array as 0 and 1
%! rand ('state', 3);
%! A = sprand (7, 5, 0.3);
%! assert_same (g ('sparse2full', A), full (A)(:), 'double');
%! assert_same (g ('sparse2full', A > 0.5), double (full (A > 0.5)(:)), 'logical');
%! assert_same (g ('sparse2full', sparse (0, 3)), zeros (0, 1), 'empty');
%! assert_mex_error (@() g ('sparse2full', eye (2)), 'mxIsSparse(A)', util, 'full');

%!test
%! % ind2sub: 1-based, the rows cycle every m indices
%! for f = forms
%!   [I, J] = g ('ind2sub', f{1}, [1 3 4 12], 3, 4);
%!   assert_same ([I J], [1 1; 3 1; 1 2; 3 4], f{1});
%!   [I, J] = g ('ind2sub', f{1}, [], 0, 0);
%!   assert_same ([I J], zeros (0, 2), [f{1} ' empty']);
%!   assert_mex_error (@() g ('ind2sub', f{1}, 1, 0, 0), 'm>0||count<=0', math, f{1});
%! end

%!test
%! % set_enum: {a, b, reverse, v}
%! cases = {
%!   5,   4,  false,  []
%!   2,   5,  true,   [5 4 3 2]
%!   2,   5,  false,  [2 3 4 5]
%!   3,   3,  true,   3
%!   -2,  1,  false,  [-2 -1 0 1]
%! };
%! for k = 1:rows (cases)
%!   [a, b, reverse, v] = cases{k,:};
%!   assert_same (g ('set_enum', a, b, reverse), reshape (v, [], 1), sprintf ('case %d', k));
%! end
%! assert_mex_error (@() g ('set_enum', 5, 3, false), 'nb>=0', math, 'b < a - 1');
%! % b - a + 1 in int arithmetic would wrap around to 2
%! assert_mex_error (@() g ('set_enum', 2^31 - 1, -2^31, false), 'nb>=0', math, 'int range');

%!test
%! % intline2: {x1, y1, x2, y2, X before, Y before, X, Y}
%! cases = {
%!   0, 0, 4, 2,    [],  [],  0:4,            [0 1 1 2 2]
%!   4, 2, 0, 0,    [],  [],  4:-1:0,         [2 2 1 1 0]
%!   3, 3, 3, 3,    9,   8,   [9 3],          [8 3]
%!   0, 0, 2, 5,    [7 7], [7 7], [0 0 1 1 2 2], 0:5
%!   2, 5, 0, 0,    [],  [],  [2 2 1 1 0 0],  5:-1:0
%!   0, 0, 3, 3,    [],  [],  0:3,            0:3
%!   % truncation toward zero: -0.5 becomes 0, -1.5 becomes -1
%!   0, 0, -4, -2,  [],  [],  0:-1:-4,        [0 0 0 -1 -1]
%! };
%! for k = 1:rows (cases)
%!   [x1, y1, x2, y2, X0, Y0, X, Y] = cases{k,:};
%!   [gotX, gotY] = g ('intline2', x1, y1, x2, y2, X0, Y0);
%!   assert_same ([gotX gotY], [X(:) Y(:)], sprintf ('case %d', k));
%! end

%!test
%! % dot accumulates from 0 in index order, bit for bit
%! rand ('state', 11);
%! x = (rand (1, 300) - 0.5) .* 10 .^ (8 * rand (1, 300));
%! y = (rand (1, 300) - 0.5) .* 10 .^ (8 * rand (1, 300));
%! s = 0;
%! for i = 1:numel (x)
%!   s = s + x(i) * y(i);
%! end
%! assert (g ('vector_math', 'dot', x, y), s, 0);
%! assert (g ('vector_math', 'dot', [], []), 0);
%! assert_same (g ('vector_math', 'scalar_times_vec', 0.1, x), 0.1 * x(:), 'scalar_times_vec');
%! assert_same (g ('vector_math', 'vec_plus_vec', x, y), (x + y)(:), 'vec_plus_vec');
%! assert_same (g ('vector_math', 'scalar_plus_vec_self', -4, [1 -2 3]), [-3; -6; -1], 'plus');

%!test
%! % extremes from x(1) over the first n elements, pairs, round2 and swap
%! for t = {'double', 'int'}
%!   T = t{1};
%!   x = [3 -1 7 7 2];
%!   assert_same (g ('vector_math', 'vec_max', T, x, 5), 7, [T ' vec_max']);
%!   assert_same (g ('vector_math', 'vec_min', T, x, 5), -1, [T ' vec_min']);
%!   assert_same (g ('vector_math', 'vec_max', T, x, 1), 3, [T ' vec_max of one']);
%!   assert_same (g ('vector_math', 'vec_min', T, [5 9 4], 2), 5, [T ' vec_min of two']);
%!   assert_mex_error (@() g ('vector_math', 'vec_max', T, x, 0), 'n>0', math, [T ' vec_max']);
%!   assert_mex_error (@() g ('vector_math', 'vec_min', T, [], 0), 'n>0', math, [T ' vec_min']);
%!   assert_same ([g('vector_math', 'max', T, 2, -3), g('vector_math', 'min', T, 2, -3)], [2 -3], T);
%! end
%! assert_same (g ('vector_math', 'max', 'double', 0.25, 0.5), 0.5, 'max double');
%! % {x, round2(x)}: halves away from zero, computed as x +- 0.5 truncated
%! cases = {2.5, 3; -2.5, -3; 2.4999, 2; -0.4, 0; 0.49999999999999994, 1; -2147483648.4, -2^31; 2147483646.5, 2147483647};
%! for k = 1:rows (cases)
%!   assert_same (g ('vector_math', 'round2', cases{k,1}), cases{k,2}, sprintf ('round2 case %d', k));
%! end
%! for x = [2147483647.5, -2147483648.6, NaN, Inf, -Inf]
%!   assert_mex_error (@() g ('vector_math', 'round2', x), 'fitsInt(r)', math, sprintf ('round2 %g', x));
%! end
%! assert_same (g ('vector_math', 'swap', 'pointer', 1, 2), [2; 1], 'swap pointer');
%! assert_same (g ('vector_math', 'swap', 'reference', 1, 2), [2; 1], 'swap reference');
