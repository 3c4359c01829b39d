% [X, h] = mex_icm_refine (X0, mask, W, unary): ICM refinement of a one-to-one
% assignment; icm_refine_literal (reference/) is the plain Octave oracle.

%!function [X0, mask, W, unary] = staircase (m)
%!  % Two nodes on disjoint label sets of m labels each (pairs 1..m and
%!  % m+1..2m), W(s, m+s) = 2s and W(s+1, m+s) = 2s+1 (0-based s): each sweep
%!  % moves node 1 one label up, then node 2, so m-1 sweeps move and the m-th
%!  % makes no move.
%!  mask = zeros (2, 2*m);
%!  mask(1,1:m) = 1;
%!  mask(2,m+1:end) = 1;
%!  X0 = zeros (2, 2*m);
%!  X0(1,1) = 1;
%!  X0(2,m+1) = 1;
%!  s = 0:m-1;
%!  r = [s, s(2:end)] + 1;
%!  c = [m+s, m+s(1:end-1)] + 1;
%!  v = [2*s, 2*s(1:end-1)+1];
%!  W = sparse ([r c], [c r], [v v], 2*m, 2*m);
%!  unary = zeros (2*m, 1);
%!endfunction

%!function [X0, mask, W, unary] = random_problem (n, k, density)
%!  % Dyadic values from a small range (exact sums, many ties), some pairs
%!  % forbidden, X0 one-to-one on random columns (now and then on a forbidden
%!  % pair), W symmetric.
%!  mask = rand (n, k) > 0.25;
%!  X0 = zeros (n, k);
%!  cols = randperm (k);
%!  X0(sub2ind ([n k], 1:n, cols(1:n))) = 1;
%!  N = nnz (mask);
%!  W = (randi ([-4 4], N) / 4) .* (rand (N) < density);
%!  W = triu (W) + triu (W, 1).';
%!  unary = randi ([-4 4], N, 1) / 2;
%!endfunction

%!test
%! % {case, X0, mask, W, unary, X, h}
%! cases = {
%!   'relabel to the better free label', [1 0], ones(1, 2), zeros(2), [1; 5], [0 1], [4; 0]
%!   'sparse W',                [1 0], ones(1, 2), sparse(2, 2), [1; 5], [0 1], [4; 0]
%!   'already a local optimum', [1 0 0; 0 1 0], ones(2, 3), zeros(6), [2; 0; 0; 2; 0; 0], [1 0 0; 0 1 0], 0
%!   'swap (pairs = positions)', [1 0; 0 1], ones(2), zeros(4), [0; 3; 3; 0], [0 1; 1 0], [6; 0]
%!   'swap ties a relabel',     [1 0 0; 0 1 0], ones(2, 3), zeros(6), [0; 1; 1; 0; 2; 0], [0 0 1; 1 0 0], [2; 1; 0]
%!   'longer unary',            [1 0], ones(1, 2), zeros(2), [1; 5; 9], [0 1], [4; 0]
%!   'no nodes',                zeros(0, 3), zeros(0, 3), [], [], zeros(0, 3), 0
%!   'quadratic term pulls',    [1 0 0; 0 1 0], ones(2, 3), sparse([4 5], [5 4], [2 2], 6, 6), zeros(6, 1), [0 0 1; 0 1 0], [4; 0]
%! };
%! for t = 1:rows (cases)
%!   [name, X0, mask, W, unary, X, h] = cases{t,:};
%!   [gotX, goth] = mex_icm_refine (X0, mask, W, unary);
%!   assert_same (gotX, X, name);
%!   assert_same (goth, h, name);
%!   assert_same (isa (gotX, 'double') && isa (goth, 'double'), true, name);
%! end

%!test
%! % inputs of every class the readers convert give the same result; the
%! % output has the rows and columns of X0 and is double; inputs stay as they were
%! X0 = [0 1 0; 1 0 0];
%! mask = [1 1 0; 1 1 1];
%! unary = [1; 0; 3; 0; 2];
%! W = sparse ([1 2], [2 1], [1 1], 5, 5);
%! [X, h] = mex_icm_refine (X0, mask, W, unary);
%! for c = {'logical', 'single', 'uint8', 'uint16', 'int32', 'uint32'}
%!   cast_to = @(A) cast (A, c{1});
%!   [Xc, hc] = mex_icm_refine (cast_to (X0), cast_to (mask), W, unary);
%!   assert_same ({Xc, hc}, {X, h}, c{1});
%!   assert_same (mex_icm_refine (X0, mask, W, cast_to (unary)), X, [c{1} ' unary']);
%! end
%! assert (mex_icm_refine (X0, mask * 127, W, unary), X);
%! assert (mex_icm_refine (X0, mask * -128, W, unary), X);
%! assert (mex_icm_refine (X0, mask + 0.75, W, unary), X);  % read as one-byte integers
%! assert (mex_icm_refine (X0, mask, W, unary'), X);
%! assert (X0, [0 1 0; 1 0 0]);
%! mex_icm_refine (X0, mask, W, unary);
%! assert (ans, X);
%! % the mask's values are truncated: 0.5 forbids its pair
%! assert (mex_icm_refine ([1 0], [1 0.5], zeros(1), 5), [1 0]);

%!test
%! % random problems: the module's X and h are those of the plain steps, and
%! % full and sparse W give the same
%! rand ('state', 5);
%! for trial = 1:150
%!   n = randi ([1 5]);
%!   k = n + randi ([0 3]);
%!   [X0, mask, W, unary] = random_problem (n, k, rand ());
%!   label = sprintf ('trial %d', trial);
%!   try
%!     [X, h] = icm_refine_literal (X0, mask, W, unary);
%!   catch err
%!     assert_mex_error (@() mex_icm_refine (X0, mask, W, unary), err.message, ...
%!                       'assignment/mex_icm_refine.cpp', label);
%!     continue;
%!   end
%!   [gotX, goth] = mex_icm_refine (X0, mask, W, unary);
%!   assert_same ({gotX, goth}, {X, h}, label);
%!   [gotX, goth] = mex_icm_refine (X0, mask, sparse (W), unary);
%!   assert_same ({gotX, goth}, {X, h}, [label ' sparse']);
%! end

%!test
%! % larger problems: full and sparse W agree, and the refinement never lowers the score
%! rand ('state', 8);
%! N = 600;
%! for trial = 1:5
%!   X0 = zeros (20, 30);
%!   X0(sub2ind ([20 30], 1:20, randperm (30, 20))) = 1;
%!   W = (randi ([-4 4], N) / 4) .* (rand (N) < 0.02);
%!   W = triu (W) + triu (W, 1).';
%!   unary = randi ([-4 4], N, 1) / 2;
%!   [X, h] = mex_icm_refine (X0, true (20, 30), W, unary);
%!   [Xs, hs] = mex_icm_refine (X0, true (20, 30), sparse (W), unary);
%!   assert_same ({Xs, hs}, {X, h}, sprintf ('trial %d', trial));
%!   % the gains add up to the change of x'Wx (diagonal left out) + unary'x
%!   score = @(X) X(:)' * W * X(:) - sum (diag (W) .* X(:)) + unary' * X(:);
%!   assert (score (X) - score (X0), sum (h));
%!   assert (h(end), 0);
%!   assert (all (sum (X, 2) == 1) && all (sum (X, 1) <= 1));
%! end

%!test
%! % the sweep cap: 999 sweeps end normally; the 1000th ends in the error,
%! % though it makes no move, after showing the history as a row
%! [X0, mask, W, unary] = staircase (999);
%! [X, h] = mex_icm_refine (X0, mask, W, unary);
%! assert (size (h), [999 1]);
%! assert (h, [4 * ones(998, 1); 0]);
%! assert (find (X(1,:)), 999);
%! assert (find (X(2,:)), 1998);
%! [X0, mask, W, unary] = staircase (1000);
%! shown = evalc ('try, mex_icm_refine (X0, mask, W, unary); catch err, end');
%! assert_mex_error (@() rethrow (err), 'nbIter<1000', 'assignment/mex_icm_refine.cpp');
%! values = sscanf (regexprep (shown, 'Columns[^\n]*', ''), '%f');
%! assert (values, [4 * ones(999, 1); 0]);

%!test
%! % {arguments, condition text, source file}: every refused input
%! src = 'assignment/mex_icm_refine.cpp';
%! mat = 'include/Matrix.h';
%! ok = {[1 0], ones(1, 2), zeros(2), [1; 5]};
%! with = @(k, v) [ok(1:k-1), {v}, ok(k+1:end)];
%! shape = 'mxGetM(X0)==n&&mxGetN(X0)==k';
%! W_check = 'mxIsDouble(W)&&mxGetM(W)==nbPairs&&mxGetN(W)==nbPairs';
%! cases = {
%!   {},                          'nrhs>=N_IN',                 src
%!   ok(1:3),                     'nrhs>=N_IN',                 src
%!   with(1, sparse([1 0])),      '!mxIsSparse(A)',             mat
%!   with(1, int8([1 0])),        '0',                          mat
%!   with(1, 'ab'),               '0',                          mat
%!   with(1, @sin),               '0',                          mat     % its data would end the session
%!   with(2, sparse (2^31, 1)),   'mxGetNumberOfElements(mask)<=INT_MAX', src
%!   with(2, [NaN 1]),            'fitsChar(mask)',             src
%!   with(2, [1 128]),            'fitsChar(mask)',             src
%!   with(2, [-129 1]),           'fitsChar(mask)',             src
%!   with(2, [1 Inf]),            'fitsChar(mask)',             src
%!   with(2, single([1 NaN])),    'fitsChar(mask)',             src
%!   with(2, uint16([1 256])),    'fitsChar(mask)',             src
%!   with(2, int32([1 -200])),    'fitsChar(mask)',             src
%!   with(2, sparse([1 1])),      '!mxIsSparse(A)',             mat
%!   with(2, sparse([NaN 1])),    '!mxIsSparse(A)',             mat
%!   with(2, int8([1 1])),        '0',                          mat
%!   with(2, @sin),               '0',                          mat
%!   with(4, sparse([1; 5])),     '!mxIsSparse(A)',             mat
%!   with(4, {1, 5}),             '0',                          mat
%!   with(4, @sin),               '0',                          mat
%!   {ones(3, 2), ones(3, 2), zeros(6), zeros(6, 1)}, 'n<=k',   src
%!   with(1, [1 0 0]),            shape,                        src
%!   with(1, [1; 0]),             shape,                        src
%!   with(1, [1 0; 0 1]),         shape,                        src
%!   with(1, zeros(1, 0)),        shape,                        src
%!   with(3, zeros(3)),           W_check,                      src
%!   with(3, zeros(2, 3)),        W_check,                      src
%!   with(3, zeros(3, 2)),        W_check,                      src
%!   with(3, single(zeros(2))),   W_check,                      src
%!   with(3, int32(zeros(2))),    W_check,                      src
%!   with(3, sparse(true(2))),    W_check,                      src
%!   with(3, sparse(1, 1)),       W_check,                      src
%!   with(3, {1}),                W_check,                      src
%!   with(4, 1),                  'icm.unary.size()>=nbPairs',  src
%!   with(4, zeros(0, 1)),        'icm.unary.size()>=nbPairs',  src
%!   {[1 0 0; 1 0 0], ones(2, 3), zeros(6), zeros(6, 1)}, 'labels_free.size()==k-n', src
%!   {[1 0 0; 0 0 0], ones(2, 3), zeros(6), zeros(6, 1)}, 'labels_free.size()==k-n', src
%!   {[1 NaN 0], ones(1, 3), zeros(3), zeros(3, 1)},      'labels_free.size()==k-n', src
%!   with(1, [2 0]),              'X[i+a*n]==1',                src
%!   with(1, [NaN 0]),            'X[i+a*n]==1',                src
%!   {[1 0 0; 0 0.5 0], ones(2, 3), zeros(6), zeros(6, 1)}, 'X[j+b*n]==1', src
%!   {[1 0], [0 1], zeros(1), 0},  'isValid',                   src
%!   {[1 0; 0 1], [0 1; 0 1], zeros(2), [0; 0]}, 'isValid',     src
%! };
%! for t = 1:rows (cases)
%!   args = cases{t,1};
%!   assert_mex_error (@() mex_icm_refine (args{:}), cases{t,2}, cases{t,3}, sprintf ('case %d', t));
%! end
%! % a 1 on a forbidden pair is not refused where a swap partner exists
%! assert (mex_icm_refine ([1 0; 0 1], [0 1; 1 1], zeros(3), [0; 1; 0]), [0 1; 1 0]);
