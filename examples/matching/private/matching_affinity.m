function A = matching_affinity (problem, neighbours, weights)
  % A = matching_affinity (PROBLEM, NEIGHBOURS, WEIGHTS)
  % The affinity matrix of the two point sets of PROBLEM (random_point_sets):
  % each graph joins every point to its NEIGHBOURS nearest points (and the
  % reverse), each edge carries its length (over the graph's mean edge length,
  % so a common scale cancels) and its direction; every pair of nodes is a
  % candidate match, numbered column-major over the n1 x n2 grid. W comes
  % from mex_build_affinity with the "edges" potential (weights WEIGHTS(1)
  % on the relative length difference, WEIGHTS(2) on the direction), not
  % normalized, as its lower triangle.
  %   A.W (n12 x n12 sparse, lower triangle), A.I12 (n12 x 2), A.n1, A.n2,
  %   A.G1, A.G2 (the graphs)
  [G1, F1] = knn_graph (problem.P1, neighbours);
  [G2, F2] = knn_graph (problem.P2, neighbours);
  n1 = rows (problem.P1);
  n2 = rows (problem.P2);
  [a, b] = ndgrid (1:n1, 1:n2);
  I12 = [a(:) b(:)];
  E12 = reshape (1:n1*n2, n1, n2);
  W = mex_build_affinity (F1, G1, F2, G2, ones (n1, n2), I12, E12, struct ('fG', weights), ...
                          struct ('normalization', 'none', 'cliqueModeString', 'edges'));
  A = struct ('W', W, 'I12', I12, 'n1', n1, 'n2', n2, 'G1', G1, 'G2', G2);
end

function [G, F] = knn_graph (P, k)
  % Symmetric k-nearest-neighbour graph of the points P (no self-loops) and
  % the edge features of every ordered pair (a, b): F(a,b,1) the distance
  % over the mean edge length, F(a,b,2) the direction angle of b - a.
  n = rows (P);
  dx = P(:,1).' - P(:,1);
  dy = P(:,2).' - P(:,2);
  D = sqrt (dx.^2 + dy.^2);
  [~, order] = sort (D, 2);
  k = min (k, n - 1);
  G = sparse (repmat ((1:n).', 1, k), order(:,2:k+1), 1, n, n);
  G = spones (G + G.');
  F = cat (3, D / mean (D(G ~= 0)), atan2 (dy, dx));
end
