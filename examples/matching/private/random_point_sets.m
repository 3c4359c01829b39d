function problem = random_point_sets (inliers, outliers, noise, rotation, scale)
  % PROBLEM = random_point_sets (INLIERS, OUTLIERS, NOISE, ROTATION, SCALE)
  % Two point sets with a known matching. Graph 1: INLIERS points uniform in
  % the unit square and OUTLIERS more. Graph 2: the same inliers moved by
  % Gaussian noise of standard deviation NOISE (unit-square units), its own
  % OUTLIERS uniform points, all rotated by ROTATION radians, scaled by SCALE,
  % shifted, and listed in a random order.
  %   problem.P1, problem.P2: n x 2 coordinates (n = INLIERS + OUTLIERS)
  %   problem.truth: n x 1, the graph-2 node of each graph-1 node, 0 for outliers
  %   problem.inliers: INLIERS
  % Draws from rand and randn: seed both for a reproducible problem.
  n = inliers + outliers;
  P1 = rand (n, 2);
  Q = [P1(1:inliers,:) + noise * randn(inliers, 2); rand(outliers, 2)];
  R = [cos(rotation) -sin(rotation); sin(rotation) cos(rotation)];
  Q = scale * Q * R.' + [2 1];
  order = randperm (n);          % graph-2 node k is point order(k) of Q
  where = zeros (n, 1);
  where(order) = 1:n;
  truth = [where(1:inliers); zeros(outliers, 1)];
  problem = struct ('P1', P1, 'P2', Q(order,:), 'truth', truth, 'inliers', inliers);
end
