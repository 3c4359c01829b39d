% p = mex_next_selected (flags, order, s): the first p >= s with flags(order(p)) set.

%!test
%! % {flags, order, s, p}
%! f = logical ([0 1 0 1]);
%! up = int32 (1:4);
%! cases = {
%!   f,                 up,                   1,    2
%!   f,                 up,                   3,    4
%!   f,                 up,                   2,    2    % a set start is returned unchanged
%!   f,                 int32([4 3 2 1]),     1,    1    % flags(4) is set
%!   f,                 int32([4 3 2 1]),     2,    3
%!   f,                 up,                   2.9,  2    % s truncated toward zero
%!   f,                 int32([1; 3; 2]),     1,    3    % any shape
%!   int8([0 -1 0]),    int32([1 2 3]),       1,    2    % any non-zero byte is set
%!   uint8([0 0 7]),    int32([1 2 3]),       1,    3
%!   reshape(f, 2, 2),  up,                   1,    2
%!   f,                 int32([0 5 -1 4 9]),  4,    4    % values before s are not read
%!   f,                 int32([2 0 99]),      1,    1    % nor values after the hit
%!   f,                 up,                   int8(3), 4
%! };
%! for k = 1:rows (cases)
%!   [flags, order, s, p] = cases{k,:};
%!   assert_same (mex_next_selected (flags, order, s), p, sprintf ('case %d', k));
%! end

%!test
%! % agrees with a find-based scan on random flags and orders
%! rand ('state', 6);
%! for trial = 1:60
%!   n = randi (12);
%!   flags = rand (1, n) < 0.3;
%!   order = int32 (randi (n, 1, randi (15)));
%!   s = randi (numel (order));
%!   hit = find (flags(order(s:end)), 1);
%!   if (! isempty (hit))
%!     assert (mex_next_selected (flags, order, s), s - 1 + hit);
%!   end
%! end

%!test
%! % {arguments, condition}: refused before the scan reads past order or flags
%! here = 'indexing/mex_next_selected.cpp';
%! f = logical ([0 1 0 1]);
%! up = int32 (1:4);
%! flag_class = '!mxIsSparse(flags)&&(mxIsLogical(flags)||mxIsInt8(flags)||mxIsUint8(flags))';
%! cases = {
%!   {},                             'nrhs>=N_IN'
%!   {f, up},                        'nrhs>=N_IN'
%!   {f, up, NaN},                   'fitsInt(s)'
%!   {f, up, Inf},                   'fitsInt(s)'
%!   {f, up, 2^31},                  'fitsInt(s)'
%!   {f, up, -2^31 - 1},             'fitsInt(s)'
%!   {f, up, 0},                     'start>=1'
%!   {f, up, 0.9},                   'start>=1'
%!   {f, up, -3},                    'start>=1'
%!   {double(f), up, 1},             flag_class
%!   {int16(f), up, 1},              flag_class
%!   {'abcd', up, 1},                flag_class
%!   {sparse(f), up, 1},             flag_class
%!   {f, 1:4, 1},                    'mxIsInt32(order)'
%!   {f, uint32(1:4), 1},            'mxIsInt32(order)'
%!   {f, int32([1 3]), 1},           'hit<nOrder'      % no set flag to the end of order
%!   {f, up, 5},                     'hit<nOrder'      % s past the end
%!   {f, int32([]), 1},              'hit<nOrder'
%!   {false(1, 0), int32([]), 1},    'hit<nOrder'
%!   {f, int32([1 0 2]), 1},         'selectsFlag(o[hit],nFlags)'
%!   {f, int32([1 5 2]), 1},         'selectsFlag(o[hit],nFlags)'
%!   {f, int32([3 -2^31 2]), 2},     'selectsFlag(o[hit],nFlags)'
%!   {false(1, 0), int32(1), 1},     'selectsFlag(o[hit],nFlags)'
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_next_selected (args{:}), cases{k,2}, here, sprintf ('case %d', k));
%! end
