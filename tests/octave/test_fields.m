%!shared g, h, cpp, s
%! g = @mex_test_gateway;
%! % the same library built with the older field lookup
%! h = @mex_test_gateway_host_fields;
%! cpp = 'include/mex_util.cpp';
%! s = struct ('alpha', {10, 20}, 'Beta', {'x', 'y'});

%!test
%! assert_same (g ('getFieldNames', s), {'alpha'; 'Beta'}, 'struct array');
%! assert_same (g ('getFieldNames', struct ()), cell (0, 1), 'no fields');
%! assert_same (g ('getFieldNames', {1}), cell (0, 1), 'cell');
%! assert_same (g ('getFieldNames', 5), cell (0, 1), 'double');

%!test
%! % {A, name, exists}: whole names, case included; never on a non-struct.
%! cases = {
%!   s,         'alpha',  true
%!   s,         'Beta',   true
%!   s,         'Alpha',  false
%!   s,         'alp',    false
%!   s,         'alphaa', false
%!   s,         '',       false
%!   struct(),  'alpha',  false
%!   5,         'alpha',  false
%!   {s},       'alpha',  false
%! };
%! for k = 1:rows (cases)
%!   for op = {'isField', 'isField2'}
%!     assert_same (g(op{1}, cases{k,1:2}), cases{k,3}, sprintf ('%s case %d', op{1}, k));
%!   end
%! end

%!test
%! % Both lookup forms find the same value of any element.
%! for f = {g, h}
%!   assert_same (f{1} ('getFieldByName', s, 1, 'alpha'), 20, 'element 1');
%!   assert_same (f{1} ('getFieldByName', s, 'Beta'), 'x', 'element 0');
%! end
%! assert_same (g ('getFieldByName2', s, 'Beta'), 'x', 'getFieldByName2');
%! % An unset field is handed on as the host holds it.
%! [v, isNull] = g ('getFieldByName', struct ('a', '<unset>'), 0, 'a');
%! assert_same ({v, isNull}, {[], true}, 'unset');

%!test
%! % {call(gateway), condition of the library's form, of the older form}
%! element = '0<=i&&size_t(i)<mxGetNumberOfElements(A)';
%! cases = {
%!   @(f) f('getFieldByName', 5, 0, 'alpha'),         'mxIsStruct(A)&&isField(A,fname)', 'mxIsStruct(A)&&isField2(A,fname2)'
%!   @(f) f('getFieldByName', s, 0, 'gamma'),         'mxIsStruct(A)&&isField(A,fname)', 'mxIsStruct(A)&&isField2(A,fname2)'
%!   @(f) f('getFieldByName', s, 'BETA'),             'mxIsStruct(A)&&isField(A,fname)', 'mxIsStruct(A)&&isField2(A,fname2)'
%!   @(f) f('setFieldByName', 5, 0, 'alpha', 1),      'isField(A,fname)',                'isField2(A,fname2)'
%!   @(f) f('setFieldByName', s, 0, 'alp', 1),        'isField(A,fname)',                'isField2(A,fname2)'
%!   @(f) f('getFieldByName', s, 2, 'alpha'),         element,                           element
%!   @(f) f('getFieldByName', s, -1, 'alpha'),        element,                           element
%!   @(f) f('getFieldByName', struct('a', {}), 'a'), element,                           element
%!   @(f) f('setFieldByName', s, 2, 'alpha', 1),      element,                           element
%!   @(f) f('getFieldByName2', s, 'gamma'),           'field>=0',                        'field>=0'
%!   @(f) f('getFieldByName2', struct('a', {}), 'a'), element,                           element
%! };
%! for k = 1:rows (cases)
%!   assert_mex_error (@() cases{k,1} (g), cases{k,2}, cpp, sprintf ('case %d', k));
%!   assert_mex_error (@() cases{k,1} (h), cases{k,3}, cpp, sprintf ('older form, case %d', k));
%! end

%!test
%! % setFieldByName changes only the element and field named.
%! for f = {g, h}
%!   t = f{1} ('setFieldByName', s, 1, 'alpha', 'new');
%!   assert_same ({t.alpha}, {10, 'new'}, 'alpha');
%!   assert_same ({t.Beta}, {'x', 'y'}, 'Beta');
%! end

%!test
%! t = g ('createStructArray', 3, {'b', 'a'});
%! assert_same (size (t), [3 1], 'size');
%! assert_same (fieldnames (t), {'b'; 'a'}, 'field order');
%! assert (all (cellfun (@isempty, struct2cell (t)(:))));
%! t = g ('createStructArray', 2);
%! assert (isstruct (t) && isequal (size (t), [2 1]) && isempty (fieldnames (t)));

%!test
%! % {type, A, element, name, offset, value read}
%! r = struct ('v', {2.9, [1 2 3]}, 'w', {-0.5, int32([4 5])}, 'b', {logical([1 0]), 'abc'});
%! cases = {
%!   'double',         r, 0, 'v', 1,   3.9
%!   'double',         r, 1, 'w', 0,   4
%!   'double',         r, 1, 'v', 0.5, 1.5
%!   'int',            r, 0, 'v', -1,  1
%!   'int',            r, 0, 'w', -1,  -1
%!   'int',            r, 1, 'w', 0,   4
%!   'vector<double>', r, 1, 'v', -1,  [0; 1; 2]
%!   'vector<double>', r, 1, 'w', 0.5, [4.5; 5.5]
%!   'vector<int>',    r, 1, 'v', -1,  [0; 1; 2]
%!   'vector<int>',    r, 0, 'v', 0,   2
%!   'vector<bool>',   r, 0, 'b', [],  [1; 0]
%!   'string',         r, 1, 'b', [],  'abc'
%! };
%! for k = 1:rows (cases)
%!   args = cases(k,1:5);
%!   if (isempty (args{5}))
%!     args(5) = [];
%!   end
%!   assert_same (g('mxArrayStruct2array', args{:}), cases{k,6}, sprintf ('%s case %d', cases{k,1}, k));
%! end

%!test
%! % Every typed reader: a missing field, an unset field, and a value of a
%! % class it does not read.
%! r = struct ('v', single (1), 'u', '<unset>');
%! missing = 'mxIsStruct(A)&&isField(A,fname)';
%! % {type, offset ({} for none), failure on a single value (none for scalars)}
%! cases = {
%!   'double',         {0},  'none'
%!   'int',            {0},  'none'
%!   'vector<double>', {0},  []
%!   'vector<int>',    {-1}, '0'
%!   'vector<bool>',   {},   'mxIsLogical(A)'
%!   'string',         {},   'mxGetClassID(A)==mxCHAR_CLASS'
%! };
%! for k = 1:rows (cases)
%!   [type, offset, onSingle] = cases{k,:};
%!   read = @(name) g ('mxArrayStruct2array', type, r, 0, name, offset{:});
%!   assert_mex_error (@() read ('V'), missing, cpp, [type ' missing']);
%!   assert_mex_error (@() read ('u'), 'value!=nullptr', cpp, [type ' unset']);
%!   if (! strcmp (onSingle, 'none'))
%!     assert_mex_error (@() read ('v'), onSingle, cpp, [type ' single']);
%!   end
%! end

%!test
%! % {isValid_single, A ({} row: not given), texts}, in both forms
%! cases = {
%!   true,  {{'ab', 'c'; 'd', ''}}, {'ab'; 'd'; 'c'; ''}
%!   false, {{'ab', 'c'; 'd', ''}}, {'ab'; 'd'; 'c'; ''}
%!   true,  {cell(0, 3)},           cell(0, 1)
%!   true,  {['ab'; 'cd']},         {'acbd'}
%!   true,  {},                     cell(0, 1)
%! };
%! for form = {'string', 'char*'}
%!   for k = 1:rows (cases)
%!     got = g ('compute_cell_strings', form{1}, cases{k,1}, cases{k,2}{:});
%!     assert_same (got, cases{k,3}, sprintf ('%s case %d', form{1}, k));
%!   end
%! end

%!test
%! cases = {
%!   true,  {{'a', 5}},         'mxGetClassID(As)==mxCHAR_CLASS'
%!   true,  {{'a'; '<unset>'}}, '0'
%!   false, {'abc'},            'isValid_single'
%!   false, {},                 'isValid_single'
%!   true,  {5},                'mxGetClassID(A)==mxCHAR_CLASS'
%! };
%! for form = {'string', 'char*'}
%!   for k = 1:rows (cases)
%!     assert_mex_error (@() g ('compute_cell_strings', form{1}, cases{k,1}, cases{k,2}{:}), ...
%!                       cases{k,3}, cpp, sprintf ('%s case %d', form{1}, k));
%!   end
%! end
