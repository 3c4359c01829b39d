% The graph-matching solvers of solvers/ (match_spectral, match_ipfp,
% match_rrwm, match_graduated_assignment), their table matching_solvers and
% matching_score. Problems come from permuted_graph_problem (solvers/).

%!function S = full_symmetric (W)
%!  S = full (W + W.' - diag (diag (W)));
%!endfunction

%!function check_matching (X, I12, n1, n2, label)
%!  % X marks a one-to-one matching among the candidates.
%!  assert (isequal (size (X), [rows(I12) 1]), label);
%!  assert (all (X == 0 | X == 1), label);
%!  used = I12(X == 1, :);
%!  assert (numel (unique (used(:,1))) == rows (used) && numel (unique (used(:,2))) == rows (used), label);
%!  assert (all (used(:,1) <= n1 & used(:,2) <= n2), label);
%!endfunction

%!test
%! % noise-free problems, a graph and its permuted copy: every solver recovers
%! % the permutation, also among a subset of candidates and when one graph has
%! % extra nodes (without edges)
%! for seed = 1:2
%!   [W, I12, n1, n2, truth] = permuted_graph_problem (30, 6, 0, 0, seed);
%!   rand ('state', seed);
%!   wide = nthargout (1:5, @variant_problem, 'padded', W, I12, n1, n2, truth, 4);
%!   cases = {'square',          {W, I12, n1, n2, truth}
%!            'subset',          nthargout(1:5, @variant_problem, 'thinned', W, I12, n1, n2, truth)
%!            'graph 2 larger',  wide
%!            'graph 1 larger',  nthargout(1:5, @variant_problem, 'swapped', wide{:})};
%!   for c = 1:rows (cases)
%!     [Wc, Ic, m1, m2, tc] = cases{c,2}{:};
%!     for s = matching_solvers ()
%!       label = sprintf ('%s, %s, seed %d', s.name, cases{c,1}, seed);
%!       X = s.solve (Wc, Ic, m1, m2, s.options);
%!       assert (isequal (X, double (tc)), label);
%!     end
%!   end
%! end

%!test
%! % on noisy problems with a subset of candidates, in both shapes: a
%! % one-to-one matching of min(n1, n2) pairs; objective(k) is the score of
%! % the k-th iterate, the last one that of x; no more iterations than allowed
%! for seed = 1:3
%!   [W, I12, n1, n2, truth] = permuted_graph_problem (25, 5, 0.2, 5, seed);
%!   [W, I12, n1, n2, truth] = variant_problem ('thinned', W, I12, n1, n2, truth);
%!   for shape = 1:2
%!     for s = matching_solvers ()
%!       label = sprintf ('%s, seed %d, %d x %d', s.name, seed, n1, n2);
%!       [X, x, iterations, objective] = s.solve (W, I12, n1, n2, s.options);
%!       check_matching (X, I12, n1, n2, label);
%!       assert (sum (X) == min (n1, n2) && isequal (size (x), size (X)), label);
%!       assert (all (isfinite (x) & x >= 0), label);
%!       assert (isequal (size (objective), [iterations 1]), label);
%!       assert (iterations >= 1 && iterations <= 300, label);
%!       assert (objective(end), matching_score (W, x), 1e-12 * abs (objective(end)));
%!     end
%!     [W, I12, n1, n2, truth] = variant_problem ('swapped', W, I12, n1, n2, truth);
%!   end
%! end

%!test
%! % the fixed point method's score never decreases, from the uniform start
%! % and from a random one; its X, the best matching it met, scores at least
%! % as well as the matching a further step from its last x would take
%! for seed = 1:4
%!   [W, I12, n1, n2] = permuted_graph_problem (30, 5, 0.3, 10 * (seed > 2), seed);
%!   for x0 = {[], rand(rows (I12), 1)}
%!     [X, x, iterations, objective] = match_ipfp (W, I12, n1, n2, struct ('x0', x0{1}));
%!     assert (iterations > 2);
%!     assert (all (diff (objective) >= -1e-12 * objective(end)), sprintf ('seed %d', seed));
%!     assert (matching_score (W, X) >= matching_score (W, match_ipfp (W, I12, n1, n2, ...
%!                                                      struct ('x0', x, 'maxIter', 1))));
%!   end
%! end

%!test
%! % spectral matching: x is W's leading eigenvector, the objective tends to
%! % its largest eigenvalue; the random walk without restart converges to the
%! % same vector, scaled to sum 1
%! [W, I12, n1, n2] = permuted_graph_problem (12, 4, 0.2, 2, 5);
%! [V, D] = eig (full_symmetric (W));
%! [lambda, k] = max (diag (D));
%! v = abs (V(:,k));
%! [X, x, iterations, objective] = match_spectral (W, I12, n1, n2);
%! assert (x, v, 1e-6);
%! assert (norm (x), 1, 1e-12);
%! assert (objective(end), lambda, 1e-9 * lambda);
%! [~, y] = match_rrwm (W, I12, n1, n2, struct ('restart', 0, 'maxIter', 10000, 'tol', 1e-9));
%! assert (sum (y), 1, 1e-12);
%! assert (y, v / sum (v), 1e-6 / sum (v));

%!test
%! % options take effect: maxIter bounds the iterations, a single beta runs
%! % at most innerIter iterations, the fixed point method started at the
%! % optimum stays there
%! [W, I12, n1, n2, truth] = permuted_graph_problem (20, 5, 0, 0, 7);
%! for solve = {@match_spectral, @match_ipfp, @match_rrwm}
%!   [~, ~, iterations, objective] = solve{1} (W, I12, n1, n2, struct ('maxIter', 1));
%!   assert (iterations == 1 && numel (objective) == 1, func2str (solve{1}));
%! end
%! [~, ~, iterations] = match_graduated_assignment (W, I12, n1, n2, ...
%!   struct ('betaStart', 2, 'betaMax', 2, 'innerIter', 3, 'innerTol', 0));
%! assert (iterations, 3);
%! [~, ~, iterations] = match_graduated_assignment (W, I12, n1, n2, ...
%!   struct ('betaStart', 1, 'betaRate', 2, 'betaMax', 7.9, 'innerIter', 2, 'innerTol', 0));
%! assert (iterations, 6);    % betas 1, 2, 4
%! [X, x, iterations] = match_ipfp (W, I12, n1, n2, struct ('x0', double (truth')));
%! assert ([X x], double ([truth truth]));
%! assert (iterations, 1);

%!test
%! % steep exponents (beta up to 1000, inflation 1000), in both shapes: the
%! % softassign neither overflows nor turns a line of tiny entries into NaN,
%! % and the matchings stay right
%! [W, I12, n1, n2, truth] = permuted_graph_problem (30, 6, 0, 0, 8);
%! [W, I12, n1, n2, truth] = variant_problem ('padded', W, I12, n1, n2, truth, 4);
%! for shape = 1:2
%!   [X, x] = match_graduated_assignment (W, I12, n1, n2, struct ('betaMax', 1000));
%!   assert (isequal (X, double (truth)) && all (isfinite (x)), 'GA, %d x %d', n1, n2);
%!   [X, x] = match_rrwm (W, I12, n1, n2, struct ('inflation', 1000));
%!   assert (isequal (X, double (truth)) && all (isfinite (x)), 'RRWM, %d x %d', n1, n2);
%!   [W, I12, n1, n2, truth] = variant_problem ('swapped', W, I12, n1, n2, truth);
%! end
%! % a column whose entries all lie exp(-720) below their rows' largest:
%! % subnormal, their sum would scale to Inf
%! [X, x] = match_graduated_assignment (sparse (2, 1, 1, 4, 4), [1 1; 2 1; 1 2; 2 2], 2, 2, ...
%!                                      struct ('betaStart', 1440, 'betaMax', 1440));
%! assert (all (isfinite (x)) && sum (X) == 2);

%!test
%! % degenerate problems: no affinity at all, no candidates
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! for s = matching_solvers ()
%!   [X, x] = s.solve (sparse (4, 4), I12, 2, 2, s.options);
%!   check_matching (X, I12, 2, 2, s.name);
%!   assert (sum (X) == 2, s.name);
%!   assert (all (isfinite (x)), s.name);
%!   [X, x, iterations, objective] = s.solve (sparse (0, 0), zeros (0, 2), 3, 2, s.options);
%!   assert (isequal ({size(X), size(x), columns(objective)}, {[0 1], [0 1], 1}), s.name);
%! end

%!test
%! % bad options: the error names the solver and the option
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! W = sparse ([4 3], [1 2], [1 0.2], 4, 4);
%! % {solver, options, message after "<solver>: "}
%! cases = {
%!   @match_spectral,             3,                            'options must be a scalar struct'
%!   @match_spectral,             {},                           'options must be a scalar struct'
%!   @match_spectral,             struct('tol', {1, 2}),        'options must be a scalar struct'
%!   @match_spectral,             struct('maxiter', 5),         'unknown option ''maxiter'' (known: maxIter, tol)'
%!   @match_spectral,             struct('maxIter', 0),         'option ''maxIter'' must be a positive integer'
%!   @match_spectral,             struct('maxIter', 2.5),       'option ''maxIter'' must be a positive integer'
%!   @match_spectral,             struct('maxIter', [1 2]),     'option ''maxIter'' must be a positive integer'
%!   @match_spectral,             struct('tol', -1),            'option ''tol'' must be a finite real scalar of at least 0'
%!   @match_spectral,             struct('tol', NaN),           'option ''tol'' must be a finite real scalar of at least 0'
%!   @match_ipfp,                 struct('tol', '1e-3'),        'option ''tol'' must be a finite real scalar of at least 0'
%!   @match_ipfp,                 struct('x0', ones(3, 1)),     'option ''x0'' must be [] or a vector of n12 = 4 finite values of at least 0'
%!   @match_ipfp,                 struct('x0', -ones(4, 1)),    'option ''x0'' must be [] or a vector of n12 = 4 finite values of at least 0'
%!   @match_rrwm,                 struct('restart', 1.5),       'option ''restart'' must be a real scalar in [0, 1]'
%!   @match_rrwm,                 struct('inflation', 0),       'option ''inflation'' must be a finite real scalar above 0'
%!   @match_rrwm,                 struct('sinkhornIter', Inf),  'option ''sinkhornIter'' must be a positive integer'
%!   @match_rrwm,                 struct('alpha', 0.2),         'unknown option ''alpha'' (known: maxIter, tol, restart, inflation, sinkhornTol, sinkhornIter)'
%!   @match_graduated_assignment, struct('betaRate', 1),        'option ''betaRate'' must be a finite real scalar above 1'
%!   @match_graduated_assignment, struct('betaStart', 1i),      'option ''betaStart'' must be a finite real scalar above 0'
%!   @match_graduated_assignment, struct('betaMax', 0.1),       'option ''betaMax'' must be at least betaStart (0.5)'
%! };
%! for k = 1:rows (cases)
%!   name = func2str (cases{k,1});
%!   assert_id_error (@() cases{k,1} (W, I12, 2, 2, cases{k,2}), 'graph_matching:solver:badOption', ...
%!                    [name ': ' cases{k,3}], sprintf ('case %d', k));
%! end

%!test
%! % bad problems: the error names the input, for every solver
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! W = sparse ([4 3], [1 2], [1 0.2], 4, 4);
%! S = W + W.';
%! sizes = 'the graph sizes n1 and n2 must be positive integers';
%! list = 'the candidate list I12 must be a real n12 x 2 array';
%! nodes = 'every row of I12 must hold a node of graph 1 (1..n1) and a node of graph 2 (1..n2)';
%! matrix = 'W must be a real sparse double n12 x n12 matrix (n12 = 4 candidates)';
%! finite = 'W must hold finite values: it holds NaN or Inf';
%! % {W, I12, n1, n2, message after "<solver>: "}
%! cases = {
%!   W,          I12,                  0,   2,     sizes
%!   W,          I12,                  2.5, 2,     sizes
%!   W,          I12,                  2,   [2 2], sizes
%!   W,          I12.',                2,   2,     list
%!   W,          I12 + 0.5,            2,   2,     nodes
%!   W,          I12,                  1,   2,     nodes
%!   W,          [1 1; 2 1; 1 2; 2 0], 2,   2,     nodes
%!   W,          [I12(1:3,:); 1 1],    2,   2,     'I12 lists a candidate pair twice'
%!   full(W),    I12,                  2,   2,     matrix
%!   W(1:3,1:3), I12,                  2,   2,     matrix
%!   W * 1i,     I12,                  2,   2,     matrix
%!   S,          I12,                  2,   2,     'W must be stored as its lower triangle (tril): it holds entries above the diagonal'
%!   W * NaN,    I12,                  2,   2,     finite
%!   W - 2*Inf*(W == 1), I12,          2,   2,     finite
%! };
%! for s = matching_solvers ()
%!   name = func2str (s.solve);
%!   for k = 1:rows (cases)
%!     assert_id_error (@() s.solve (cases{k,1:4}), 'graph_matching:solver:badInput', ...
%!                      [name ': ' cases{k,5}], sprintf ('%s, case %d', name, k));
%!   end
%!   assert_id_error (@() s.solve (W, I12, 2, 2, [], []), 'graph_matching:solver:badInput', ...
%!                    [name ': too many inputs: W, I12, n1, n2 and options'], name);
%! end

%!test
%! % help of every function: summary line, calling form, sections; the
%! % example runs and finds the matching it names
%! for name = {'match_spectral', 'match_ipfp', 'match_rrwm', 'match_graduated_assignment', ...
%!             'matching_solvers', 'matching_score'}
%!   text = get_help_text (name{1});
%!   assert (! isempty (regexp (text, ['^ ' name{1} '  \S'], 'once')), name{1});
%!   assert (! isempty (strfind (text, [name{1} '('])), name{1});
%!   solver = strncmp (name{1}, 'match_', 6);
%!   for section = {{'Outputs:', 'Example:'}, {'Options:', 'Example:'}}{1 + solver}
%!     assert (! isempty (regexp (text, ['^   ' section{1}], 'once', 'lineanchors')), name{1});
%!   end
%!   code = help_example (name{1});
%!   evalc (code);
%!   if (solver)
%!     assert (isequal (I12(X == 1, :), [1 1; 2 2]), name{1});
%!   end
%! end
