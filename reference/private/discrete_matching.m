function X = discrete_matching (x, prob)
  % The one-to-one matching of largest total score x over the candidates
  % (mex_optimal_assignment on the costs max(x, 0) - x, never negative;
  % non-candidates forbidden), as an n12 x 1 indicator.
  S = -Inf (prob.n1, prob.n2);
  S(prob.ind) = x;
  C = max ([x; 0]) - S;
  assignment = mex_optimal_assignment (C);
  r = find (assignment);
  pos = zeros (prob.n1, prob.n2);
  pos(prob.ind) = 1:prob.n12;
  X = zeros (prob.n12, 1);
  X(pos(r + prob.n1 * (assignment(r) - 1))) = 1;
end
