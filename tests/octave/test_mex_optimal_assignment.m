%!test
%! % {C, assignment, cost}
%! cases = {
%!   [4 1 3; 2 0 5; 3 2 2],  [2; 1; 3], 5
%!   [1 Inf; Inf 1],          [1; 2],    2
%!   [Inf Inf; 1 2],          [0; 1],    1   % row 1 takes the forbidden column 2 during the search
%!   [-Inf 3; 2 -Inf],        [2; 1],    5   % -Inf forbids its pair like +Inf
%!   [Inf Inf; Inf Inf],      [0; 0],    0
%!   [1 1; 1 1],              [1; 2],    2   % ties: first zero of each row in the initial stars
%!   [5 1 9 2; 7 3 1 8],      [2; 3],    2   % wide: every row assigned, distinct columns
%!   [3 1; 2 4; 5 6],         [2; 1; 0], 3   % tall: one row stays unassigned
%! };
%! for k = 1:rows (cases)
%!   [a, c] = mex_optimal_assignment (cases{k,1});
%!   assert (a, cases{k,2});
%!   assert (c, cases{k,3});
%! end

%!test
%! % a near tie: both assignments cost 2.3172012586146606 as printed, and the
%! % rounding of the steps' own subtractions reaches [1; 2; 3]
%! C = reshape (hex2num ({'3fe0186f18000006', '3fca44a0c4000013', '3ff0f0aa14000001', ...
%!                        '3ff2f139c8000002', '3fec5b2ca9000003', '3ffbd5ac50000003', ...
%!                        '3fd7d404e0000010', '3fb315dc48000034', '3fedb2e780000003', ...
%!                        '3ff42fbf48000002', '3feed837a9000002', '3ffd1431d0000002'}), 3, 4);
%! [a, c] = mex_optimal_assignment (C);
%! assert (a, [1; 2; 3]);
%! assert (c, C(1,1) + C(2,2) + C(3,3));

%!test
%! % empty inputs: an n_rows x 1 column of zeros and cost 0
%! for sz = {[0 0], [0 3], [3 0]}
%!   [a, c] = mex_optimal_assignment (zeros (sz{1}));
%!   assert (size (a), [sz{1}(1) 1]);
%!   assert (all (a == 0));
%!   assert (c, 0);
%! end

%!test
%! % dimensions after the first count as columns; a complex input counts by its real part
%! rand ('state', 3);
%! C = rand (3, 2, 2);
%! assert (mex_optimal_assignment (C), mex_optimal_assignment (reshape (C, 3, 4)));
%! R = [4 1 3; 2 0 5; 3 2 2];
%! [a, c] = mex_optimal_assignment (complex (R, -ones (3)));
%! assert (a, [2; 1; 3]);
%! assert (c, 5);

%!test
%! % one output or none: the assignment only; the input is left as it was
%! C = magic (5);
%! C0 = C;
%! a = mex_optimal_assignment (C);
%! mex_optimal_assignment (C);
%! assert (ans, a);
%! assert (C, C0);
%! [b, c] = mex_optimal_assignment (C);
%! assert (b, a);
%! assert (c, sum (C(sub2ind (size (C), (1:5)', a))));

%!test
%! % agrees with an exhaustive search on small random matrices
%! rand ('state', 11);
%! for trial = 1:50
%!   C = randi (4, 4, 4) - 1;
%!   P = perms (1:4);
%!   best = min (sum (C(sub2ind ([4 4], repmat (1:4, rows (P), 1), P)), 2));
%!   [a, c] = mex_optimal_assignment (C);
%!   assert (sort (a)', 1:4);
%!   assert (c, best);
%! end

%!test
%! % {arguments, message}: every class other than full double is refused before it is read
%! full_double = 'mex_optimal_assignment: Input must be a full double matrix.';
%! cases = {
%!   {},                  'mex_optimal_assignment: One input required.'
%!   {[1 2; 3 -1]},       'mex_optimal_assignment: All matrix elements have to be non-negative.'
%!   {[1 NaN; 3 4]},      'mex_optimal_assignment: Matrix elements must not be NaN.'
%!   {[NaN -1]},          'mex_optimal_assignment: Matrix elements must not be NaN.'
%!   {sparse([1 2; 3 4])}, full_double
%!   {int32([1 2])},      full_double
%!   {single([1 2])},     full_double
%!   {true(2)},           full_double
%!   {'ab'},              full_double
%!   {uint8(1)},          full_double
%!   {{1}},               full_double
%!   {struct('a', 1)},    full_double
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_plain_error (@() mex_optimal_assignment (args{:}), cases{k,2}, sprintf ('case %d', k));
%! end
