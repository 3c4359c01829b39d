% t = mex_lower_check (A): 1 when no stored entry of the sparse A lies above its diagonal.

%!test
%! % {A, t}: the stored pattern decides, rows against columns
%! S = sparse ([4 1 0; 1 3 5; 0 5 2]);
%! cases = {
%!   sparse(0, 0),                        1
%!   sparse(3, 3),                        1
%!   speye(4),                            1
%!   tril(S),                             1
%!   S,                                   0
%!   sparse(1, 2, 1, 2, 2),               0    % a single entry at (1, 2)
%!   sparse([2 2], [1 2], [1 1], 2, 5),   1    % 2 x 5, row 2 of columns 1 and 2
%!   sparse([2 2 1], [1 2 3], 1, 2, 5),   0    % and an entry at (1, 3)
%!   sparse([1 5], [2 2], 1, 5, 2),       0    % column 2: (1, 2) above, (5, 2) below
%!   sparse(5, 1, 1, 5, 3),               1    % tall, empty columns after the first
%!   tril(S) != 0,                        1    % logical
%!   tril(S) * 1i,                        1    % complex
%!   S != 0,                              0
%! };
%! for k = 1:rows (cases)
%!   t = mex_lower_check (cases{k,1});
%!   assert_same (t, cases{k,2}, sprintf ('case %d', k));
%! end

%!test
%! % agrees with istril on random patterns
%! rand ('state', 2);
%! for trial = 1:60
%!   A = sprand (randi (6), randi (6), 0.4);
%!   if (rand () < 0.5)
%!     A = tril (A);
%!   end
%!   assert (mex_lower_check (A), double (istril (A)));
%! end

%!test
%! % {arguments, condition}
%! here = 'indexing/mex_lower_check.cpp';
%! cases = {
%!   {},              'nrhs>=N_IN'
%!   {eye(2)},        'mxIsSparse(prhs[0])'
%!   {true(2)},       'mxIsSparse(prhs[0])'
%!   {{1}},           'mxIsSparse(prhs[0])'
%! };
%! for k = 1:rows (cases)
%!   args = cases{k,1};
%!   assert_mex_error (@() mex_lower_check (args{:}), cases{k,2}, here, sprintf ('case %d', k));
%! end
