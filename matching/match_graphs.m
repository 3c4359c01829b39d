function result = match_graphs (problem, method, varargin)
  % match_graphs  Solve a matching problem with a solver or a spectral relaxation.
  %   result = match_graphs(problem, method)
  %   result = match_graphs(problem, method, 'refine', true, ...)
  %
  %   Finds a one-to-one matching of the problem's graphs that scores high
  %   under x'*W*x, with one of the solvers of matching_solvers or the
  %   leading eigenvector of the affinity matrix, and optionally refines it
  %   by ICM (mex_icm_refine).
  %
  %   Inputs:
  %     problem  a problem of matching_problem (or a struct with its fields
  %              W, I12, n1, n2 for an affinity of your own: W the lower
  %              triangle, sparse; I12 in the column-major grid order).
  %     method   'SM', 'IPFP', 'RRWM', 'GA' (the solvers' names in
  %              matching_solvers, any letter case, or their functions
  %              'match_spectral', ...), an element of matching_solvers()
  %              (its options are used), or
  %              'eig'  the leading eigenvector of W (eigs on
  %                     mex_symmetric_lower_product), or with 'constraints'
  %                     of K*W*K, K the projector of one_to_one_operator
  %                     (mex_constrained_product or mex_projected_product);
  %                     its negative part clipped, scaled by Sinkhorn
  %                     (mex_bistochastic, tolerance 1e-6, at most 200
  %                     iterations) on the n1 x n2 grid and assigned by
  %                     mex_optimal_assignment.
  %   Options (name/value pairs):
  %     'refine'       true: ICM refinement of the matching (default false).
  %                    ICM's conventions are taken care of: it sees the full
  %                    symmetric W, the diagonal as the linear score, any
  %                    shape n1 x n2 and nodes left unmatched.
  %     'options'      a struct of the solver's options (help of its
  %                    function; default [] for its defaults).
  %     'constraints'  'eig' only: 'none' (default), 'one' (equal sums over
  %                    graph 1's nodes) or 'both' (over both graphs' nodes).
  %     'operator'     'eig' only: 'constrained' (default) or 'projected'.
  %
  %   Outputs:
  %     result  struct with the fields
  %       method        the method's name
  %       assignment    n1 x 1: the graph-2 node of each graph-1 node, 0 for
  %                     none (after ICM when refined)
  %       matching      n1 x n2 logical: the same matching on the grid
  %       score         x'*W*x of the matching (matching_score)
  %       iterations    the solver's iterations ('eig': eigs' products)
  %       time          seconds from the problem to the matching, ICM included
  %       soft          n1 x n2: the solver's soft score of every candidate
  %                     ('eig': the scaled eigenvector), 0 off the candidates
  %       refined       whether ICM ran
  %       initial_assignment, initial_score   the matching before ICM (the
  %                     same as assignment and score when not refined)
  %       icm_gains     the score ICM gained in each sweep ([] when not
  %                     refined); icm_time: its seconds (0 when not refined)
  %
  %   Errors (identifier graph_matching:matching:badInput or :badOption):
  %   a problem without its fields, W full (hint: sparse(tril(W))) or with
  %   entries above the diagonal (hint: tril(W)), candidates out of the grid
  %   order, an unknown method (the valid ones are listed), the arguments
  %   swapped, an unknown option, 'constraints' or 'operator' with a solver,
  %   'options' with 'eig'. The solvers raise their own errors for their
  %   options (graph_matching:solver:badOption).
  %
  %   Example:
  %     P = [0 0; 1 0; 0 1; 1 1; 0.5 0.4];
  %     G1 = graph_from_points(P, 'delaunay');
  %     G2 = graph_from_points(P([2 1 3 4 5], :), 'delaunay');
  %     problem = matching_problem(G1, G2, 'sigma', 0.1);
  %     result = match_graphs(problem, 'rrwm', 'refine', true);
  %     result.assignment.'                     % [2 1 3 4 5]
  %     result = match_graphs(problem, 'eig', 'constraints', 'both');
  %     result.assignment.'                     % the same
  %
  %   See also matching_problem, matching_solvers, matching_accuracy,
  %   matching_score, one_to_one_operator, plot_matching.

  me = 'match_graphs';
  if (nargin < 2)
    bad_input (me, 'the calling form is match_graphs(problem, method, ...), method ''RRWM'', ''eig'', ...');
  end
  problem = check_problem (me, problem);
  solver = method_of (me, method);
  [opts, given] = name_value_options (me, varargin, ...
      struct ('refine', false, 'options', [], 'constraints', 'none', 'operator', 'constrained'));
  if (~((islogical (opts.refine) || isnumeric (opts.refine)) && isscalar (opts.refine) ...
        && any (opts.refine == [0 1])))
    bad_option (me, 'option ''refine'' must be true or false; got %s', describe (opts.refine));
  end
  if (isempty (solver))
    name = 'eig';
    if (any (strcmp (given, 'options')))
      bad_option (me, 'option ''options'' holds a solver''s options; ''eig'' takes ''constraints'' and ''operator''');
    end
    constraints = choose (me, 'option ''constraints''', opts.constraints, {'none', 'one', 'both'});
    form = choose (me, 'option ''operator''', opts.operator, {'constrained', 'projected'});
  else
    name = solver.name;
    for o = {'constraints', 'operator'}
      if (any (strcmp (given, o{1})))
        bad_option (me, 'option ''%s'' belongs to the method ''eig''; the solver %s takes ''options''', o{1}, name);
      end
    end
    solver_options = solver.options;
    if (any (strcmp (given, 'options')))
      solver_options = opts.options;
    end
  end

  [n1, n2, mask] = deal (problem.n1, problem.n2, problem.mask);
  started = tic;
  soft = zeros (n1, n2);
  if (isempty (solver))
    op = [];
    if (~strcmp (constraints, 'none'))
      op = one_to_one_operator (mask, constraints, form);
    end
    [x, iterations] = leading_vector (problem.W, op, form);
    soft(mask) = max (x, 0);
    soft = mex_bistochastic (soft, 1e-6, 200);
    assignment = best_assignment (soft, mask);
  else
    [X, x, iterations] = solver.solve (problem.W, problem.I12, n1, n2, solver_options);
    soft(mask) = x;
    assignment = zeros (n1, 1);
    assignment(problem.I12(X == 1, 1)) = problem.I12(X == 1, 2);
  end
  solve_time = toc (started);
  score = score_of (problem, assignment);
  result = struct ('method', name, 'assignment', assignment, 'matching', grid_of (assignment, n2), ...
                   'score', score, 'iterations', iterations, 'time', solve_time, 'soft', soft, ...
                   'refined', logical (opts.refine), 'initial_assignment', assignment, ...
                   'initial_score', score, 'icm_gains', [], 'icm_time', 0);
  if (opts.refine)
    started = tic;
    [assignment, gains] = icm_refined (problem, assignment);
    result.icm_time = toc (started);
    result.time = solve_time + result.icm_time;
    result.assignment = assignment;
    result.matching = grid_of (assignment, n2);
    result.score = score_of (problem, assignment);
    result.icm_gains = gains;
  end
end

function solver = method_of (me, method)
  % the row of matching_solvers that METHOD names, [] for 'eig'
  if (isstruct (method) && isscalar (method) && all (isfield (method, {'name', 'solve', 'options'})))
    solver = method;
    return;
  end
  if (isstring (method) && isscalar (method))
    method = char (method);
  end
  if (ischar (method) && strcmpi (method, 'eig'))
    solver = [];
    return;
  end
  solvers = matching_solvers ();
  names = {solvers.name};
  if (ischar (method))
    hit = find (strcmpi (method, names), 1);
    if (~isempty (hit))
      solver = solvers(hit);
      return;
    end
  end
  functions = cellfun (@func2str, {solvers.solve}, 'UniformOutput', false);
  listing = strjoin (strcat ('''', [names, {'eig'}], ''''), ', ');
  if (isstruct (method) && isfield (method, 'W'))
    bad_input (me, 'method must be one of %s; got a problem struct: the calling form is match_graphs(problem, method)', ...
               listing);
  end
  if (~(ischar (method) && size (method, 1) <= 1))
    bad_input (me, 'method must be one of %s, or an element of matching_solvers(); got %s', listing, describe (method));
  end
  hit = find (strcmpi (method, functions), 1);
  if (isempty (hit))
    bad_input (me, 'unknown method ''%s''; the methods are %s', method, listing);
  end
  solver = solvers(hit);
end

function s = score_of (problem, assignment)
  % x'*W*x of the matching, as matching_score gives it, for the checked problem
  x = candidate_indicator ('match_graphs', problem, assignment);
  s = x.' * mex_symmetric_lower_product (x, problem.W);
end

function M = grid_of (assignment, n2)
  n1 = numel (assignment);
  M = false (n1, n2);
  a = find (assignment > 0);
  M(a + n1 * (assignment(a) - 1)) = true;
end
