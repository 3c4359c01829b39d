% [W, D1, D2] = mex_normalize_affinity (W0, I12, options)

%!function [W0, I12] = small_w ()
%!  % A lower-triangle W0 over the 2 x 2 grid, candidates numbered column-major.
%!  [a, b] = ndgrid (1:2, 1:2);
%!  I12 = [a(:) b(:)];
%!  W0 = sparse ([1 0 0 0; 0.5 2 0 0; 0 -3 4 0; 0.25 0 0 8]);
%!endfunction

%!function ok = same_values (a, b)
%!  % Bit for bit, signed zeros included; any NaN equals any NaN.
%!  a = a(:);
%!  b = b(:);
%!  ok = isequal (size (a), size (b)) && all (typecast (a, 'uint64') == typecast (b, 'uint64') ...
%!                                             | (isnan (a) & isnan (b)));
%!endfunction

%!function check_against_literal (W0, I12, options, label)
%!  [W, D1, D2] = mex_normalize_affinity (W0, I12, options);
%!  n12 = rows (I12);
%!  [er, ec, ev] = find (W0(:, 1:n12));
%!  nbIter = 0;
%!  if (isfield (options, 'nbIter'))
%!    nbIter = options.nbIter;
%!  end
%!  [ev, E1, E2] = normalize_affinity_literal (er(:) - 1, ec(:) - 1, ev(:), fix (double (I12) - 1), ...
%!                                             options.n1n2(1), options.n1n2(2), options.normalization, nbIter);
%!  [i, j, v] = find (W(:, 1:n12));
%!  assert (issparse (W) && isequal (size (W), size (W0)), label);
%!  assert (isequal ([i(:) j(:)], [er(:) ec(:)]), label);
%!  assert (same_values (v, ev), label);
%!  assert (isequal (W(:, n12+1:end), W0(:, n12+1:end)), label);
%!  assert (same_values (D1, E1) && isequal (size (D1), size (E1)), label);
%!  assert (same_values (D2, E2) && isequal (size (D2), size (E2)), label);
%!endfunction

%!test
%! % "none": W0 itself, and the floored marginals of W0 with its mirror entries.
%! [W0, I12] = small_w ();
%! [W, D1, D2] = mex_normalize_affinity (W0, I12, struct ('n1n2', [2 2], 'normalization', 'none'));
%! assert (isequal (W, W0));
%! % D1(a,b): candidates 1..4 have graph-1 nodes 1 2 1 2 and graph-2 nodes 1 1 2 2
%! assert (D1, eps + [1+4 0.5+3+0.25; 0.5+3+0.25 2+8]);
%! assert (D2, eps + [1+0.5+0.5+2 3+0.25; 3+0.25 4+8]);

%!test
%! % "D1" with two outputs: the marginals of the result, eps + S/(S+eps) per
%! % block with entries, eps for a block without.
%! W0 = sparse ([2 0; 0 0]);
%! [W, D1] = mex_normalize_affinity (W0, [1 1; 2 1], struct ('n1n2', [2 1], 'normalization', 'D1'));
%! assert (full (W), [2 / (2 + eps) 0; 0 0]);
%! assert (D1, [eps + 2 / (2 + eps), eps; eps, eps]);

%!test
%! % "D1D2" divides by marginals of the undivided matrix; "iterative" with
%! % one round recomputes D2 after the division by D1; no round is "none".
%! [W0, I12] = small_w ();
%! opts = @(n, k) struct ('n1n2', [2 2], 'normalization', n, 'nbIter', k);
%! joint = mex_normalize_affinity (W0, I12, opts ('D1D2', 0));
%! one = mex_normalize_affinity (W0, I12, opts ('iterative', 1));
%! assert (! isequal (joint, one));
%! for k = [0 -1 NaN]
%!   assert (isequal (mex_normalize_affinity (W0, I12, opts ('iterative', k)), W0));
%! end
%! for n = {'none', 'D1', 'D2', 'D1D2', 'iterative'}
%!   check_against_literal (W0, I12, opts (n{1}, 2), n{1});
%! end

%!test
%! % Columns after the n12-th are copied untouched; an empty candidate list
%! % gives the floored tables of the "n1n2" sizes.
%! [W0, I12] = small_w ();
%! W0x = [W0 sparse([1; 2; 0; 4])];
%! check_against_literal (W0x, I12, struct ('n1n2', [2 2], 'normalization', 'D1D2'), 'extra column');
%! [W, D1, D2] = mex_normalize_affinity (sparse (0, 0), zeros (0, 2), ...
%!                                       struct ('n1n2', [3 1], 'normalization', 'D1'));
%! assert (isequal (size (W), [0 0]) && issparse (W));
%! assert (D1, eps * ones (3));
%! assert (D2, eps);

%!test
%! % Random lower-triangle matrices against the literal steps, bit for bit:
%! % stored zeros (from mex_build_affinity), NaN and Inf now and then,
%! % every normalization.
%! rand ('state', 5);
%! norms = {'none', 'D1', 'D2', 'D1D2', 'iterative'};
%! for trial = 1:200
%!   n1 = randi (4);
%!   n2 = randi (4);
%!   keep = rand (n1, n2) < 0.8;
%!   [a, b] = find (keep);
%!   I12 = [a(:) b(:)];
%!   n12 = rows (I12);
%!   W0 = tril (sprand (n12, n12, rand) .* randi ([-2 3], n12, n12) / 2);
%!   if (rand < 0.1 && nnz (W0) > 0)
%!     W0(find (W0, 1)) = NaN;
%!   end
%!   if (rand < 0.2)
%!     I12 = int32 (I12);
%!   end
%!   options = struct ('n1n2', [n1 n2] + (rand < 0.2), 'normalization', norms{mod(trial, 5) + 1}, ...
%!                     'nbIter', randi (3) - 1);
%!   check_against_literal (W0, I12, options, sprintf ('trial %d', trial));
%! end
%! % a built W with stored zeros ("additive" without agreeing features)
%! G = sparse ([1 1; 1 1]);
%! [a, b] = ndgrid (1:2, 1:2);
%! W0 = mex_build_affinity ([0 5; 5 0], G, zeros (2), G, ones (2), [a(:) b(:)], reshape (1:4, 2, 2), ...
%!                          struct ('fG', 1), struct ('normalization', 'none', 'cliqueModeString', 'additive'));
%! assert (nnz (W0) > nnz (W0 != 0));
%! for n = norms
%!   check_against_literal (W0, [a(:) b(:)], struct ('n1n2', [2 2], 'normalization', n{1}, 'nbIter', 2), n{1});
%! end

%!test
%! % Refused inputs, in this order: {arguments changed from a valid call, condition, file}
%! N = 'affinity/mex_normalize_affinity.cpp';
%! G = 'affinity/GraphMatching.cpp';
%! U = 'include/mex_util.cpp';
%! [W0, I12] = small_w ();
%! ok = {W0, I12, struct('n1n2', [2 2], 'normalization', 'D1')};
%! opt = @(varargin) struct ('normalization', 'D1', varargin{:});
%! nodes = '0<=I12[m]&&I12[m]<n1&&0<=I12[n12+m]&&I12[n12+m]<n2';
%! cases = {
%!   {'drop', 3},                               'nrhs>=N_IN',                         N
%!   {3, opt('n1n2', [2 2 2]), 2, uint8(I12)},  'n1n2.size()==2',                     G
%!   {3, opt('n1n2', [2 Inf])},                 'fitsInt(n1n2[0])&&fitsInt(n1n2[1])', G
%!   {3, opt('n1n2', [2 2], 'cliqueModeString', 'none'), 1, 5}, '',                   G
%!   {3, struct('n1n2', [2 2], 'normalization', 'iterative')}, 'isField(options,"nbIter")', G
%!   {2, uint8(I12)},                           '0',                                  U
%!   {2, [1 1; NaN 1; 1 2; 2 2]},               'candidatesConvert(A)',               G
%!   {3, opt()},                                'isField(options,"n1n2")',            N
%!   {3, opt(), 1, 5, 2, [1 1; 3 1]},           'isField(options,"n1n2")',            N
%!   {2, [1 1; 2 1; 1 2; 3 2]},                 'n1_max<=n1 && n2_max<=n2',           G
%!   {2, [1 1; 2 1; 1 2; 2 3], 1, 5},           'n1_max<=n1 && n2_max<=n2',           G
%!   {1, [W0; sparse(1, 4)]},                   'mxGetM(W0)==n12',                    N
%!   {1, W0(1:3, 1:3)},                         'mxGetM(W0)==n12',                    N
%!   {1, full(W0)},                             'mxIsSparse(W0)&&mxIsDouble(W0)&&mxGetN(W0)>=n12', N
%!   {1, W0 != 0},                              'mxIsSparse(W0)&&mxIsDouble(W0)&&mxGetN(W0)>=n12', N
%!   {1, W0(:, 1:3)},                           'mxIsSparse(W0)&&mxIsDouble(W0)&&mxGetN(W0)>=n12', N
%!   {2, [1; 2; 1; 2]},                         'I12.size()>=2*std::size_t(n12)',     G
%!   {2, [1 1; 2 1; 1 2; 0 2]},                 nodes,                                G
%!   {2, [-1 -1], 1, sparse(1, 1), 3, opt('n1n2', [-1 -1])}, 'n1>=0&&n2>=0',         G
%!   {3, struct('n1n2', [2 2])},                '',                                   G
%!   {3, struct('n1n2', [2 2], 'normalization', 'D1d2')}, '',                         G
%!   {2, zeros(0, 2), 1, sparse(0, 0), 3, opt('n1n2', [46341 1])}, '(long long)n1*n1<=INT_MAX', G
%! };
%! for k = 1:rows (cases)
%!   args = vary_args (ok, cases{k,1});
%!   assert_mex_error (@() mex_normalize_affinity (args{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end
%! % the marginal table is sized only when asked for: "none" with one output passes
%! mex_normalize_affinity (sparse (0, 0), zeros (0, 2), struct ('n1n2', [46341 1], 'normalization', 'none'));

%!test
%! % The same W and marginals, bit for bit, whatever the number of threads,
%! % on a W whose divisions split over threads, in chunks of uneven columns.
%! randn ('state', 3);
%! rand ('state', 3);
%! [a, b] = ndgrid (1:60, 1:50);
%! I12 = [a(:) b(:)];
%! n12 = rows (I12);
%! W0 = tril (sprandn (n12, n12, 0.15));
%! assert (nnz (W0) > 2^19);  % two threads' worth for the divisions
%! for n = {'D1', 'D2', 'D1D2', 'iterative'}
%!   options = struct ('n1n2', [60 50], 'normalization', n{1}, 'nbIter', 2);
%!   assert_thread_independent (@() nthargout (1:3, @mex_normalize_affinity, W0, I12, options), n{1});
%! end

%!test
%! % Repeated calls keep the resident memory flat: the option texts copied
%! % from the host are released, and W0 is copied before the host keeps its
%! % dimensions (each call lost some 80 bytes to either).
%! if (! isempty (getenv ('ASAN_OPTIONS')))
%!   return;  % the sanitizer's allocator keeps freed memory resident
%! end
%! [W0, I12] = small_w ();
%! options = struct ('n1n2', [2 2], 'normalization', 'none', 'cliqueModeString', 'additive');
%! resident_kb = @() str2double (regexp (fileread ('/proc/self/status'), 'VmRSS:\s*(\d+)', 'tokens', 'once'){1});
%! for k = 1:5000
%!   mex_normalize_affinity (W0, I12, options);
%! end
%! before = resident_kb ();
%! for k = 1:20000
%!   mex_normalize_affinity (W0, I12, options);
%! end
%! assert (resident_kb () - before < 512);
