% The matching functions of matching/: graph_from_points,
% graph_from_adjacency, matching_problem, match_graphs, matching_accuracy,
% matching_score (problem form), one_to_one_operator and plot_matching.

%!function [P1, P2, truth] = shuffled_points (n, noise, seed)
%!  % n points and a shuffled, noisy copy; truth(a) is the copy of point a
%!  rand ('state', seed);
%!  randn ('state', seed);
%!  P1 = rand (n, 2);
%!  perm = randperm (n);
%!  P2 = P1(perm,:) + noise * randn (n, 2);
%!  truth = zeros (n, 1);
%!  truth(perm) = 1:n;
%!endfunction

%!function S = full_symmetric (W)
%!  S = full (W + W.' - diag (diag (W)));
%!endfunction

%!function check_graph_struct (G, P)
%!  n = rows (P);
%!  A = G.adjacency;
%!  assert (issparse (A) && islogical (A) && isequal (A, A.') && ! any (diag (A)));
%!  [i, j] = find (A);
%!  d = P(j,:) - P(i,:);
%!  assert (full (G.lengths(A)), sqrt (sum (d .^ 2, 2)), 1e-15);
%!  assert (full (G.directions(A)), atan2 (d(:,2), d(:,1)), 1e-15);
%!  assert (G.n, n);
%!endfunction

%!test
%! % {kind, parameter, points, expected edges [a b] with a < b}
%! square = [0 0; 1 0; 0 1; 1 1; 0.5 0.4];
%! line = [0 0; 2 2; 1 1; 3 3];
%! cases = {
%!   'delaunay', {},     square, [1 2; 1 3; 1 5; 2 4; 2 5; 3 4; 3 5; 4 5]
%!   'delaunay', {},     line,   [1 3; 2 3; 2 4]                 % along the line
%!   'delaunay', {},     [0 0; 1 2], [1 2]
%!   'delaunay', {},     [3 4],  zeros(0, 2)
%!   'knn',      {1},    square, [1 5; 2 5; 3 5; 4 5]
%!   'knn',      {9},    square, nchoosek(1:5, 2)                % k >= n - 1: every pair
%!   'knn',      {1},    [0 0; 0 0; 5 5; 5 6], [1 2; 3 4]         % a duplicate is a neighbour, not itself
%!   'radius',   {1},    square, [1 2; 1 3; 1 5; 2 4; 2 5; 3 4; 3 5; 4 5]
%!   'radius',   {0.7},  square, [1 5; 2 5]
%!   'full',     {},     square, nchoosek(1:5, 2)
%! };
%! for c = 1:rows (cases)
%!   [kind, param, P, edges] = cases{c,:};
%!   G = graph_from_points (P, kind, param{:});
%!   label = sprintf ('case %d (%s)', c, kind);
%!   [i, j] = find (triu (G.adjacency));
%!   assert (isequal (sortrows ([i(:) j(:)]), edges), label);
%!   check_graph_struct (G, P);
%!   assert (strcmp (G.kind, kind), label);
%! end
%! % relative lengths: over the mean edge length; points of 3-D have no directions
%! G = graph_from_points (square * 3, 'delaunay', 'Lengths', 'relative');
%! H = graph_from_points (square, 'delaunay', 'lengths', 'relative');
%! assert (mean (nonzeros (G.lengths)), 1, 1e-15);
%! assert (G.lengths, H.lengths, 1e-15);
%! G = graph_from_points ([square, (1:5).'], 'knn', 2);
%! assert (isempty (G.directions) && nnz (G.lengths) == nnz (G.adjacency));

%!test
%! % graph_from_adjacency: with points, the same graph as graph_from_points;
%! % without, the values are the lengths; one-way edges count both ways
%! P = shuffled_points (12, 0, 1);
%! G = graph_from_points (P, 'knn', 3);
%! H = graph_from_adjacency (tril (double (G.adjacency)), P);
%! assert (H.adjacency, G.adjacency);
%! assert (H.lengths, G.lengths);
%! assert (H.directions, G.directions);
%! assert (H.kind, 'adjacency');
%! assert (graph_from_adjacency (full (G.adjacency), P).lengths, G.lengths);
%! W = [0 5 0; 5 3 2; 0 2 0];
%! H = graph_from_adjacency (W);
%! assert (full (H.lengths), W - diag (diag (W)));
%! assert (full (H.adjacency), W - diag (diag (W)) > 0);
%! assert (isempty (H.points) && isempty (H.directions));
%! assert (full (graph_from_adjacency (logical (W)).lengths), double (W - diag (diag (W)) > 0));

%!test
%! % the gaussian affinity is exp(-(d1-d2)^2/sigma^2) between edge pairs,
%! % in the lower triangle; the potentials are mex_build_affinity's on the
%! % chosen features with the given weights
%! [P1, P2] = shuffled_points (7, 0.05, 2);
%! G1 = graph_from_points (P1, 'delaunay');
%! G2 = graph_from_points (P2(1:6,:), 'knn', 2);
%! p = matching_problem (G1, G2, 'sigma', 0.2);
%! assert ([p.n1 p.n2 p.n12], [7 6 42]);
%! assert (mex_lower_check (p.W) == 1 && isempty (diag (p.W)(diag (p.W) != 0)));
%! [a, b] = ndgrid (1:7, 1:6);
%! assert (p.I12, [a(:) b(:)]);
%! expected = zeros (42);
%! for r = 1:42
%!   for c = 1:42
%!     [j1, j2, i1, i2] = deal (p.I12(r,1), p.I12(r,2), p.I12(c,1), p.I12(c,2));
%!     if (G1.adjacency(j1,i1) && G2.adjacency(j2,i2))
%!       expected(r,c) = exp (-(G1.lengths(j1,i1) - G2.lengths(j2,i2))^2 / 0.2^2);
%!     end
%!   end
%! end
%! assert (full_symmetric (p.W), expected, 4 * eps);
%! % {affinity, features, weights}
%! cases = {'log_linear', {'lengths'}, 3
%!          'L1', {'lengths', 'directions'}, [1 2]
%!          'edges', {}, [60 200]
%!          'binary', {'directions'}, 0.5
%!          'additive', {'lengths', 'directions'}, [2 3]};
%! E12 = reshape (1:42, 7, 6);
%! for c = 1:rows (cases)
%!   [affinity, features, weights] = cases{c,:};
%!   p = matching_problem (G1, G2, 'affinity', affinity, 'features', features, 'weights', weights);
%!   if (isempty (features))
%!     features = {'lengths', 'directions'};
%!   end
%!   F1 = cat (3, cellfun (@(f) full (G1.(f)), features, 'UniformOutput', false){:});
%!   F2 = cat (3, cellfun (@(f) full (G2.(f)), features, 'UniformOutput', false){:});
%!   W = mex_build_affinity (F1, double (G1.adjacency), F2, double (G2.adjacency), ones (7, 6), ...
%!                           p.I12, E12, struct ('fG', weights), ...
%!                           struct ('normalization', 'none', 'cliqueModeString', affinity));
%!   assert (isequal (p.W, W), affinity);
%!   assert (isequal (p.features, features), affinity);
%! end

%!test
%! % candidates: a list in any order and a mask give the same problem as the
%! % same pairs in order; the node affinity goes on the diagonal before the
%! % normalization; 'best' keeps each node's k best pairs
%! [P1, P2] = shuffled_points (9, 0.02, 3);
%! G1 = graph_from_points (P1, 'delaunay');
%! G2 = graph_from_points (P2, 'delaunay');
%! rand ('state', 5);
%! mask = rand (9) < 0.5;
%! [a, b] = find (mask);
%! shuffle = randperm (numel (a));
%! node = rand (9);
%! base = {'node_affinity', node, 'normalization', 'D1'};
%! p = matching_problem (G1, G2, 'candidates', mask, base{:});
%! q = matching_problem (G1, G2, 'candidates', [a(shuffle) b(shuffle)], base{:});
%! r = matching_problem (G1, G2, 'candidates', int32 ([a b]), base{:});
%! assert (q.I12, [a b]);
%! assert (q.W, p.W);
%! assert (r.W, p.W);
%! assert (q.mask, mask);
%! plain = matching_problem (G1, G2, 'candidates', mask);
%! n12 = numel (a);
%! W = plain.W + sparse (1:n12, 1:n12, node(mask), n12, n12);
%! assert (p.W, mex_normalize_affinity (W, p.I12, struct ('n1n2', [9 9], 'normalization', 'D1')));
%! best = matching_problem (G1, G2, 'candidates', mask, 'node_affinity', node, 'best', 2);
%! for i = 1:9
%!   allowed = find (mask(i,:));
%!   [~, order] = sort (node(i, allowed), 'descend');
%!   assert (isequal (find (best.mask(i,:)), sort (allowed(order(1:min (2, end))))), 'node %d', i);
%! end

%!test
%! % match_graphs: each solver's result is the solver's call and ICM by hand
%! [P1, P2] = shuffled_points (20, 0.03, 4);
%! p = matching_problem (graph_from_points (P1(1:18,:), 'delaunay'), graph_from_points (P2, 'delaunay'), ...
%!                       'sigma', 0.1);
%! S = full_symmetric (p.W);
%! for s = matching_solvers ()
%!   r = match_graphs (p, s.name, 'refine', true);
%!   [X, x, iterations] = s.solve (p.W, p.I12, 18, 20);
%!   [~, a] = max (reshape (X, 18, 20), [], 2);
%!   assert (isequal (r.initial_assignment, a), s.name);
%!   assert (r.iterations == iterations, s.name);
%!   assert (isequal (r.soft, reshape (x, 18, 20)), s.name);
%!   assert (r.initial_score, X.' * S * X, 1e-12 * r.initial_score);
%!   [Y, gains] = mex_icm_refine (reshape (X, 18, 20), true (18, 20), sparse (S), zeros (360, 1));
%!   [~, b] = max (Y, [], 2);
%!   assert (isequal (r.assignment, b), s.name);
%!   assert (isequal (r.matching, logical (Y)), s.name);
%!   assert (isequal (r.icm_gains, gains), s.name);
%!   assert (r.refined && r.time >= r.icm_time && r.icm_time > 0, s.name);
%!   assert (isequal (match_graphs (p, func2str (s.solve)).initial_assignment, a), s.name);
%! end
%! % a row of the table with options of its own, and options by name
%! s = matching_solvers ()(3);
%! s.options = struct ('restart', 0.5);
%! [~, a] = max (reshape (match_rrwm (p.W, p.I12, 18, 20, s.options), 18, 20), [], 2);
%! assert (match_graphs (p, s).assignment, a);
%! assert (match_graphs (p, 'rrwm', 'options', s.options).assignment, a);
%! assert (match_graphs (p, 'IPFP', 'options', struct ('maxIter', 1)).iterations, 1);
%! % 'eig' is the leading eigenvector of the symmetric W, scaled and assigned
%! [V, D] = eig (S);
%! [~, top] = max (diag (D));
%! v = V(:,top) * sign (sum (V(:,top)));
%! scaled = mex_bistochastic (max (reshape (v, 18, 20), 0), 1e-6, 200);
%! r = match_graphs (p, 'eig');
%! assert (r.soft, scaled, 1e-6);
%! assert (r.assignment, mex_optimal_assignment (max (scaled(:)) - scaled));
%! assert (r.iterations > 0 && ! r.refined && isempty (r.icm_gains) && r.icm_time == 0);

%!test
%! % ICM on any shape: graph 1 larger, candidates that leave nodes without
%! % a partner, node affinities on the diagonal; the gains add up to the
%! % change of the score, the matching stays one-to-one on the candidates
%! for seed = 1:3
%!   [P1, P2, truth] = shuffled_points (16, 0.02, 10 + seed);
%!   rand ('state', seed);
%!   mask = rand (16, 12) < 0.5;
%!   mask(1:2,:) = false;                       % nodes 1 and 2 have no candidate
%!   node = rand (16, 12);
%!   p = matching_problem (graph_from_points (P1, 'delaunay'), graph_from_points (P2(1:12,:), 'delaunay'), ...
%!                         'candidates', mask, 'node_affinity', node, 'sigma', 0.1);
%!   for method = {'GA', 'eig'}
%!     r = match_graphs (p, method{1}, 'refine', true);
%!     label = sprintf ('%s, seed %d', method{1}, seed);
%!     a = r.assignment;
%!     assert (all (a(1:2) == 0), label);
%!     m = find (a);
%!     assert (all (mask(m + 16 * (a(m) - 1))) && numel (unique (a(m))) == numel (m), label);
%!     assert (r.score - r.initial_score, sum (r.icm_gains), 1e-9 * r.score);
%!     assert (r.score >= r.initial_score && numel (m) == nnz (r.initial_assignment), label);
%!     assert (r.score, matching_score (p, a), 1e-12 * r.score);
%!   end
%! end

%!test
%! % the relaxation's constraints: equal sums over graph 1's nodes ('one')
%! % and graph 2's ('both') on the grid and on a mask, the same projector in
%! % both forms
%! rand ('state', 7);
%! W = tril (sprand (30, 30, 0.3) + speye (30));
%! masks = {true(5, 6), [true(5, 4), false(5, 2)] | rand(5, 6) < 0.3};
%! masks{2}(5,:) = false;
%! for m = 1:2
%!   mask = masks{m};
%!   n12 = nnz (mask);
%!   x = rand (n12, 1);
%!   Wm = W(1:n12, 1:n12);
%!   for sides = {'one', 'both'}
%!     op = one_to_one_operator (mask, sides{1}, 'constrained');
%!     y = mex_constrained_product (x, Wm, op);
%!     q = one_to_one_operator (mask, sides{1}, 'projected');
%!     assert (mex_projected_product (x, Wm, q.C, q.R), y, 1e-10 * norm (y));
%!     Y = zeros (size (mask));
%!     Y(mask) = y;
%!     r = sum (Y, 2)(any (mask, 2));
%!     assert (max (r) - min (r) < 1e-10 * norm (y) && abs (r(1)) > 1e-3, sides{1});
%!     c = sum (Y, 1)(any (mask, 1));
%!     assert ((max (c) - min (c) < 1e-10 * norm (y)) == strcmp (sides{1}, 'both'), sides{1});
%!   end
%! end
%! op = one_to_one_operator (5, 6, 'both', 'constrained');
%! assert (one_to_one_operator (true (5, 6), 'both', 'constrained'), op);
%! assert (size (op.B), [10 30]);
%! % match_graphs runs them: both forms give the same matching
%! [P1, P2] = shuffled_points (12, 0.03, 8);
%! p = matching_problem (graph_from_points (P1, 'delaunay'), graph_from_points (P2, 'delaunay'), ...
%!                       'candidates', rand (12) < 0.7 | logical (eye (12)), 'sigma', 0.1);
%! for sides = {'one', 'both'}
%!   a = match_graphs (p, 'eig', 'constraints', sides{1}, 'operator', 'constrained');
%!   b = match_graphs (p, 'eig', 'constraints', sides{1}, 'operator', 'projected');
%!   assert (isequal (b.assignment, a.assignment), sides{1});
%!   assert (b.soft, a.soft, 1e-6);
%! end

%!test
%! % matching_accuracy and matching_score take a result, an assignment or a
%! % logical grid, for the matching and the truth alike
%! truth = [2; 1; 3; 0];
%! grid = logical ([0 1 0 0; 1 0 0 0; 0 0 0 1; 0 0 1 0]);
%! for m = {[2; 1; 4; 3], [2 1 4 3], grid, struct('assignment', [2; 1; 4; 3])}
%!   assert (matching_accuracy (m{1}, truth), 2 / 3);
%!   assert (matching_accuracy (m{1}, logical ([0 1 0 0; 1 0 0 0; 0 0 1 0; 0 0 0 0])), 2 / 3);
%! end
%! assert (matching_accuracy ([0; 0; 3; 1], truth), 1 / 3);
%! assert (isnan (matching_accuracy ([1; 2], [0; 0])));
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! W = sparse ([4 3 1 4], [1 2 1 4], [1 0.2 5 7], 4, 4);
%! p = struct ('W', W, 'I12', I12, 'n1', 2, 'n2', 2);
%! assert (matching_score (p, [1; 2]), 2 + 5 + 7);
%! assert (matching_score (p, logical ([0 1; 1 0])), 0.4);
%! assert (matching_score (p, [1; 0]), 5);
%! assert (matching_score (p, struct ('assignment', [2; 1])), 0.4);
%! assert (matching_score (W, [1 0; 0 1; 0 1; 1 0]), [14 0.4]);

%!test
%! % every refusal names its argument, what it expects and what it got
%! P = [0 0; 1 0; 0 1; 1 1; 0.5 0.4];
%! G = graph_from_points (P, 'delaunay');
%! p = matching_problem (G, G, 'sigma', 0.1);
%! full_p = p;  full_p.W = full (p.W);
%! sym_p = p;   sym_p.W = p.W + p.W.';
%! order_p = p; order_p.I12 = p.I12([2 1 3:end], :);
%! bare = rmfield (p, 'I12');
%! in = 'graph_matching:matching:badInput';
%! op = 'graph_matching:matching:badOption';
%! pts = 'P must be an n x d real double array of points, one per row';
%! forms = ['must be a result of match_graphs, an n1 x 1 assignment (the graph-2 node of each ' ...
%!          'graph-1 node, 0 for none) or an n1 x n2 logical matching'];
%! cases = {
%!  @() graph_from_points(rand(2, 30), 'knn', 3), in, ['graph_from_points: ' pts '; got 2 points of 30 coordinates: if these are 30 points of 2 coordinates, give P.''']
%!  @() graph_from_points([P P], 'delaunay'), in, 'graph_from_points: a ''delaunay'' graph needs points in the plane, P of 2 columns; got a 5 x 4 double array'
%!  @() graph_from_points(int32(P), 'delaunay'), in, ['graph_from_points: ' pts '; got a 5 x 2 int32 array: convert it with double(P)']
%!  @() graph_from_points([P; NaN 0], 'full'), in, ['graph_from_points: ' pts ', every coordinate finite; P holds NaN or Inf']
%!  @() graph_from_points({P}, 'full'), in, ['graph_from_points: ' pts '; got a 1 x 1 cell array']
%!  @() graph_from_points(P), in, 'graph_from_points: the calling form is graph_from_points(P, kind, ...), kind ''delaunay'', ''knn'', ''radius'' or ''full'''
%!  @() graph_from_points(P, 'delauny'), op, 'graph_from_points: kind must be one of ''delaunay'', ''knn'', ''radius'', ''full''; got the text ''delauny'''
%!  @() graph_from_points(P, 'knn'), in, 'graph_from_points: a ''knn'' graph needs k, the number of neighbours: graph_from_points(P, ''knn'', k)'
%!  @() graph_from_points(P, 'knn', 1.5), in, 'graph_from_points: k, the number of neighbours, must be a positive integer; got the double 1.5'
%!  @() graph_from_points(P, 'radius', -1), in, 'graph_from_points: r, the largest edge length, must be a positive finite scalar; got the double -1'
%!  @() graph_from_points(P, 'full', 'lengths'), op, 'graph_from_points: options come as name/value pairs, such as ''lengths'', ''absolute'': the last one, the text ''lengths'', has no value'
%!  @() graph_from_points(P, 'full', 'length', 'relative'), op, 'graph_from_points: unknown option ''length'' (known: lengths)'
%!  @() graph_from_points(P, 'full', 3, 'relative'), op, 'graph_from_points: option names are text (known: lengths); got the double 3 where a name belongs'
%!  @() graph_from_points(P, 'full', 'lengths', 'mean'), op, 'graph_from_points: option ''lengths'' must be one of ''absolute'', ''relative''; got the text ''mean'''
%!  @() graph_from_adjacency(P), in, 'graph_from_adjacency: A must be an n x n adjacency matrix; got a 5 x 2 double array: points go to graph_from_points(P, kind)'
%!  @() graph_from_adjacency(int8(eye(2))), in, 'graph_from_adjacency: A must be an n x n real double or logical adjacency matrix; got a 2 x 2 int8 array: convert it with double(A)'
%!  @() graph_from_adjacency([0 1; 2 0]), in, 'graph_from_adjacency: without points, the values of A are the edge lengths, so A must be symmetric; give graph_from_adjacency(A, P) for lengths from points'
%!  @() graph_from_adjacency([0 NaN; NaN 0]), in, 'graph_from_adjacency: A holds NaN or Inf; an edge is a finite nonzero'
%!  @() graph_from_adjacency(G.adjacency, P(1:4,:)), in, 'graph_from_adjacency: P must hold one point per node of A: A has 5 nodes, P 4 rows'
%!  @() graph_from_adjacency(G.adjacency, [], 'lengths', 'relative'), op, 'graph_from_adjacency: the option ''lengths'' needs the points P: graph_from_adjacency(A, P, ''lengths'', ...)'
%!  @() matching_problem(P, G), in, 'matching_problem: G1 must be a graph from graph_from_points or graph_from_adjacency; got a 5 x 2 double array: for points P give graph_from_points(P, ''delaunay'')'
%!  @() matching_problem(G, double(full(G.adjacency))), in, 'matching_problem: G2 must be a graph from graph_from_points or graph_from_adjacency; got a 5 x 5 double array: for an adjacency matrix A give graph_from_adjacency(A, P)'
%!  @() matching_problem(G, G, 'affinity', 'gauss'), op, 'matching_problem: option ''affinity'' must be one of ''gaussian'', ''log_linear'', ''L1'', ''edges'', ''binary'', ''additive''; got the text ''gauss'''
%!  @() matching_problem(G, G, 'normalization', 'D3'), op, 'matching_problem: option ''normalization'' must be one of ''none'', ''D1'', ''D2'', ''D1D2'', ''iterative''; got the text ''D3'''
%!  @() matching_problem(G, G, 'candidates', double(eye(5))), op, 'matching_problem: option ''candidates'' must be ''all'', an n1 x n2 = 5 x 5 logical mask or an m x 2 list of node pairs; got a 5 x 5 double array: a mask of 0 and 1 must be logical, logical(M)'
%!  @() matching_problem(G, G, 'candidates', true(4, 5)), op, 'matching_problem: option ''candidates'' must be ''all'', an n1 x n2 = 5 x 5 logical mask or an m x 2 list of node pairs; got a 4 x 5 logical array'
%!  @() matching_problem(G, G, 'candidates', [0 0; 1 1]), op, 'matching_problem: the candidate list holds node 0, but nodes count from 1: a 0-based list needs list + 1'
%!  @() matching_problem(G, G, 'candidates', [1 6]), op, 'matching_problem: every row of the candidate list must hold a node of graph 1 (1..5) and a node of graph 2 (1..5)'
%!  @() matching_problem(G, G, 'candidates', [1 2; 1 2]), op, 'matching_problem: the candidate list holds a pair twice'
%!  @() matching_problem(G, G, 'candidates', 'every'), op, 'matching_problem: option ''candidates'' must be one of ''all''; got the text ''every'''
%!  @() matching_problem(G, G, 'candidates', false(5)), in, 'matching_problem: no candidate match is left: the candidates must allow at least one pair'
%!  @() matching_problem(G, G, 'best', 2), op, 'matching_problem: option ''best'' keeps the candidates of largest node affinity: give ''node_affinity'' too'
%!  @() matching_problem(G, G, 'node_affinity', ones(5, 4)), op, 'matching_problem: option ''node_affinity'' must be an n1 x n2 = 5 x 5 finite real double matrix; got a 5 x 4 double array'
%!  @() matching_problem(G, G, 'weights', 1), op, 'matching_problem: the ''gaussian'' affinity takes ''sigma'', not ''weights'''
%!  @() matching_problem(G, G, 'affinity', 'edges', 'weights', 1), op, 'matching_problem: option ''weights'' needs one weight per feature (lengths, directions): 2; got 1'
%!  @() matching_problem(G, G, 'affinity', 'L1', 'sigma', 1), op, 'matching_problem: option ''sigma'' belongs to the ''gaussian'' affinity; ''L1'' takes ''weights'''
%!  @() matching_problem(G, G, 'sigma', 0), op, 'matching_problem: option ''sigma'' must be a positive finite scalar; got the double 0'
%!  @() matching_problem(G, graph_from_adjacency(G.adjacency), 'affinity', 'L1', 'features', {'directions'}), op, 'matching_problem: the feature ''directions'' needs graphs of points in the plane; G1 or G2 has none'
%!  @() matching_problem(G, G, 'iterations', -1), op, 'matching_problem: option ''iterations'' must be a nonnegative integer; got the double -1'
%!  @() match_graphs('rrwm', p), in, 'match_graphs: problem must be a matching problem from matching_problem (a struct with W, I12, n1, n2); got the text ''rrwm'': the problem comes first, then the method'
%!  @() match_graphs(bare, 'rrwm'), in, 'match_graphs: problem must be a matching problem from matching_problem (a struct with W, I12, n1, n2); it lacks I12'
%!  @() match_graphs(full_p, 'rrwm'), in, 'match_graphs: problem.W must be sparse; got a full matrix: give sparse(tril(W))'
%!  @() match_graphs(sym_p, 'rrwm'), in, 'match_graphs: problem.W must hold the lower triangle of the affinity matrix (each off-diagonal entry once); it holds entries above the diagonal: give tril(W)'
%!  @() match_graphs(order_p, 'rrwm'), in, 'match_graphs: problem.I12 must list each candidate once, in the column-major order of the n1 x n2 grid (by graph-2 node, then graph-1 node), with W''s rows and columns in the same order; matching_problem builds it so'
%!  @() match_graphs(p, 'hungarian'), in, 'match_graphs: unknown method ''hungarian''; the methods are ''SM'', ''IPFP'', ''RRWM'', ''GA'', ''eig'''
%!  @() match_graphs(p, p), in, 'match_graphs: method must be one of ''SM'', ''IPFP'', ''RRWM'', ''GA'', ''eig''; got a problem struct: the calling form is match_graphs(problem, method)'
%!  @() match_graphs(p, 'rrwm', 'refine', 2), op, 'match_graphs: option ''refine'' must be true or false; got the double 2'
%!  @() match_graphs(p, 'rrwm', 'constraints', 'both'), op, 'match_graphs: option ''constraints'' belongs to the method ''eig''; the solver RRWM takes ''options'''
%!  @() match_graphs(p, 'eig', 'options', struct()), op, 'match_graphs: option ''options'' holds a solver''s options; ''eig'' takes ''constraints'' and ''operator'''
%!  @() match_graphs(p, 'eig', 'constraints', 'two'), op, 'match_graphs: option ''constraints'' must be one of ''none'', ''one'', ''both''; got the text ''two'''
%!  @() matching_accuracy([1; 2; 3; 4; 5], struct('assignment', 1)), in, 'matching_accuracy: truth is a struct (a struct with the fields assignment): the calling form is matching_accuracy(result, truth)'
%!  @() matching_accuracy([1; 2], [1; 2; 3]), in, ['matching_accuracy: the matching ' forms '; got 2 nodes where graph 1 has 3']
%!  @() matching_accuracy([1; 1], [1; 2]), in, ['matching_accuracy: the matching ' forms '; the matching gives a graph-2 node to two graph-1 nodes']
%!  @() matching_accuracy([1; 2], [-1; 2]), in, ['matching_accuracy: truth ' forms '; every entry must be 0 or a graph-2 node (1..Inf)']
%!  @() matching_score(p, [1; 2; 3; 4; 6]), in, ['matching_score: the matching ' forms '; every entry must be 0 or a graph-2 node (1..5)']
%!  @() matching_score(setfield(p, 'I12', p.I12(1:5,:)), [1; 0; 0; 0; 0]), in, 'matching_score: problem.W must be a real sparse double n12 x n12 matrix (n12 = 5 candidates); got a 25 x 25 sparse double array'
%!  @() one_to_one_operator(2, 0, 'one', 'projected'), in, 'one_to_one_operator: n1 and n2 must be positive integers; got the double 2 and the double 0'
%!  @() one_to_one_operator(ones(2), 'one', 'projected'), in, 'one_to_one_operator: mask must be an n1 x n2 logical array of the candidates; got a 2 x 2 double array'
%!  @() one_to_one_operator(2, 2, 'all', 'projected'), op, 'one_to_one_operator: sides must be one of ''one'', ''both''; got the text ''all'''
%! };
%! for k = 1:rows (cases)
%!   assert_id_error (cases{k,1}, cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end

%!test
%! % help of every function: summary line, calling form, the sections; the
%! % example runs
%! for name = {'graph_from_points', 'graph_from_adjacency', 'matching_problem', 'match_graphs', ...
%!             'matching_accuracy', 'matching_score', 'one_to_one_operator', 'plot_matching'}
%!   text = get_help_text (name{1});
%!   assert (! isempty (regexp (text, ['^ ' name{1} '  \S'], 'once')), name{1});
%!   assert (! isempty (strfind (text, [name{1} '('])), name{1});
%!   for section = {'Inputs:', 'Outputs:', 'Errors', 'Example:'}
%!     assert (! isempty (regexp (text, ['^   ' section{1}], 'once', 'lineanchors')), '%s of %s', section{1}, name{1});
%!   end
%!   evalc (help_example (name{1}));
%! end

%!test
%! % the README's six lines, as printed, print what it says and write the
%! % picture it shows
%! root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%! [out, folder] = run_readme_example (fullfile (root, 'README.md'));
%! unwind_protect
%!   assert (out, sprintf ('100.0%% matched\n'));
%!   img = imread (fullfile (folder, 'matching.png'));
%!   assert (size (img), [540 960 3]);
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, 'local');
%!   rmdir (folder, 's');
%! end_unwind_protect

%!test
%! % installed and packaged, matching/ and solvers/ share one folder, their
%! % private/ folders merged: no function may be in both
%! root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%! names = @(d) {dir(fullfile (root, d, '*.m')).name};
%! assert (intersect (names ('matching'), names ('solvers')), cell (1, 0));
%! assert (intersect (names ('matching/private'), names ('solvers/private')), cell (1, 0));

%!function n = pixels_near (img, colour)
%!  d = abs (double (reshape (img, [], 3)) - 255 * colour);
%!  n = sum (all (d < 40, 2));
%!endfunction

%!test
%! % plot_matching writes the picture without a display: green for correct
%! % matches, red for wrong ones, one colour without truth; the file is
%! % written where asked, its folder made
%! [P1, P2, truth] = shuffled_points (12, 0, 9);
%! p = matching_problem (graph_from_points (P1, 'delaunay'), graph_from_points (P2, 'delaunay'), 'sigma', 0.1);
%! r = match_graphs (p, 'RRWM');
%! assert (matching_accuracy (r, truth), 1);
%! folder = tempname ();
%! unwind_protect
%!   file = fullfile (folder, 'sub', 'm.png');
%!   plot_matching (p, r, truth, 'file', file);
%!   img = imread (file);
%!   assert (size (img), [540 960 3]);
%!   green = [0 0.6 0.25];
%!   red = [0.85 0.1 0.1];
%!   assert (pixels_near (img, green) > 500 && pixels_near (img, red) < 20);
%!   wrong = circshift (truth, 1);
%!   plot_matching (p, wrong, truth, 'file', file, 'size', [800 400], 'ydir', 'reverse', 'title', 'shifted');
%!   img = imread (file);
%!   assert (size (img), [400 800 3]);
%!   assert (pixels_near (img, red) > 500 && pixels_near (img, green) < 20);
%!   plot_matching (p, r, [], 'file', file);
%!   img = imread (file);
%!   assert (pixels_near (img, [0 0.45 0.7]) > 500 && pixels_near (img, red) < 20);
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, 'local');
%!   if (exist (folder, 'dir'))
%!     rmdir (folder, 's');
%!   end
%! end_unwind_protect
%! G = graph_from_adjacency (p.G1.adjacency);
%! q = matching_problem (G, G);
%! assert_id_error (@() plot_matching (q, 1:12), 'graph_matching:matching:badInput', ...
%!                  'plot_matching: problem.G1 must be a graph with points (graph_from_points, or graph_from_adjacency(A, P))');
%! assert_id_error (@() plot_matching (p, r, truth, 'ydir', 'down'), 'graph_matching:matching:badOption', ...
%!                  'plot_matching: option ''ydir'' must be one of ''normal'', ''reverse''; got the text ''down''');
