function assignment = best_assignment (S)
  % ASSIGNMENT = best_assignment (S)
  % The one-to-one assignment of largest total S by mex_optimal_assignment,
  % which minimizes a nonnegative cost: max(S(:)) - S. ASSIGNMENT(a) is the
  % column of row a (0 when there are more rows than columns and a is left out).
  assignment = mex_optimal_assignment (max (S(:)) - S);
end
