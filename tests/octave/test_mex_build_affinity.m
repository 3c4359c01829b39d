% [W, entryNodes, entryPositions] = mex_build_affinity (F1, G1, F2, G2, F12, I12, E12, params, options)

%!function args = two_node_args (loops, clique, normalization)
%!  % Two graphs of 2 nodes with the edge 1-2 stored both ways (and self-loops
%!  % on every node), all four pairs candidates numbered column-major.
%!  G = sparse ([0 1; 1 0]) + loops * speye (2);
%!  F1 = [0.5 1; 2 0.25];
%!  F2 = [0 1.5; 2 1];
%!  [a, b] = ndgrid (1:2, 1:2);
%!  args = {F1, G, F2, G, [2 3; 5 7], [a(:) b(:)], reshape(1:4, 2, 2), struct('fG', 1), ...
%!          struct('normalization', normalization, 'cliqueModeString', clique)};
%!endfunction

%!function ok = same_values (a, b)
%!  % Bit for bit, signed zeros included; any NaN equals any NaN.
%!  a = a(:);
%!  b = b(:);
%!  ok = isequal (size (a), size (b)) && isa (a, 'double') && isa (b, 'double') ...
%!       && all (typecast (a, 'uint64') == typecast (b, 'uint64') | (isnan (a) & isnan (b)));
%!endfunction

%!function check_against_literal (args, label)
%!  [W, N, P] = mex_build_affinity (args{:});
%!  [er, ec, ev] = build_affinity_literal (args{:});
%!  [i, j, v] = find (W);
%!  i = i(:);  % find gives 0x0 for a 1x1 matrix without entries
%!  j = j(:);
%!  n12 = rows (args{6});
%!  assert (issparse (W) && isreal (W) && isequal (size (W), [n12 n12]), label);
%!  assert (isequal ([i j], [er ec] + 1), label);
%!  assert (same_values (v, ev), label);
%!  I = fix (double (args{6}) - 1) + 1;
%!  assert (isequal (P, int32 ([i j])) && isequal (N, int32 ([I(i,:) I(j,:)])), label);
%!endfunction

%!test
%! % The pattern of the two-node graphs: entries (4,1) and (3,2) only; with
%! % self-loops every candidate at or after the column's own, the diagonal first.
%! [W, N, P] = mex_build_affinity (two_node_args (0, 'log_linear', 'none'){:});
%! assert (P, int32 ([4 1; 3 2]));
%! assert (N, int32 ([2 2 1 1; 1 2 2 1]));
%! % row (2,2) against (1,1): exp(-((2-2)^2 + (1-1.5)^2)) * 7 * 2
%! assert (full (W(4,1)), exp (-0.25) * 7 * 2);
%! [W, N, P] = mex_build_affinity (two_node_args (1, 'log_linear', 'none'){:});
%! [i, j] = find (W);
%! assert ([i j], [1 1; 2 1; 3 1; 4 1; 2 2; 3 2; 4 2; 3 3; 4 3; 4 4]);
%! assert (full (diag (W)), [4; 25; 9; 49]);  % F12 of (1,1) (2,1) (1,2) (2,2) squared
%! assert (isequal (P, int32 ([i j])));
%! assert (nzmax (W), 10);  % storage for exactly the stored entries

%!test
%! % Conflicting matches (sharing a node, through a self-loop) are stored with
%! % the potential's conflict value: 0, or 0.1 for "binary".
%! for clique = {'log_linear', 'L1', 'edges', 'binary', 'additive'}
%!   W = mex_build_affinity (two_node_args (1, clique{1}, 'none'){:});
%!   [i, j, v] = find (W);
%!   assert (numel (v), 10);
%!   conflict = 0.1 * strcmp (clique{1}, 'binary');
%!   assert (v([2 3 6 9]), conflict * ones (4, 1), clique{1});  % (2,1) (3,1) (4,2) (4,3)
%! end

%!test
%! % Explicit zeros stay stored; empty columns; a neighbour pair that is no candidate.
%! args = two_node_args (0, 'additive', 'none');
%! args{1} = [0 5; 5 0];  % no feature agrees in either direction
%! [W, N, P] = mex_build_affinity (args{:});
%! assert (nnz (W), 2);
%! assert (nonzeros (W), [0; 0]);
%! args{7}(2, 2) = 0;  % (2,2) is no candidate: column 1 loses its entry
%! [W, N, P] = mex_build_affinity (args{:});
%! assert (P, int32 ([3 2]));
%! % no edges at all: W of the candidates without entries, empty tables of 4 and 2 columns
%! args{2} = sparse (2, 2);
%! [W, N, P] = mex_build_affinity (args{:});
%! assert (issparse (W) && isequal (size (W), [4 4]) && nnz (W) == 0);
%! assert (isequal (size (N), [0 4]) && isa (N, 'int32'));
%! assert (isequal (size (P), [0 2]) && isa (P, 'int32'));

%!test
%! % An empty candidate list: a 0x0 W and empty tables, with any normalization.
%! args = two_node_args (1, 'log_linear', 'D1D2');
%! for I12 = {zeros(0, 2), [], int32(zeros (0, 2))}
%!   args{6} = I12{1};
%!   [W, N, P] = mex_build_affinity (args{:});
%!   assert (issparse (W) && isequal (size (W), [0 0]));
%!   assert (isequal (size (N), [0 4]) && isequal (size (P), [0 2]));
%! end

%!test
%! % One output or none: W alone; the inputs are left as they were.
%! args = two_node_args (1, 'L1', 'D1');
%! copy = args;
%! W = mex_build_affinity (args{:});
%! mex_build_affinity (args{:});
%! assert (isequal (ans, W));
%! assert (isequal (args, copy));

%!test
%! % int32 or fractional node numbers read as the truncated double ones;
%! % the graphs' stored values are never read, whatever their class.
%! args = two_node_args (1, 'log_linear', 'none');
%! W = mex_build_affinity (args{:});
%! variants = {6, int32(args{6}); 6, args{6} + 0.75; 7, args{7} + 0.5;
%!             2, args{2} != 0; 2, 3 * args{2}; 4, -args{4}; 2, complex(args{2}, args{2})};
%! for k = 1:rows (variants)
%!   v = args;
%!   v{variants{k,1}} = variants{k,2};
%!   assert (isequal (mex_build_affinity (v{:}), W), sprintf ('variant %d', k));
%! end

%!test
%! % "n1n2" larger than the graphs addresses the features with its sizes.
%! args = two_node_args (0, 'log_linear', 'none');
%! args{1} = [0.5 1 9; 2 0.25 9; 9 9 9];   % 3 x 3: graph 1 has 2 nodes
%! args{5} = [2 3; 5 7; 11 13];
%! args{9}.n1n2 = [3 2];
%! check_against_literal (args, 'n1n2');
%! [W, N, P] = mex_build_affinity (args{:});
%! % F1(2,1) = 2 and F1(1,2) = 1, F12(2,2) = 7 and F12(1,1) = 2, read with n1 = 3
%! assert (full (W(4,1)), exp (-((2 - 2)^2 + (1 - 1.5)^2)) * 7 * 2);

%!test
%! % Random small problems against the literal steps, bit for bit: every
%! % potential with every normalization; few distinct values, NaN and Inf now
%! % and then, self-loops, one-way edges, missing candidates, int32 lists.
%! rand ('state', 42);
%! cliques = {'log_linear', 'L1', 'edges', 'binary', 'additive'};
%! norms = {'none', 'D1', 'D2', 'D1D2', 'iterative'};
%! values = [0 0.5 1 2 -1 3 0.25];
%! pick = @(sz) reshape (values(randi (numel (values), prod (sz), 1)), sz);
%! for trial = 1:400
%!   m1 = randi (5);
%!   m2 = randi (5);
%!   n1 = m1 + (rand < 0.2);
%!   n2 = m2 + (rand < 0.2);
%!   nF = randi (4) - 1;
%!   nF12 = randi (3) - 1;
%!   G1 = sparse (rand (m1) < rand);
%!   G2 = sparse (rand (m2) < rand);
%!   if (rand < 0.5)
%!     G1 = G1 | G1.';
%!     G2 = G2 | G2.';
%!   end
%!   F1 = pick ([n1 n1 nF]);
%!   F2 = pick ([n2 n2 nF]);
%!   F12 = pick ([n1 n2 nF12]);
%!   if (rand < 0.2 && nF > 0 && nF12 > 0)
%!     F1(randi (numel (F1))) = NaN;
%!     F12(randi (numel (F12))) = Inf;
%!   end
%!   E12 = zeros (m1, m2);
%!   keep = rand (m1, m2) < 0.8;
%!   E12(keep) = 1:nnz (keep);
%!   [a, b] = find (keep);
%!   I12 = [a(:) b(:)];
%!   if (rand < 0.3)
%!     I12 = int32 (I12);
%!   end
%!   options = struct ('normalization', norms{mod(trial, 5) + 1}, ...
%!                     'cliqueModeString', cliques{mod(floor (trial / 5), 5) + 1}, 'nbIter', randi (3) - 1);
%!   if (n1 > m1 || n2 > m2 || rand < 0.2)
%!     options.n1n2 = [n1 n2];
%!   end
%!   params = struct ('fG', [0.5 1 2 0](randperm (4))(1:nF));
%!   args = {F1, G1, F2, G2, F12, I12, E12, params, options};
%!   check_against_literal (args, sprintf ('trial %d (%s, %s)', trial, options.cliqueModeString, ...
%!                                         options.normalization));
%! end

%!test
%! % Options: "nbIter" saturates (NaN: no round); "nbIter" with another
%! % normalization is read and ignored; option texts compare exactly.
%! args = two_node_args (1, 'log_linear', 'none');
%! W = mex_build_affinity (args{:});
%! for n = {NaN, -Inf, 0, -3}
%!   args{9} = struct ('normalization', 'iterative', 'nbIter', n{1});
%!   assert (isequal (mex_build_affinity (args{:}), W));
%! end
%! args{9} = struct ('normalization', 'D1', 'nbIter', Inf);
%! args2 = args;
%! args2{9} = struct ('normalization', 'D1');
%! assert (isequal (mex_build_affinity (args{:}), mex_build_affinity (args2{:})));
%! args{9} = struct ('normalization', 'iterative', 'nbIter', int32 (2), 'n1n2', int32 ([2 2]));
%! check_against_literal (args, 'int32 options');

%!test
%! % Refused inputs, each just before what it protects, in this order:
%! % {arguments changed from a valid call, condition, file}
%! B = 'affinity/mex_build_affinity.cpp';
%! G = 'affinity/GraphMatching.cpp';
%! U = 'include/mex_util.cpp';
%! H = 'include/mex_util.h';
%! ok = two_node_args (1, 'log_linear', 'none');
%! opt = @(varargin) struct ('normalization', 'none', varargin{:});
%! nodes = '0<=I12[m]&&I12[m]<n1&&0<=I12[n12+m]&&I12[n12+m]<n2';
%! cases = {
%!   {'drop', 9},                      'nrhs>=N_IN',                                    B
%!   {8, 1},                           'mxIsStruct(A)&&isField(A,fname)',               U
%!   {8, struct('fg', 1)},             'mxIsStruct(A)&&isField(A,fname)',               U
%!   {2, sparse(2^31, 1)},             'mxGetM(G1)<=INT_MAX&&mxGetM(G2)<=INT_MAX',      B
%!   {4, sparse(2^31, 1)},             'mxGetM(G1)<=INT_MAX&&mxGetM(G2)<=INT_MAX',      B
%!   {1, zeros(0, 0, 2^31)},           'hostSize3(F1)<=INT_MAX&&hostSize3(F12)<=INT_MAX', B
%!   {5, zeros(0, 0, 2^31)},           'hostSize3(F1)<=INT_MAX&&hostSize3(F12)<=INT_MAX', B
%!   {6, zeros(2^31, 0)},              'mxGetM(A)<=INT_MAX&&mxGetNumberOfElements(A)<=INT_MAX', G
%!   {6, sparse(2^40, 2)},             'mxGetM(A)<=INT_MAX&&mxGetNumberOfElements(A)<=INT_MAX', G
%!   {6, [1 1; NaN 1]},                'candidatesConvert(A)',                          G
%!   {6, [1 1; 1 Inf]},                'candidatesConvert(A)',                          G
%!   {6, [1 1; 2^31+1 1]},             'candidatesConvert(A)',                          G
%!   {6, [1 1; -2^31 1]},              'candidatesConvert(A)',                          G
%!   {6, int32([1 1; intmin 1])},      'candidatesConvert(A)',                          G
%!   {6, uint8([1 1; 2 1])},           '0',                                             U
%!   {6, {1, 1}},                      '0',                                             U
%!   {6, sparse([1 1; 2 1])},          '!mxIsSparse(A)',                                H
%!   {6, [1 1; 3 1]},                  'n1_max<=n1 && n2_max<=n2',                      G
%!   {6, [1 1; 1 3]},                  'n1_max<=n1 && n2_max<=n2',                      G
%!   {6, [1 1; 1 3], 9, opt('n1n2', [5 5])}, 'n1_max<=n1 && n2_max<=n2',                G
%!   {6, [1 1; 3 1], 9, opt('n1n2', [1 2 3])}, 'n1_max<=n1 && n2_max<=n2',              G
%!   {9, opt('n1n2', [1 2 3])},        'n1n2.size()==2',                                G
%!   {9, opt('n1n2', 2)},              'n1n2.size()==2',                                G
%!   {9, opt('n1n2', int8([2 2]))},    '',                                              U
%!   {9, opt('n1n2', [NaN 2])},        'fitsInt(n1n2[0])&&fitsInt(n1n2[1])',            G
%!   {9, opt('n1n2', [2 2^31])},       'fitsInt(n1n2[0])&&fitsInt(n1n2[1])',            G
%!   {9, struct('normalization', 1)},  'mxGetClassID(A)==mxCHAR_CLASS',                 U
%!   {9, struct('normalization', 'iterative', 'cliqueModeString', 'x')}, 'isField(options,"nbIter")', G
%!   {9, opt('cliqueModeString', 5)},  'mxGetClassID(A)==mxCHAR_CLASS',                 U
%!   {9, opt('cliqueModeString', 'Log_linear')}, '',                                    G
%!   {9, opt('cliqueModeString', 'L1', 'n1n2', [-1 2]), 2, full(ok{2})}, 'n1>=0&&n2>=0', G
%!   {6, [1; 2]},                      'I12.size()>=2*std::size_t(n12)',                G
%!   {6, zeros(1, 0)},                 'I12.size()>=2*std::size_t(n12)',                G
%!   {6, [1 1; 0 1]},                  nodes,                                           G
%!   {6, [1 1; 1 -0.5]},               nodes,                                           G
%!   {6, [1 1; 2 1], 9, opt('n1n2', [1 2])}, nodes,                                     G
%!   {6, [1 1; 1 2], 9, opt('n1n2', [2 1])}, nodes,                                     G
%!   {2, full(ok{2})},                 'mxIsSparse(G1)&&mxGetN(G1)==mxGetM(G1)',        B
%!   {2, sparse(2, 3)},                'mxIsSparse(G1)&&mxGetN(G1)==mxGetM(G1)',        B
%!   {4, sparse(2, 1)},                'mxIsSparse(G2)&&mxGetN(G2)==mxGetM(G2)',        B
%!   {1, single(ok{1})},               'fullDoubleOf(F1,{n1,n1,nF})',                   B
%!   {1, @sin},                        'fullDoubleOf(F1,{n1,n1,nF})',                   B   % its data would end the session
%!   {1, sparse(ok{1})},               'fullDoubleOf(F1,{n1,n1,nF})',                   B
%!   {1, [1 2 3]},                     'fullDoubleOf(F1,{n1,n1,nF})',                   B
%!   {9, opt('n1n2', [3 2])},          'fullDoubleOf(F1,{n1,n1,nF})',                   B
%!   {1, cat(3, ok{1}, ok{1})},        'fullDoubleOf(F2,{n2,n2,nF})',                   B
%!   {3, int32(ok{3})},                'fullDoubleOf(F2,{n2,n2,nF})',                   B
%!   {3, @sin},                        'fullDoubleOf(F2,{n2,n2,nF})',                   B
%!   {5, [1 2]},                       'fullDoubleOf(F12,{n1,n2,nF12})',                B
%!   {5, @sin},                        'fullDoubleOf(F12,{n1,n2,nF12})',                B
%!   {8, struct('fG', [])},            'fullDoubleOf(fG,{nF})',                         B
%!   {8, struct('fG', int32(1))},      'fullDoubleOf(fG,{nF})',                         B
%!   {8, struct('fG', sparse(1))},     'fullDoubleOf(fG,{nF})',                         B
%!   {8, struct('fG', @sin)},          'fullDoubleOf(fG,{nF})',                         B
%!   {7, [1 2 3]},                     'fullDoubleOf(E12,{mxGetM(G1),mxGetM(G2)})',     B
%!   {7, int32(ok{7})},                'fullDoubleOf(E12,{mxGetM(G1),mxGetM(G2)})',     B
%!   {7, @sin},                        'fullDoubleOf(E12,{mxGetM(G1),mxGetM(G2)})',     B
%!   {7, [1 3; 2 5]},                  'check.rowsInRange',                             G
%!   {7, [1 3; 2 NaN]},                'check.rowsInRange',                             G
%!   {7, [1 3; 2 -1]},                 'check.rowsInRange',                             G
%!   {7, [1 3; 2 Inf]},                'check.rowsInRange',                             G
%!   {7, [1 3; 2 1]},                  'check.rowsIncrease',                            G
%!   {6, [1 1; 1 2; 2 1; 2 2], 7, [1 2; 3 4]}, 'check.rowsIncrease',                    G
%!   {7, [1 3; 4 2]},                  'check.rowsIncrease',                            G
%!   {9, struct()},                    '',                                              G
%!   {9, struct('normalization', 'd1')}, '',                                            G
%!   {9, opt('n1n2', [46341 2]), 1, zeros(0, 0, 0), 5, zeros(0, 0, 0), 8, struct('fG', zeros(1, 0))}, '', ''
%!   {9, struct('normalization', 'D1', 'n1n2', [46341 2]), 1, zeros(0, 0, 0), 5, zeros(0, 0, 0), 8, struct('fG', zeros(1, 0))}, '(long long)n1*n1<=INT_MAX', G
%! };
%! for k = 1:rows (cases)
%!   args = vary_args (ok, cases{k,1});
%!   if (isempty (cases{k,3}))
%!     mex_build_affinity (args{:});  % accepted
%!   else
%!     assert_mex_error (@() mex_build_affinity (args{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%!   end
%! end

%!test
%! % More stored entries than an int holds: refused before anything is allocated.
%! % Complete graphs of 256 nodes with self-loops, every pair a candidate:
%! % 65536 * 65537 / 2 entries, just above INT_MAX (a few seconds of counting).
%! n = 256;
%! G = sparse (ones (n));
%! [a, b] = ndgrid (1:n, 1:n);
%! args = {zeros(0, 0, 0), G, zeros(0, 0, 0), G, zeros(0, 0, 0), [a(:) b(:)], ...
%!         reshape(1:n*n, n, n), struct('fG', zeros (1, 0)), struct('normalization', 'none')};
%! assert_mex_error (@() mex_build_affinity (args{:}), 'entries<=INT_MAX', 'affinity/GraphMatching.cpp');

%!function args = banded_args (n, d, clique, normalization)
%!  % Graphs of n nodes whose neighbours lie within d of each other, a fifth
%!  % of the edges left out (uneven columns), self-loops; features of a few
%!  % values; nine pairs in ten candidates, numbered column-major. Large
%!  % enough for every pass to run on several threads. A number E12(a, b) is
%!  % read first by the columns of about (a - d, b - d).
%!  rand ('state', n + d);
%!  values = [0 0.5 1 2 -1];
%!  pick = @(sz) reshape (values(randi (numel (values), prod (sz), 1)), sz);
%!  band = abs ((1:n).' - (1:n)) <= d;
%!  G1 = tril (band & rand (n) < 0.8);
%!  G2 = tril (band & rand (n) < 0.8);
%!  G1 = sparse (G1 | G1.' | eye (n));
%!  G2 = sparse (G2 | G2.' | eye (n));
%!  keep = rand (n) < 0.9;
%!  E12 = zeros (n);
%!  E12(keep) = 1:nnz (keep);
%!  [a, b] = find (keep);
%!  args = {pick([n n 2]), G1, pick([n n 2]), G2, 0.5 + rand(n), [a b], E12, struct('fG', [0.5 1]), ...
%!          struct('normalization', normalization, 'nbIter', 2, 'cliqueModeString', clique)};
%!endfunction

%!test
%! % The same W and tables, bit for bit, whatever the number of threads:
%! % every potential with every normalization, on a problem whose passes all
%! % split over threads, in chunks of uneven columns.
%! cliques = {'log_linear', 'L1', 'edges', 'binary', 'additive'};
%! norms = {'none', 'D1', 'D2', 'D1D2', 'iterative'};
%! for c = 1:numel (cliques)
%!   args = banded_args (80, 12, cliques{c}, norms{c});
%!   assert (nnz (mex_build_affinity (args{:})) > 2^19);  % two threads' worth for the tables and divisions
%!   assert_thread_independent (@() nthargout (1:3, @mex_build_affinity, args{:}), cliques{c});
%! end

%!test
%! % A fault met on threads raises the single-thread run's error, text and
%! % line: the first in traversal order wins, wherever the other lies.
%! ok = banded_args (80, 12, 'log_linear', 'none');
%! n12 = rows (ok{6});
%! early = {22, 17};  % (graph-1 node, graph-2 node) of a number met early in the
%! late = {40, 52};   % traversal, and of one met late
%! unordered = @(at) {at{:}, 1};       % row 0 after higher rows: not increasing
%! outside = @(at) {at{:}, n12 + 1};  % a row past the last
%! cases = {{unordered(early), outside(late)},  'check.rowsIncrease'
%!          {outside(early), unordered(late)},  'check.rowsInRange'
%!          {outside(late)},                    'check.rowsInRange'
%!          {unordered(late)},                  'check.rowsIncrease'};
%! for k = 1:rows (cases)
%!   args = ok;
%!   for f = cases{k,1}
%!     [a, b, number] = f{1}{:};
%!     args{7}(a, b) = number;
%!   end
%!   assert_mex_error (@() mex_build_affinity (args{:}), cases{k,2}, 'affinity/GraphMatching.cpp', ...
%!                     sprintf ('case %d', k));
%!   assert_thread_independent (@() {mex_build_affinity(args{:})}, sprintf ('case %d', k), true);
%! end
