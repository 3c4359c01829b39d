function assignment = best_assignment (S, mask)
  % ASSIGNMENT = best_assignment (S, MASK): the one-to-one assignment of
  % largest total S over the pairs MASK allows (n1 x n2, column-major),
  % by mex_optimal_assignment, which minimizes a nonnegative cost:
  % max(S) - S, the other pairs forbidden. ASSIGNMENT(a) is the graph-2
  % node of graph-1 node a, 0 when a is left out.
  S(~mask) = -Inf;
  assignment = mex_optimal_assignment (max ([S(mask); 0]) - S);
end
