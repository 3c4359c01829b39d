% [groups, counts] = mex_group_members (labels) or (labels, K): positions grouped by label.

%!test
%! % {labels, K ([] when not given), groups, counts}
%! e = zeros (0, 1);
%! cases = {
%!   [2 1 2 0 3],          [],   {2; [1; 3]; 5},           [1; 2; 1]
%!   [2 1 2 0 3],          5,    {2; [1; 3]; 5; e; e},     [1; 2; 1; 0; 0]
%!   [1 2; 2 1],           [],   {[1; 4]; [2; 3]},         [2; 2]      % column-major positions
%!   [2 1 2 0 2],          2.9,  {2; [1; 3; 5]},           [1; 3]      % K truncated toward zero
%!   [0 0 0],              [],   cell(0, 1),               e
%!   [],                   0,    cell(0, 1),               e
%!   [-1 2 -5 2],          3,    {e; [2; 4]; e},           [0; 2; 0]   % negative labels: no group
%!   [1.9 0.5 -0.5 2.1],   [],   {1; 4},                   [1; 1]      % truncated toward zero
%!   reshape([1 2 1 2 1 2 1 2], 2, 2, 2), [], {[1; 3; 5; 7]; [2; 4; 6; 8]}, [4; 4]
%!   true(1, 3),           [],   {[1; 2; 3]},              3
%!   int32([3 1 3]),       [],   {2; e; [1; 3]},           [1; 0; 2]
%!   uint32([1 1]),        int8(1), {[1; 2]},              2
%!   single([2 2]),        [],   {e; [1; 2]},              [0; 2]
%! };
%! for k = 1:rows (cases)
%!   [labels, K, g, n] = cases{k,:};
%!   if (isempty (K))
%!     [groups, counts] = mex_group_members (labels);
%!   else
%!     [groups, counts] = mex_group_members (labels, K);
%!   end
%!   assert_same (groups, g, sprintf ('groups, case %d', k));
%!   assert_same (counts, n, sprintf ('counts, case %d', k));
%! end

%!test
%! % agrees with a sort on random labels with few distinct values
%! rand ('state', 9);
%! for trial = 1:40
%!   n = randi (30);
%!   K = randi (6);
%!   labels = randi ([-2 K], 1, n);
%!   [groups, counts] = mex_group_members (labels, K);
%!   for k = 1:K
%!     assert (groups{k}, find (labels == k)(:));
%!   end
%!   assert (counts, accumarray (labels(labels > 0)(:), 1, [K 1]));
%! end

%!test
%! % one output: the groups alone; the input is left as it was
%! labels = [2 1 2];
%! g = mex_group_members (labels);
%! assert (g, {2; [1; 3]});
%! mex_group_members (labels);
%! assert (ans, g);
%! assert (labels, [2 1 2]);

%!test
%! % the int range's ends: the largest label and position fit
%! [g, n] = mex_group_members ([-2^31 + 1, 1], 1);
%! assert (g, {2});
%! [g, n] = mex_group_members (int32([intmin('int32') + 1, 1]));
%! assert (n, 1);

%!test
%! % {arguments, condition, file}: refused before any label is converted or counted
%! here = 'indexing/mex_group_members.cpp';
%! matrix = 'include/Matrix.h';
%! cases = {
%!   {},                        'nrhs>=1',                       here
%!   {sparse([1 2])},           '!mxIsSparse(A)',                matrix
%!   {int8([1 2])},             '0',                             matrix
%!   {'ab'},                    '0',                             matrix
%!   {{1}},                     '0',                             matrix
%!   {@sin},                    '0',                             matrix   % its data would end the session
%!   {[]},                      'n>0',                           matrix
%!   {zeros(0, 3)},             'n>0',                           matrix
%!   {[-1 -2]},                 'k>=0',                          here
%!   {[1 2], -1},               'k>=0',                          here
%!   {[1 2], -0.5 - 1},         'k>=0',                          here
%!   {[1 2 3], 2},              'labels.n==0||labels.max()<=k',  here     % written past the counts
%!   {[1 2], 0},                'labels.n==0||labels.max()<=k',  here
%!   {[1 2], NaN},              'fitsInt(kValue)',               here
%!   {[1 2], Inf},              'fitsInt(kValue)',               here
%!   {[1 2], 2^31},             'fitsInt(kValue)',               here
%!   {[1 NaN]},                 'labelsFitInt(L)',               here     % wraps around when shifted
%!   {[1 NaN], 3},              'labelsFitInt(L)',               here
%!   {[1 Inf]},                 'labelsFitInt(L)',               here
%!   {[1 -Inf], 3},             'labelsFitInt(L)',               here
%!   {[1 2^31]},                'labelsFitInt(L)',               here
%!   {[1 -2^31], 3},            'labelsFitInt(L)',               here     % label - 1 overflows
%!   {single([1 NaN])},         'labelsFitInt(L)',               here
%!   {int32([1 -2^31]), 3},     'labelsFitInt(L)',               here
%!   {uint32([1 2^31])},        'labelsFitInt(L)',               here
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_group_members (args{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end
