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
%! };
%! for k = 1:rows (cases)
%!   [a, c] = mex_optimal_assignment (cases{k,1});
%!   assert (a, cases{k,2});
%!   assert (c, cases{k,3});
%! end

%!test
%! % tall: one row stays unassigned, the others take distinct columns
%! [a, c] = mex_optimal_assignment ([3 1; 2 4; 5 6]);
%! assert (a, [2; 1; 0]);
%! assert (c, 3);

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
%! for trial = 1:50
%!   C = randi (4, 4, 4) - 1;
%!   P = perms (1:4);
%!   best = min (sum (C(sub2ind ([4 4], repmat (1:4, rows (P), 1), P)), 2));
%!   [a, c] = mex_optimal_assignment (C);
%!   assert (sort (a)', 1:4);
%!   assert (c, best);
%! end

%!error <^mex_optimal_assignment: One input required\.$> mex_optimal_assignment ()
%!error <^mex_optimal_assignment: All matrix elements have to be non-negative\.$> mex_optimal_assignment ([1 2; 3 -1])
%!error <^mex_optimal_assignment: Matrix elements must not be NaN\.$> mex_optimal_assignment ([1 NaN; 3 4])
%!error <^mex_optimal_assignment: Matrix elements must not be NaN\.$> mex_optimal_assignment ([NaN -1])

%!test
%! % every class other than full double is refused before it is read
%! inputs = {sparse([1 2; 3 4]), int32([1 2]), single([1 2]), true(2), 'ab', uint8(1), {1}, struct('a', 1)};
%! for k = 1:numel (inputs)
%!   try
%!     mex_optimal_assignment (inputs{k});
%!     error ('accepted input %d', k);
%!   catch err
%!     assert (err.message, 'mex_optimal_assignment: Input must be a full double matrix.');
%!   end
%! end
