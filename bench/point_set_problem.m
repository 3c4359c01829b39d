function args = point_set_problem (n, k, potential, seed)
  % args = point_set_problem (n, k, potential, seed): the nine inputs of
  % mex_build_affinity for matching two sets of n points in the plane (the
  % second a rotated, noisy, shuffled copy of the first): k-nearest-neighbour
  % graphs made symmetric, no self-loops; edge features distance and angle
  % (nF = 2); one node-pair feature, the similarity of the nodes' mean
  % neighbour distances; every pair a candidate, numbered column-major;
  % normalization "none".
  rand ('state', seed);
  randn ('state', seed);
  P1 = rand (n, 2);
  R = [cos(0.3) -sin(0.3); sin(0.3) cos(0.3)];
  P2 = P1(randperm (n), :) * R.' + 0.02 * randn (n, 2);
  [F1, G1, s1] = knn_graph (P1, k);
  [F2, G2, s2] = knn_graph (P2, k);
  F12 = exp (-10 * abs (s1 - s2.'));
  [a, b] = ndgrid (1:n, 1:n);
  args = {F1, G1, F2, G2, F12, [a(:) b(:)], reshape(1:n*n, n, n), struct('fG', [2 0.5]), ...
          struct('normalization', 'none', 'cliqueModeString', potential)};
end

function [F, G, scale] = knn_graph (P, k)
  % Edge features (distance, angle) of every ordered pair, the symmetric
  % k-nearest-neighbour graph and each node's mean distance to its neighbours.
  n = rows (P);
  dx = P(:,1).' - P(:,1);
  dy = P(:,2).' - P(:,2);
  D = sqrt (dx.^2 + dy.^2);
  F = cat (3, D, atan2 (dy, dx));
  [~, order] = sort (D, 2);
  near = order(:, 2:k+1);
  G = sparse (repmat ((1:n).', 1, k), near, true, n, n);
  G = G | G.';
  scale = mean (D(sub2ind ([n n], repmat ((1:n).', 1, k), near)), 2);
end
