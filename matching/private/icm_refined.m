function [assignment, gains] = icm_refined (problem, assignment)
  % [ASSIGNMENT, GAINS] = icm_refined (PROBLEM, ASSIGNMENT): ICM refinement
  % (mex_icm_refine) of the matching ASSIGNMENT (n1 x 1, 0 for a graph-1 node
  % left out) under the score x'*S*x, S the symmetric affinity matrix whose
  % lower triangle is PROBLEM.W. mex_icm_refine reads both triangles of S
  % and leaves its diagonal out of the gains, so the diagonal (the node
  % affinities) goes in as the linear score. It assigns every node: the
  % nodes left out hold labels of their own beyond graph 2's nodes, one
  % per such node, which every node may take (a swap with a node left out
  % hands over the graph-2 node), so n1 > n2 and partial matchings need no
  % other form. GAINS: the score gained in each sweep (the last one 0).
  [n1, n2] = deal (problem.n1, problem.n2);
  out = find (assignment(:) == 0);
  d = numel (out);
  X0 = zeros (n1, n2 + d);
  matched = find (assignment(:) > 0);
  X0(matched + n1 * (assignment(matched) - 1)) = 1;
  X0(out + n1 * (n2 + (1:d).' - 1)) = 1;
  W = problem.W;
  S = W + W.' - diag (diag (W));
  unary = full (diag (W));
  if (d > 0)
    S = blkdiag (S, sparse (n1 * d, n1 * d));
    unary = [unary; zeros(n1 * d, 1)];
  end
  [X, gains] = mex_icm_refine (X0, [problem.mask, true(n1, d)], S, unary);
  [~, assignment] = max (X, [], 2);
  assignment(assignment > n2) = 0;
end
