%!shared g, cpp, hdr, none
%! g = @mex_test_gateway;
%! cpp = 'include/mex_util.cpp';
%! hdr = 'include/mex_util.h';
%! none = cell (0, 3);

%!test
%! % {op, A, sizes reported}
%! cases = {
%!   'getSize3',  zeros(4, 5),         1
%!   'getSize3',  zeros(4, 5, 6),      6
%!   'getSize3',  zeros(4, 5, 6, 7),   6
%!   'mxGetM2',   zeros(4, 5, 6),      4
%!   'mxGetN2',   zeros(4, 5, 6),      30
%!   'getSizes2', zeros(4, 5, 6),      [4 30]
%!   'getSizes3', zeros(4, 5),         [4 5 1]
%!   'getSizes3', zeros(4, 5, 6),      [4 5 6]
%!   'getSizes4', int8(zeros(0, 3)),  [0 3 1 1]
%!   'getSizes4', zeros(4, 5, 6),      [4 5 6 1]
%!   'getSizes4', zeros(4, 5, 6, 7),   [4 5 6 7]
%! };
%! for k = 1:rows (cases)
%!   assert_same (g ('shape', cases{k,1}, cases{k,2}), cases{k,3}, sprintf ('%s case %d', cases{k,1}, k));
%! end
%! assert_mex_error (@() g ('shape', 'getSizes3', zeros (2, 2, 2, 2)), 'mxGetNumberOfDimensions(A)<=3', cpp);
%! assert_mex_error (@() g ('shape', 'getSizes4', zeros (2, 2, 2, 2, 2)), 'mxGetNumberOfDimensions(A)<=4', cpp);

%!test
%! % Reshapes keep the column-major order of any class; the counts must agree.
%! assert_same (g ('setDimensions', (1:6)', [2 3]), reshape (1:6, 2, 3), '2 sizes');
%! assert_same (g ('setDimensions', int32 (1:12), [2 3 2]), int32 (reshape (1:12, 2, 3, 2)), '3 sizes');
%! assert_same (g ('copyDims', zeros (2, 3, 2), uint8 (1:12)), uint8 (reshape (1:12, 2, 3, 2)), 'copyDims');
%! assert_mex_error (@() g ('setDimensions', 1:5, [2 3]), 'mxGetNumberOfElements(A)==m*n', cpp);
%! assert_mex_error (@() g ('setDimensions', 1:6, [1 2 4]), 'mxGetNumberOfElements(A)==m*n*k', cpp);
%! assert_mex_error (@() g ('copyDims', zeros (2, 3), 1:5), ...
%!                   'mxGetNumberOfElements(A)==mxGetNumberOfElements(B)', cpp);

%!test
%! % Every reader on every class: the elements read in column-major order, or
%! % the failure. A sparse array whose class a reader takes is refused, as it
%! % holds fewer values than its element count.
%! sparseDouble = {'sparse', '!mxIsSparse(A)', hdr};
%! table = {
%!   'vector<double>-1', @(A) g('mxArray2array', 'double', A, -1), {'double', 'int32'}, ...
%!       @(A) double(A(:)) - 1, [], cpp, sparseDouble
%!   'vector<int>-1', @(A) g('mxArray2array', 'int', A, -1), {'double', 'int32'}, ...
%!       @(A) double(A(:)) - 1, '0', cpp, sparseDouble
%!   'vector<int>', @(A) g('mxArray2array', 'int', A), {'int32'}, ...
%!       @(A) double(A(:)), 'mxGetClassID(A)==mxINT32_CLASS', cpp, none
%!   'vector<unsigned char>', @(A) g('mxArray2array', 'uchar', A), {'uint8'}, ...
%!       @(A) double(A(:)), 'mxGetClassID(A)==mxUINT8_CLASS', cpp, none
%!   'vector<char>', @(A) g('mxArray2array', 'char', A), {'int8'}, ...
%!       @(A) double(A(:)), 'mxGetClassID(A)==mxINT8_CLASS', cpp, none
%!   'vector<bool>', @(A) g('mxArray2array', 'bool', A), {'logical'}, ...
%!       @(A) double(A(:)), 'mxIsLogical(A)', cpp, {'sparse logical', '!mxIsSparse(A)', hdr}
%!   'string', @(A) g('mxArray2array', 'string', A), {'char'}, ...
%!       @(A) A(:)', 'mxGetClassID(A)==mxCHAR_CLASS', cpp, none
%!   'readInt32', @(A) g('readInt32', A), {'double', 'int32'}, ...
%!       @(A) double(A(:)), '0', cpp, {'sparse', '!mxIsSparse(A)', cpp}
%!   'copyArray', @(A) g('copyArray', 'array', A), {'double'}, ...
%!       @(A) A(:), 'mxIsDouble(A)&&!mxIsSparse(A)', cpp, none
%! };
%! check_class_table (table);

%!test
%! % {label, call, expected}: conversions, offsets, empty and N-d inputs; the
%! % readers start from a vector that already holds three values.
%! cases = {
%!   'int truncates after the offset', @() g('mxArray2array', 'int', [2.7; -0.5; 0.5; -2.7], -1), [1; -1; 0; -3]
%!   'int truncates toward zero',      @() g('mxArray2array', 'int', [-0.5; 2.9], 0),           [0; 2]
%!   'int32 plus an int offset',       @() g('mxArray2array', 'int', int32([1 3 2]), -1),      [0; 2; 1]
%!   'double plus a fraction',         @() g('mxArray2array', 'double', int32([1; 2]), 0.5),  [1.5; 2.5]
%!   'empty double',                   @() g('mxArray2array', 'double', zeros(0, 3), 0),      zeros(0, 1)
%!   'empty double to int',            @() g('mxArray2array', 'int', [], -1),                  zeros(0, 1)
%!   '3-d array',                      @() g('mxArray2array', 'int', int32(ones(2, 2, 2))),  ones(8, 1)
%!   'empty char',                     @() g('mxArray2array', 'string', ''),                   ''
%!   'char of no rows',                @() g('mxArray2array', 'string', char(zeros(0, 3))),  ''
%!   'readInt32 truncates',            @() g('readInt32', [2.7 -2.7; 0.5 7]),                  [2; 0; -2; 7]
%! };
%! for k = 1:rows (cases)
%!   assert_same (cases{k,2} (), cases{k,3}, cases{k,1});
%! end

%!test
%! % An empty array of a wrong class still fails.
%! cases = {
%!   @() g('mxArray2array', 'double', single([]), 0), [], cpp
%!   @() g('mxArray2array', 'int', uint8([]), -1),    '0', cpp
%!   @() g('mxArray2array', 'int', []),                'mxGetClassID(A)==mxINT32_CLASS', cpp
%!   @() g('mxArray2array', 'uchar', int8([])),       'mxGetClassID(A)==mxUINT8_CLASS', cpp
%!   @() g('mxArray2array', 'char', uint8([])),       'mxGetClassID(A)==mxINT8_CLASS', cpp
%!   @() g('mxArray2array', 'bool', []),               'mxIsLogical(A)', cpp
%!   @() g('readInt32', single([])),                  '0', cpp
%! };
%! for k = 1:rows (cases)
%!   assert_mex_error (cases{k,:}, sprintf ('case %d', k));
%! end

%!test
%! % readInt32 hands out an int32 array's own data, a double array's values in
%! % a new buffer, and no buffer for an empty double array.
%! [v, alias, isNull] = g ('readInt32', int32 ([5 -6]));
%! assert_same ({v, alias, isNull}, {[5; -6], true, false}, 'int32');
%! [v, alias, isNull] = g ('readInt32', [5 -6]);
%! assert_same ({v, alias, isNull}, {[5; -6], false, false}, 'double');
%! [~, ~, isNull] = g ('readInt32', zeros (0, 2));
%! assert (isNull);

%!test
%! assert_same (g ('copyArray', 'array', [1 2; 3 4]), [1; 3; 2; 4], 'array');
%! assert_same (g ('copyArray', 'buffer', [5 6 7]), [5; 6; 7], 'buffer');
%! assert_same (g ('copyArray', 'into', [5 6]), [5; 6; -1], 'into: only n values');

%!test
%! % {label, made, expected}: each writer gives a real array of its class.
%! cases = {
%!   'vector<double>',      g('array2mxArray', 'vector<double>', [1.5 2 3]),      [1.5; 2; 3]
%!   'empty vector<double>', g('array2mxArray', 'vector<double>', []),           zeros(0, 1)
%!   'vector<int>',         g('array2mxArray', 'vector<int>', [1 -2]),           int32([1; -2])
%!   'vector<unsigned char>', g('array2mxArray', 'vector<uchar>', [1 255]),      uint8([1; 255])
%!   'vector<char>',        g('array2mxArray', 'vector<char>', [-3 100]),        int8([-3; 100])
%!   'vector<bool>',        g('array2mxArray', 'vector<bool>', [0 2 -1]),        [false; true; true]
%!   'vector<int> double',  g('array2mxArray', 'vector<int>+class', [1 2], 'double', 1), [2; 3]
%!   'vector<int> int32',   g('array2mxArray', 'vector<int>+class', [1 2], 'int32', -1), int32([0; 1])
%!   'double*',             g('array2mxArray', 'double*', 1:6, 2, 3),            reshape(1:6, 2, 3)
%!   'bool*',               g('array2mxArray', 'bool*', [1 0 1 1], 2, 2),        logical([1 1; 0 1])
%!   'int*',                g('array2mxArray', 'int*', 1:6, 3, 2),               int32(reshape(1:6, 3, 2))
%!   'int* double',         g('array2mxArray', 'int*+class', 1:4, 1, 4, 'double'), 1:4
%!   'double* 3-d',         g('array2mxArray', 'double*+3d', 1:8, 2, 2, 2, 'double'), reshape(1:8, 2, 2, 2)
%!   'createMxArrayInt',    g('create', 'createMxArrayInt', 2, 3),               int32(zeros(2, 3))
%!   'createMxArrayInt 3-d', g('create', 'createMxArrayInt', 2, 3, 4),           int32(zeros(2, 3, 4))
%!   'fill_out_full',       g('create', 'fill_out_full', 1:6, 2, 3),             reshape(1:6, 2, 3)
%!   'fill_out_full_int',   g('create', 'fill_out_full_int', [1.9 -2], 2, 1),    [1; -2]
%! };
%! for k = 1:rows (cases)
%!   assert_same (cases{k,2}, cases{k,3}, cases{k,1});
%! end

%!test
%! % Writers that take a class: every class the host names. Those a writer
%! % does not fill raise "0"; no array can be made of the unknown, void or
%! % function class.
%! classes = {'logical', 'char', 'double', 'single', 'int8', 'uint8', 'int16', 'uint16', ...
%!            'int32', 'uint32', 'int64', 'uint64', 'cell', 'struct'};
%! for k = 1:numel (classes)
%!   c = classes{k};
%!   made = g ('create', 'create_mxArray', 2, 3, c);
%!   assert (strcmp (class (made), c) && isequal (size (made), [2 3]), c);
%!   if (! any (strcmp (c, {'cell', 'struct'})))
%!     assert (all (made(:) == 0), c);
%!   end
%!   writers = {
%!     @() g('array2mxArray', 'vector<int>+class', [1 2], c, 0), {'double', 'int32'}
%!     @() g('array2mxArray', 'int*+class', 1:4, 2, 2, c),      {'double'}
%!     @() g('array2mxArray', 'double*+3d', 1:8, 2, 2, 2, c),   {'double'}
%!   };
%!   for w = 1:rows(writers)
%!     if(! any(strcmp(c, writers{w,2})))
%!       assert_mex_error(writers{w,1}, '0', cpp, sprintf('writer %d on %s', w, c));
%!     end
%!   end
%! end
%! for c = {'unknown', 'void', 'function'}
%!   assert_mex_error(@() g('create', 'create_mxArray', 1, 1, c{1}), 'isArrayClass(c)', cpp, c{1});
%!   assert_mex_error(@() g('array2mxArray', 'int*+class', 1, 1, 1, c{1}), 'isArrayClass(c)', cpp, c{1});
%! end

%!test
%! % [values, isNull] of the host buffers; none is made for n = 0.
%! cases = {
%!   'double', 3, 2.5, [2.5; 2.5; 2.5], false
%!   'int',    2, -4,  [-4; -4],        false
%!   'bool',   2, 1,   [1; 1],          false
%!   'double', 0, 1,   zeros(0, 1),     true
%!   'int',    0, 1,   zeros(0, 1),     true
%!   'bool',   0, 1,   zeros(0, 1),     true
%! };
%! for k = 1:rows(cases)
%!   [v, isNull] = g('createArray', cases{k,1:3});
%!   assert_same({v, isNull}, cases(k,4:5), sprintf('createArray %s n=%d', cases{k,1:2}));
%! end

%!test
%! for form = {'buffer', 'vector'}
%!   assert_same(g('deal_output', form{1}, 1, 'two', {3}), {1, 'two', {3}}, form{1});
%!   assert_same(g('deal_output', form{1}), cell(1, 0), [form{1} ' of none']);
%! end

%!test
%! % A sparse array too large for memory as dense elements is refused, not
%! % read: the readers size no vector for sparse storage.
%! huge = sparse (2^62, 1);
%! assert_mex_error (@() g('mxArray2array', 'double', huge, 0), '!mxIsSparse(A)', hdr);
%! assert_mex_error (@() g('mxArray2array', 'int', huge, -1), '!mxIsSparse(A)', hdr);
%! assert_mex_error (@() g('mxArray2array', 'bool', huge != 0), '!mxIsSparse(A)', hdr);
%! assert_mex_error (@() g('mxArray2array', 'int', huge), 'mxGetClassID(A)==mxINT32_CLASS', cpp);
