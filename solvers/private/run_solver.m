function [X, x, iterations, objective] = run_solver (method, W, I12, n1, n2, rest)
  % The solve of mex_matching_solver, which checks the problem and the
  % options REST (nothing, or the options) as the solvers document them and
  % raises their errors; those are raised here again without the module's
  % name that the host puts in front, so that they read as the solver's own.
  try
    [X, x, iterations, objective] = mex_matching_solver (method, W, I12, n1, n2, rest{:});
  catch err
    if (strncmp (err.identifier, 'graph_matching:solver:', 22))
      error (err.identifier, '%s', regexprep (err.message, '^mex_matching_solver: ', ''));
    end
    rethrow (err);
  end
end
