function solvers = matching_solvers ()
  % matching_solvers  The graph-matching solvers, as a table to iterate over.
  %   solvers = matching_solvers()
  %
  %   Returns one element per solver, in this order: spectral matching,
  %   the integer projected fixed point method, reweighted random walks and
  %   graduated assignment. Every solver is called alike,
  %     [X, x, iterations, objective] = s.solve(W, I12, n1, n2, s.options)
  %   so an experiment compares them all on the same problems by looping
  %   over this table; a variant with other options is another element with
  %   the same solve and a name of its own.
  %
  %   Outputs:
  %     solvers  struct array with the fields
  %                name     short name for tables and legends ('SM', 'IPFP',
  %                         'RRWM', 'GA')
  %                label    the method's full name
  %                solve    handle of the solver function
  %                options  the options passed ([] for the defaults)
  %
  %   Example:
  %     I12 = [1 1; 2 1; 1 2; 2 2];
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
  %     for s = matching_solvers()
  %       X = s.solve(W, I12, 2, 2, s.options);
  %       printf('%-5s %s\n', s.name, mat2str(I12(X == 1, :)));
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
