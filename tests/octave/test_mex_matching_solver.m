% mex_matching_solver, the loops of the solvers of solvers/ in C++: against
% their Octave loops in reference/ (match_*_literal), for every thread count,
% and its refusals. Problems come from permuted_graph_problem (solvers/) and
% variant_problem (tests/octave/tools/).

%!function compare_with_literal (solver, W, I12, n1, n2, options, label)
%!  % The same matching and iteration count as the Octave loop; x the same
%!  % bits where the loop's steps are the module's (rrwm, graduated
%!  % assignment: no dot product feeds x), else within rounding; objectives
%!  % within rounding (the Octave loop's dot products are BLAS sums).
%!  f = str2func (['match_' solver]);
%!  g = str2func (['match_' solver '_literal']);
%!  [X, x, iterations, objective] = f (W, I12, n1, n2, options);
%!  [X0, x0, iterations0, objective0] = g (W, I12, n1, n2, options);
%!  label = sprintf ('%s, %s', solver, label);
%!  assert (isequal (X, X0), '%s: matching', label);
%!  assert (iterations == iterations0, '%s: %d iterations, not %d', label, iterations, iterations0);
%!  if (any (strcmp (solver, {'rrwm', 'graduated_assignment'})))
%!    assert (isequal (x, x0), '%s: x', label);
%!  else
%!    assert (all (abs (x - x0) <= 1e-12 * max ([abs(x0); 1])), '%s: x', label);
%!  end
%!  assert (all (abs (objective - objective0) <= 1e-12 * max ([abs(objective0); 1])), '%s: objective', label);
%!endfunction

%!test
%! % {label, problem: W, I12, n1, n2}: sizes, outliers, both rectangular
%! % shapes, candidate subsets, degenerate W
%! rand ('state', 4);
%! I4 = [1 1; 2 1; 1 2; 2 2];
%! [W, I, n1, n2, t] = permuted_graph_problem (20, 5, 0.15, 0, 1);
%! [Wo, Io, m1, m2, to] = permuted_graph_problem (15, 4, 0.1, 6, 2);
%! [Ws, Is, s1, s2, ts] = variant_problem ('swapped', Wo, Io, m1, m2, to);
%! [Wt, It, t1, t2] = variant_problem ('thinned', W, I, n1, n2, t);
%! [Wu, Iu, u1, u2] = variant_problem ('thinned', Ws, Is, s1, s2, ts);
%! [W1, I1, k1, k2] = permuted_graph_problem (1, 1, 0, 0, 3);
%! [W3, I3, r1, r2] = permuted_graph_problem (3, 2, 0.1, 1, 4);
%! [W40, I40, q1, q2] = permuted_graph_problem (40, 7, 0.2, 4, 5);
%! cases = {
%!   'n 20',                      {W, I, n1, n2}
%!   'graph 2 larger',            {Wo, Io, m1, m2}
%!   'graph 1 larger',            {Ws, Is, s1, s2}
%!   'subset',                    {Wt, It, t1, t2}
%!   'subset, graph 1 larger',    {Wu, Iu, u1, u2}
%!   'one candidate',             {W1, I1, k1, k2}
%!   '3 x 4',                     {W3, I3, r1, r2}
%!   '40 x 44',                   {W40, I40, q1, q2}
%!   % degenerate W: no entries, only a diagonal, one entry, no candidates
%!   'no entries',                {sparse(4, 4), I4, 2, 2}
%!   'diagonal only',             {sparse(1:4, 1:4, [1 3 2 0.5]), I4, 2, 2}
%!   'one entry',                 {sparse(3, 2, 0.7, 4, 4), I4, 2, 2}
%!   'no candidates',             {sparse(0, 0), zeros(0, 2), 3, 2}
%!   'grid of one',               {sparse(1, 1, 2), [1 1], 1, 1}
%! };
%! for c = 1:rows (cases)
%!   for solver = {'spectral', 'ipfp', 'rrwm', 'graduated_assignment'}
%!     compare_with_literal (solver{1}, cases{c,2}{:}, [], cases{c,1});
%!   end
%! end

%!test
%! % options: the caps bind, a start point, the plain walk, one beta, steep
%! % exponents, tolerances that never stop early
%! [W, I12, n1, n2, truth] = permuted_graph_problem (18, 5, 0.2, 3, 6);
%! rand ('state', 6);
%! % {solver, options}
%! cases = {
%!   'spectral',             struct('maxIter', 7)
%!   'spectral',             struct('tol', 0, 'maxIter', 40)
%!   'ipfp',                 struct('x0', rand(rows (I12), 1))
%!   'ipfp',                 struct('x0', double(truth), 'maxIter', 3)
%!   'ipfp',                 struct('tol', 0, 'maxIter', 12)
%!   'rrwm',                 struct('restart', 0, 'maxIter', 50)
%!   'rrwm',                 struct('restart', 1, 'inflation', 1000)
%!   'rrwm',                 struct('sinkhornIter', 1, 'sinkhornTol', 0, 'maxIter', 20)
%!   'graduated_assignment', struct('betaStart', 2, 'betaMax', 2, 'innerIter', 9, 'innerTol', 0)
%!   'graduated_assignment', struct('betaMax', 1000)
%!   'graduated_assignment', struct('betaRate', 3, 'sinkhornIter', 200, 'sinkhornTol', 1e-12)
%! };
%! for c = 1:rows (cases)
%!   compare_with_literal (cases{c,1}, W, I12, n1, n2, cases{c,2}, sprintf ('options %d', c));
%! end

%!function [a, b, c, d, e] = five_outputs (varargin)
%!  [a, b, c, d, e] = mex_matching_solver (varargin{:});
%!endfunction

%!test
%! % problems whose products and softassign grid split over threads (about
%! % 2e6 stored entries, a 264 x 264 grid; and complete graphs, whose W takes
%! % the dense form): the same bits for 1, 2, 3 and every core
%! [W, I12, n1, n2] = permuted_graph_problem (260, 8, 0.1, 4, 7);
%! [Wd, Id, d1, d2] = permuted_graph_problem (34, 40, 0.1, 0, 9);
%! f = @() nthargout (1:4, @mex_matching_solver, 'spectral', Wd, Id, d1, d2);
%! assert_thread_independent (f, 'spectral, dense');
%! opts = {'spectral',             struct('maxIter', 1000, 'tol', 1e-9)
%!         'ipfp',                 struct('maxIter', 100, 'tol', 1e-9, 'x0', [])
%!         'rrwm',                 struct('maxIter', 6, 'tol', 1e-9, 'restart', 0.8, 'inflation', 30, ...
%!                                        'sinkhornTol', 1e-6, 'sinkhornIter', 100)
%!         'graduated_assignment', struct('betaStart', 0.5, 'betaRate', 2, 'betaMax', 30, 'innerIter', 2, ...
%!                                        'innerTol', 1e-3, 'sinkhornTol', 1e-3, 'sinkhornIter', 30)};
%! for s = 1:rows (opts)
%!   f = @() nthargout (1:4, @mex_matching_solver, opts{s,1}, W, I12, n1, n2, opts{s,2});
%!   assert_thread_independent (f, opts{s,1});
%! end

%!test
%! % outputs: the first always, the others when asked for
%! W = sparse ([4 3], [1 2], [1 0.2], 4, 4);
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! opts = struct ('maxIter', 1000, 'tol', 1e-9);
%! mex_matching_solver ('spectral', W, I12, 2, 2, opts);
%! assert (ans, [1; 0; 0; 1]);
%! [X, x, iterations, objective] = mex_matching_solver ('spectral', W, I12, 2, 2, opts);
%! assert ({X, size(x), size(objective)}, {[1; 0; 0; 1], [4 1], [iterations 1]});

%!test
%! % I12, n1, n2 and the options in every numeric class are read as their values
%! W = sparse ([4 3 2], [1 2 1], [1 0.2 0.5], 4, 4);
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! opts = struct ('maxIter', 3, 'tol', 0, 'x0', [2; 0; 0; 1]);
%! want = nthargout (1:4, @mex_matching_solver, 'ipfp', W, I12, 2, 2, opts);
%! for c = {'single', 'int8', 'uint8', 'int16', 'uint16', 'int32', 'uint32', 'int64', 'uint64'}
%!   k = str2func (c{1});
%!   o = struct ('maxIter', k (3), 'tol', k (0), 'x0', k (opts.x0));
%!   got = nthargout (1:4, @mex_matching_solver, 'ipfp', W, k (I12), k (2), k (2), o);
%!   assert (isequal (got, want), c{1});
%! end

%!test
%! % the defaults form: each method's options, in the order of its help
%! assert (mex_matching_solver ('spectral'), struct ('maxIter', 1000, 'tol', 1e-9));
%! assert (mex_matching_solver ('ipfp'), struct ('maxIter', 100, 'tol', 1e-9, 'x0', []));
%! assert (mex_matching_solver ('rrwm'), struct ('maxIter', 100, 'tol', 1e-5, 'restart', 0.8, ...
%!         'inflation', 30, 'sinkhornTol', 1e-6, 'sinkhornIter', 100));
%! assert (mex_matching_solver ('graduated_assignment'), struct ('betaStart', 0.5, 'betaRate', 1.075, ...
%!         'betaMax', 30, 'innerIter', 4, 'innerTol', 1e-3, 'sinkhornTol', 1e-3, 'sinkhornIter', 30));

%!test
%! % called directly, the module raises the solvers' errors (test_solvers has
%! % every one through the solvers), with its name in front; what only a
%! % direct call gets wrong fails an assertion
%! W = sparse ([4 3], [1 2], [1 0.2], 4, 4);
%! I12 = [1 1; 2 1; 1 2; 2 2];
%! entry = 'solver_cores/mex_matching_solver.cpp';
%! call = 'solver_cores/solver_call.h';
%! % {inputs, condition, file}
%! cases = {
%!   {'spectral', W, I12, 2},             'nrhs>=5',               call
%!   {"spectral\0x", W, I12, 2, 2},       'call.method!=nullptr',  call
%!   {'Spectral', W, I12, 2, 2},          'call.method!=nullptr',  call
%!   {1, W, I12, 2, 2},                   'call.method!=nullptr',  call
%!   {repmat('a', 1, 40), W, I12, 2, 2},  'call.method!=nullptr',  call
%!   {'spectrum'},                        'method!=nullptr',       entry
%! };
%! for k = 1:rows (cases)
%!   assert_mex_error (@() mex_matching_solver (cases{k,1}{:}), cases{k,2}, cases{k,3}, sprintf ('case %d', k));
%! end
%! assert_mex_error (@() five_outputs ('spectral', W, I12, 2, 2), 'nlhs<=N_OUT', entry, 'five outputs');
%! assert_id_error (@() mex_matching_solver ('rrwm', W * Inf, I12, 2, 2), 'graph_matching:solver:badInput', ...
%!                  'mex_matching_solver: match_rrwm: W must hold finite values: it holds NaN or Inf');
%! assert_id_error (@() mex_matching_solver ('ipfp', W, I12, 2, 2, struct ('x0', 1)), ...
%!                  'graph_matching:solver:badOption', ['mex_matching_solver: match_ipfp: option ''x0'' ' ...
%!                  'must be [] or a vector of n12 = 4 finite values of at least 0']);
%! % soft scores that overflow, through the solver: its own error
%! [Wp, Ip, n1, n2] = permuted_graph_problem (8, 4, 0, 0, 1);
%! assert_id_error (@() match_graduated_assignment (Wp, Ip, n1, n2, struct ('betaStart', 1e307, 'betaRate', 2, 'betaMax', realmax)), ...
%!                  'graph_matching:solver:badOption', ['match_graduated_assignment: the soft scores overflowed ' ...
%!                  'to NaN: no matching (an option too large for this W)']);
