function p = experiment_problem (inliers, outliers, noise, root)
  % p = experiment_problem (inliers, outliers, noise, root): one problem
  % of matching_experiment, built as it builds them (at its defaults:
  % rotation pi/18, scale 1.25, 12-NN graphs with relative lengths and
  % directions, the "edges" affinity with weights [60 200] over every pair),
  % from the generators' current state: a struct with fields W, I12, n1,
  % n2 and truth (the graph-2 node of each graph-1 node, 0 for none). ROOT
  % is the repository root.
  addpath (fullfile (root, 'examples', 'matching', 'private'), fullfile (root, 'matching'));
  points = random_point_sets (inliers, outliers, noise, pi / 18, 1.25);
  G1 = graph_from_points (points.P1, 'knn', 12, 'lengths', 'relative');
  G2 = graph_from_points (points.P2, 'knn', 12, 'lengths', 'relative');
  A = matching_problem (G1, G2, 'affinity', 'edges', 'weights', [60 200]);
  p = struct ('W', A.W, 'I12', A.I12, 'n1', A.n1, 'n2', A.n2, 'truth', points.truth);
end
