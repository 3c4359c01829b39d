%!shared g, mat, cpp, types, classOf, readable, hostClasses
%! g = @mex_test_gateway;
%! mat = 'include/Matrix.h';
%! cpp = 'include/mex_util.cpp';
%! types = {'double', 'float', 'int', 'char'};
%! % the host class of each element type
%! classOf = struct ('double', 'double', 'float', 'single', 'int', 'int32', 'char', 'int8');
%! readable = {'logical', 'double', 'single', 'uint8', 'uint16', 'int32', 'uint32'};
%! % every class of which the host makes arrays
%! hostClasses = {'logical', 'char', 'double', 'single', 'int8', 'uint8', 'int16', 'uint16', ...
%!                'int32', 'uint32', 'int64', 'uint64', 'cell', 'struct'};

%!test
%! for t = types
%!   assert_same (g ('getClassID', t{1}), classOf.(t{1}), t{1});
%! end

%!test
%! % The readers, for every element type, on every class: the elements
%! % converted, or the failure; sparse storage is refused whatever its class.
%! sparse = {'sparse', '!mxIsSparse(A)', mat; 'sparse logical', '!mxIsSparse(A)', mat};
%! table = {};
%! for t = types
%!   T = t{1};
%!   table(end+1,:) = {['Matrix<' T '>(A)'], @(A) g ('Matrix', T, 'read', A).data, readable, ...
%!                     @(A) double (A(:)), '0', mat, sparse};
%!   table(end+1,:) = {['Matrix<' T '>::readmxArray(A, v, -1)'], @(A) g ('Matrix_read', T, A, -1), ...
%!                     readable, @(A) double (A(:)) - 1, '0', mat, ...
%!                     [sparse; {'logical', 'val==0', mat}]};
%!   table(end+1,:) = {['Matrix<' T '>::getData'], @(A) g ('Matrix_getData', T, A), {classOf.(T)}, ...
%!                     @(A) A + 1, 'MatlabInterface::getClassID(typeid(T))==classID', mat, sparse};
%! end
%! check_class_table (table);

%!test
%! % {label, matrix read, p, q, n, data}
%! cases = {
%!   '3-d double',     g('Matrix', 'double', 'read', reshape(1:24, 2, 3, 4)), 2, 12, 24, (1:24)'
%!   'into an object', g('Matrix', 'int', 'readmxArray', [5 6 7]),          1, 3,  3,  [5; 6; 7]
%!   'logical',        g('Matrix', 'double', 'read', [true false; false true]), 2, 2, 4, [1; 0; 0; 1]
%!   'int truncates',  g('Matrix', 'int', 'read', [2.7 -2.7 0.5]),          1, 3,  3,  [2; -2; 0]
%!   'float',          g('Matrix', 'float', 'read', [0.5 -1.25]),           1, 2,  2,  [0.5; -1.25]
%!   'char',           g('Matrix', 'char', 'read', uint16([65 7])),         1, 2,  2,  [65; 7]
%!   'empty',          g('Matrix', 'double', 'read', zeros(0, 3)),          0, 3,  0,  zeros(0, 1)
%!   'default',        g('Matrix', 'double', 'default'),                    0, 0,  0,  zeros(0, 1)
%!   'zeros',          g('Matrix', 'int', 'zeros', 2, 3),                   2, 3,  6,  zeros(6, 1)
%!   'column',         g('Matrix', 'char', 'column', [1 2 3]),              3, 1,  3,  [1; 2; 3]
%! };
%! for k = 1:rows (cases)
%!   M = cases{k,2};
%!   assert_same ({M.p, M.q, M.n, M.data}, cases(k,3:6), cases{k,1});
%! end

%!test
%! % The static reader adds val in the arithmetic of the element and T.
%! assert_same (g ('Matrix_read', 'int', [2.5 -0.5 0.5], -1), [1; -1; 0], 'int from double');
%! assert_same (g ('Matrix_read', 'float', single ([0.25 1]), 0.5), [0.75; 1.5], 'float');
%! assert_same (g ('Matrix_read', 'int', uint32 ([0 7]), -1), [-1; 6], 'uint32');

%!test
%! % getData is a view: writes through it change the array it was taken from.
%! [B, isView] = g ('Matrix_getData', 'double', [1 2; 3 4]);
%! assert_same ({B, isView}, {[2 3; 4 5], true}, 'double');
%! [B, isView] = g ('Matrix_getData', 'char', int8 ([-1 5]));
%! assert_same ({B, isView}, {int8([0 6]), true}, 'char');

%!test
%! % {label, T, op, matrix (or struct of fields), args, result described}
%! d = @(p, q, data) struct ('p', p, 'q', q, 'n', p*q, 'data', data(:));
%! cases = {
%!   'resize keeps the first elements', 'double', 'resize',    [1 2; 3 4], {3, 2}, d(3, 2, [1 3 2 4 0 0])
%!   'resize shrinks',                  'int',    'resize',    [1 2; 3 4], {1, 2}, d(1, 2, [1 3])
%!   'resize to empty',                 'float',  'resize',    [1 2],      {0, 4}, d(0, 4, zeros(0, 1))
%!   'transpose a row',                 'double', 'transpose', 1:5,        {},     d(5, 1, 1:5)
%!   'transpose a column',              'char',   'transpose', (1:3)',     {},     d(1, 3, 1:3)
%!   'transpose 2 x 3',                 'int',    'transpose', [1 3 5; 2 4 6], {}, d(3, 2, [1 3 5 2 4 6])
%!   'transpose 3 x 2',                 'double', 'transpose', [1 4; 2 5; 3 6], {}, d(2, 3, [1 4 2 5 3 6])
%!   'transpose empty',                 'double', 'transpose', zeros(0, 2), {},    d(2, 0, zeros(0, 1))
%! };
%! for k = 1:rows (cases)
%!   assert_same (g('Matrix_op', cases{k,2:4}, cases{k,5}{:}), cases{k,6}, cases{k,1});
%! end

%!test
%! % The largest element, for every element type.
%! for t = types
%!   assert_same (g ('Matrix_op', t{1}, 'max', [3 7; 7 1]), 7, t{1});
%!   assert_same (g ('Matrix_op', t{1}, 'max', [-3 -1 -2]), -1, [t{1} ' negative']);
%!   assert_mex_error (@() g ('Matrix_op', t{1}, 'max', zeros (2, 0)), 'n>0', mat, t{1});
%! end
%! assert_same (g ('Matrix_op', 'float', 'max', [0.25 0.5]), 0.5, 'float fraction');

%!test
%! % tomxArray() gives a p x q array of T's class.
%! for t = types
%!   T = t{1};
%!   c = classOf.(T);
%!   assert_same (g ('Matrix_op', T, 'tomxArray', [1 4; 2 5; 3 6]), cast ([1 4; 2 5; 3 6], c), T);
%!   assert_same (g ('Matrix_op', T, 'tomxArray', []), cast (zeros (0, 0), c), [T ' empty']);
%!   assert_same (g ('Matrix_op', T, 'tomxArray', zeros (0, 3)), cast (zeros (0, 3), c), [T ' 0 x 3']);
%! end

%!test
%! % tomxArray(class) for every class the host names; conversions truncate.
%! x = [0 2.5; 0.5 3];
%! written = struct ('logical', logical (x), 'double', x, 'int8', int8 ([0 2; 0 3]), ...
%!                   'uint8', uint8 ([0 2; 0 3]), 'int32', int32 ([0 2; 0 3]));
%! for c = hostClasses
%!   f = @() g ('Matrix_op', 'double', 'tomxArray', x, c{1});
%!   if (isfield (written, c{1}))
%!     assert_same (f (), written.(c{1}), c{1});
%!   else
%!     assert_mex_error (f, '0', mat, c{1});
%!   end
%! end
%! assert_same (g ('Matrix_op', 'char', 'tomxArray', [-2 5], 'int32'), int32 ([-2 5]), 'char to int32');
%! assert_mex_error (@() g ('Matrix_op', 'double', 'tomxArray', x, 'function'), 'isArrayClass(c)', cpp);

%!test
%! % The static writers: a column of v + val, 0 x 0 for an empty v.
%! v = [3 1 2.5];
%! w = [2; 0; 1];
%! written = struct ('double', [2; 0; 1.5], 'single', single ([2; 0; 1.5]), 'int8', int8 (w), ...
%!                   'uint8', uint8 (w), 'int32', int32 (w), 'uint32', uint32 (w));
%! for c = hostClasses
%!   f = @() g ('Matrix_tomxArray', 'double', 'vector', v, c{1}, -1);
%!   if (isfield (written, c{1}))
%!     assert_same (f (), written.(c{1}), c{1});
%!     assert_same (g ('Matrix_tomxArray', 'double', 'vector', [], c{1}, 0), cast (zeros (0, 0), c{1}), ...
%!                  [c{1} ' empty']);
%!   elseif (strcmp (c{1}, 'logical'))
%!     assert_mex_error (f, 'val==0', mat, c{1});
%!   else
%!     assert_mex_error (f, '0', mat, c{1});
%!   end
%! end
%! assert_same (g ('Matrix_tomxArray', 'double', 'vector', [0.5 0 -2], 'logical', 0), [true; false; true], 'logical');
%! assert_same (g ('Matrix_tomxArray', 'int', 'vector', [], 'logical', 0), false (0, 1), 'logical empty');
%! assert_same (g ('Matrix_tomxArray', 'char', 'vector', [1 2], 'double', 3), [4; 5], 'char');

%!test
%! for form = {'string', 'char*'}
%!   assert_same (g ('Matrix_tomxArray', 'double', form{1}, 'ab c', 'char'), 'ab c', form{1});
%!   assert_same (g ('Matrix_tomxArray', 'int', form{1}, '', 'char'), '', [form{1} ' empty']);
%!   assert_mex_error (@() g ('Matrix_tomxArray', 'double', form{1}, 'ab', 'double'), '0', mat, form{1});
%! end

%!test
%! % disp shows the matrix as the MATLAB function disp shows its host array.
%! x = [1 2.5; -3 4];
%! assert_same (evalc ("g ('Matrix_op', 'double', 'disp', x)"), evalc ('disp (x)'), 'double');
%! assert_same (evalc ("g ('Matrix_op', 'int', 'disp', x)"), evalc ('disp (int32 (fix (x)))'), 'int');
%! assert_same (evalc ("g ('callFunction', 'disp', 'text')"), evalc ("disp ('text')"), 'callFunction');

%!test
%! % Matrices whose fields disagree (they are public): every operation that
%! % reads data element by element refuses them; tomxArray() finds the array
%! % made from data is not p x q.
%! broken = struct ('p', 2, 'q', 3, 'n', 6, 'data', (1:4)');
%! short = struct ('p', 2, 'q', 2, 'n', 4, 'data', [1; 2]);
%! cases = {
%!   {'transpose', broken},          'int(data.size())==p*q'
%!   {'tomxArray', broken, 'double'}, 'int(data.size())==p*q'
%!   {'tomxArray', broken},          'p*q==n'
%!   {'disp', broken},               'p*q==n'
%!   {'max', short},                 'int(data.size())==n'
%!   {'resize', broken, -1, 2},      'p>=0&&q>=0'
%! };
%! for k = 1:rows (cases)
%!   assert_mex_error (@() g ('Matrix_op', 'double', cases{k,1}{:}), cases{k,2}, mat, cases{k,1}{1});
%! end
%! assert_mex_error (@() g ('Matrix', 'int', 'zeros', 2, -3), 'p>=0&&q>=0', mat, 'Matrix(p, q)');
