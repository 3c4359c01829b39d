function [assignment, gains] = refined_matching (assignment, W, n1, n2)
  % [ASSIGNMENT, GAINS] = refined_matching (ASSIGNMENT, W, N1, N2)
  % ICM refinement (mex_icm_refine) of a one-to-one matching of every
  % graph-1 node (n1 <= n2) under the score x'*S*x, with S the symmetric
  % affinity matrix whose lower triangle is W and every candidate allowed.
  % mex_icm_refine reads S with both triangles, not the lower one. GAINS:
  % the score gained in each sweep (the last one is 0).
  X0 = zeros (n1, n2);
  X0(sub2ind ([n1 n2], (1:n1).', assignment(:))) = 1;
  S = W + W.' - diag (diag (W));
  [X, gains] = mex_icm_refine (X0, true (n1, n2), S, zeros (n1 * n2, 1));
  [~, assignment] = max (X, [], 2);
end
