% [rows, cols] = mex_linear_to_subs (pq, ind): subscripts in ind's class and shape.

%!function out = two_outputs (v)
%!  % both subscripts into a 3000 x 4000 matrix
%!  [r, c] = mex_linear_to_subs ([3000 4000], v);
%!  out = {r, c};
%!endfunction

%!test
%! % {pq, ind, rows, cols}: expected values in ind's class
%! cases = {
%!   [3 4],        [1 3 4 12],            [1 3 1 3],      [1 1 2 4]
%!   [3 4],        13,                    1,              5        % beyond q: not checked
%!   [2 9],        2.7,                   2,              1        % t = trunc(1.7)
%!   [3 4],        0.5,                   1,              1        % t = trunc(-0.5) = 0
%!   [3 4],        0,                     0,              1        % t = -1
%!   [3 4],        -4,                    -1,             0        % the remainder takes t's sign
%!   [2.9 1],      [3; 4],                [1; 2],         [2; 2]   % p = 2
%!   int32([3 4]), int32([1 3; 4 12]),    int32([1 3; 1 3]), int32([1 1; 2 4])
%!   uint8([3 4]), single([1 2.5 12]),    single([1 2 3]),   single([1 1 4])
%!   true(1, 2),   [1 2 3],               [1 1 1],        [1 2 3]  % logical pq: p = 1
%!   [3 4],        int32([]),             int32([]),      int32([])
%!   [3 4],        zeros(0, 3),           zeros(0, 3),    zeros(0, 3)
%!   [3; 4],       reshape(1:12, 2, 3, 2), reshape(mod(0:11, 3) + 1, 2, 3, 2), reshape(fix((0:11)/3) + 1, 2, 3, 2)
%! };
%! for k = 1:rows (cases)
%!   [pq, ind, r, c] = cases{k,:};
%!   [rows_, cols_] = mex_linear_to_subs (pq, ind);
%!   assert_same (rows_, r, sprintf ('rows, case %d', k));
%!   assert_same (cols_, c, sprintf ('cols, case %d', k));
%! end

%!test
%! % agrees with ind2sub inside the matrix, in every index class
%! rand ('state', 4);
%! ind = randi (35, 5, 7);
%! [r, c] = ind2sub ([5 7], ind);
%! for cls = {'double', 'single', 'int32'}
%!   [rows_, cols_] = mex_linear_to_subs ([5 7], cast (ind, cls{1}));
%!   assert_same (rows_, cast (r, cls{1}), cls{1});
%!   assert_same (cols_, cast (c, cls{1}), cls{1});
%! end

%!test
%! % one output: the rows alone; the inputs are left as they were
%! ind = [5 6 7];
%! r = mex_linear_to_subs ([2 4], ind);
%! assert (r, [1 2 1]);
%! mex_linear_to_subs ([2 4], ind);
%! assert (ans, r);
%! assert (ind, [5 6 7]);

%!test
%! % complex indices: only the real parts are read
%! [r, c] = mex_linear_to_subs ([3 4], [4+2i 12-1i]);
%! assert (isreal (r) && isreal (c));
%! assert ([r; c], [1 3; 2 4]);

%!test
%! % {arguments, condition, file}: refused before any element is read or converted
%! here = 'indexing/mex_linear_to_subs.cpp';
%! matrix = 'include/Matrix.h';
%! cases = {
%!   {},                                  'nrhs>=N_IN',              here
%!   {[3 4]},                             'nrhs>=N_IN',              here
%!   {[3 4 5], uint8(1)},                 '0',                       here      % ind's class first
%!   {[3 4], true},                       '0',                       here
%!   {[3 4], int8(1)},                    '0',                       here
%!   {[3 4], {1}},                        '0',                       here
%!   {[3 4 5], 1},                        'pq.n==2',                 here
%!   {3, 1},                              'pq.n==2',                 here
%!   {sparse([3 4]), 1},                  '!mxIsSparse(A)',          matrix
%!   {int8([3 4]), 1},                    '0',                       matrix
%!   {'ab', 1},                           '0',                       matrix
%!   {@sin, 1},                           '0',                       matrix    % its data would end the session
%!   {[3 4], sparse(1)},                  '!mxIsSparse(A)',          matrix
%!   {[0 4], 1},                          'p>=1',                    here      % divides by p
%!   {[0.9 4], 1},                        'p>=1',                    here
%!   {[-3 4], 1},                         'p>=1',                    here
%!   {[NaN 4], 1},                        'fitsInt(pq.data[0])',     here
%!   {[Inf 4], 1},                        'fitsInt(pq.data[0])',     here
%!   {[2^31 4], 1},                       'fitsInt(pq.data[0])',     here
%!   {uint32([2^31 4]), 1},               'fitsInt(pq.data[0])',     here
%!   {[3 4], [1 NaN]},                    'converted==n',            here
%!   {[3 4], [1 Inf]},                    'converted==n',            here
%!   {[3 4], -Inf},                       'converted==n',            here
%!   {[3 4], 2^31 + 1},                   'converted==n',            here      % t = 2^31
%!   {[3 4], -2^31},                      'converted==n',            here      % t below -2^31
%!   {[1 4], 2^31},                       'converted==n',            here      % t/p + 1 = 2^31
%!   {[1 4], single(2^31)},               'converted==n',            here
%!   {[3 4], single(NaN)},                'converted==n',            here
%!   {[3 4], int32(-2^31)},               'converted==n',            here      % v - 1 overflows
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_linear_to_subs (args{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end

%!test
%! % the largest indices that convert
%! [r, c] = mex_linear_to_subs ([1 1], [2^31 - 1, -2^31 + 1]);
%! assert ([r; c], [1 1; 2^31 - 1, -2^31 + 1]);
%! [r, c] = mex_linear_to_subs ([2 1], 2^31);
%! assert ([r c], [2 2^30]);
%! [r, c] = mex_linear_to_subs (int32([1 1]), int32([intmax('int32') intmin('int32') + 1]));
%! assert ([r; c], int32([1 1; intmax('int32') intmin('int32') + 1]));

%!test
%! % split over threads: the same subscripts for every thread count and index
%! % class, on an index array large enough to be split (a count that no
%! % thread count divides); an index that does not convert raises the same
%! % error wherever it falls, also with more than one of them
%! rand ('state', 23);
%! ind = reshape (randi (3000 * 4000, 4000037, 1) - 100, 1, 4000037);
%! for cls = {'double', 'single', 'int32'}
%!   v = cast (ind, cls{1});
%!   assert_thread_independent (@() two_outputs (v), cls{1});
%! end
%! for bad = {4000037, [2000000 3999000], [17 2500000]}
%!   v = ind;
%!   v(bad{1}) = NaN;
%!   assert_thread_independent (@() two_outputs (v), sprintf ('NaN at %d', bad{1}(1)), true);
%!   assert_mex_error (@() two_outputs (v), 'converted==n', 'indexing/mex_linear_to_subs.cpp', 'NaN');
%! end
