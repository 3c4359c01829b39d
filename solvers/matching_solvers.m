function solvers = matching_solvers ()
  % matching_solvers  The graph-matching solvers, as a table to iterate over.
  %   solvers = matching_solvers()
  %
  %   Returns one element per solver, in this order: spectral matching
  %   (match_spectral), the integer projected fixed point method
  %   (match_ipfp), reweighted random walks (match_rrwm) and graduated
  %   assignment (match_graduated_assignment). Every solver is called alike,
  %     [X, x, iterations, objective] = s.solve(W, I12, n1, n2, s.options)
  %   so an experiment compares them all on the same problems by looping
  %   over this table; a variant with other options is another element with
  %   the same solve and a name of its own.
  %
  %   Each solve runs in the module mex_matching_solver (C++): the checks,
  %   the iterations and the matching in one call, with the results of the
  %   steps each solver's help describes. The products with a large W and
  %   large softassign grids use several threads, at most the CPUs the
  %   process may use and GM_THREADS when set, with the same results for
  %   every count (threads untested under MATLAB); Ctrl-C stops a solve.
  %
  %   Outputs:
  %     solvers  struct array with the fields
  %                name     short name for tables and legends ('SM', 'IPFP',
  %                         'RRWM', 'GA')
  %                label    the method's full name
  %                solve    handle of the solver function
  %                options  the options passed ([] for the defaults)
  %
  %   The solvers' inputs:
  %     W        n12 x n12 sparse double: the affinities of the n12 candidate
  %              matches (nonnegative), stored as the lower triangle of the
  %              symmetric matrix, diagonal included, as mex_build_affinity
  %              returns it. The full symmetric matrix is never formed.
  %     I12      n12 x 2: the candidate matches, 1-based; row k holds the
  %              graph-1 node and the graph-2 node of candidate k.
  %     n1, n2   the numbers of nodes of graph 1 and graph 2.
  %     options  struct of the solver's options (its help lists them); a
  %              missing field, or options omitted or [], gives the default.
  %
  %   The solvers' outputs:
  %     X           n12 x 1 double, 1 on the candidates of a one-to-one
  %                 matching (min(n1, n2) matches where the candidates allow)
  %                 and 0 elsewhere; I12(X == 1, :) lists the matched pairs.
  %     x           n12 x 1 double: the soft score of every candidate.
  %     iterations  the number of iterations run.
  %     objective   iterations x 1: objective(k) = x_k'*W*x_k, the score of
  %                 the k-th iterate under the full symmetric W.
  %
  %   The solvers' errors (Octave errors with these identifiers, the message
  %   naming the solver and the input or the option):
  %     graph_matching:solver:badInput   n1 or n2 not a positive integer, I12
  %                                      not n12 x 2, a node out of range, a
  %                                      pair listed twice, W not a real
  %                                      sparse n12 x n12 matrix, W holding
  %                                      entries above its diagonal, W
  %                                      holding NaN or Inf
  %     graph_matching:solver:badOption  options not a struct, an unknown
  %                                      option, a value out of its range,
  %                                      soft scores that overflow (a betaMax
  %                                      of match_graduated_assignment too
  %                                      large for W)
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
  %     for s = matching_solvers()
  %       X = s.solve(W, I12, 2, 2, s.options);
  %       fprintf('%-5s %s\n', s.name, mat2str(I12(X == 1, :)));
  %     end
  %
  %   See also match_spectral, match_ipfp, match_rrwm,
  %   match_graduated_assignment, matching_score.

  solvers = struct ('name',    {'SM', 'IPFP', 'RRWM', 'GA'}, ...
                    'label',   {'spectral matching', 'integer projected fixed point', ...
                                'reweighted random walks', 'graduated assignment'}, ...
                    'solve',   {@match_spectral, @match_ipfp, @match_rrwm, ...
                                @match_graduated_assignment}, ...
                    'options', {[], [], [], []});
end
