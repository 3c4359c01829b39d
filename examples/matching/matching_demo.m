function result = matching_demo (varargin)
  % RESULT = matching_demo ('name', value, ...)
  % Graph matching end to end on two synthetic point sets, on the matching
  % functions: the point sets and their known matching, k-nearest-neighbour
  % graphs with relative edge lengths and directions (graph_from_points),
  % the affinity matrix of all candidate matches (matching_problem, on
  % mex_build_affinity and mex_normalize_affinity), the leading eigenvector
  % under one-to-one constraints, its Sinkhorn scaling and the best
  % assignment (match_graphs 'eig': eigs on mex_constrained_product or
  % mex_projected_product, mex_bistochastic, mex_optimal_assignment), and ICM
  % refinement (mex_icm_refine). Prints each stage with its time and the
  % accuracy against the true matching, and writes a picture: the two point
  % sets with the matches (plot_matching), the affinity matrix, and the
  % scaled relaxed solution with graph 2 in the true order (correct matches
  % on the diagonal).
  %
  % Options (defaults in brackets):
  %   'seed'          random seed of the problem [1]
  %   'inliers'       points with a true match in each graph [60]
  %   'outliers'      further points in each graph [10]
  %   'noise'         deformation noise, standard deviation in units of
  %                   the unit square holding graph 1 [0.01]
  %   'rotation', 'scale'  the transform from graph 1 to graph 2 [pi/18, 1.25];
  %                   the direction feature is not rotation invariant, so
  %                   with the default weights rotations beyond about 15
  %                   degrees need a smaller direction weight
  %   'neighbours'    k of the k-nearest-neighbour graphs [12]
  %   'weights'       weights of the length and direction terms of the
  %                   "edges" potential [[60 200]]
  %   'normalization' 'none', 'D1', 'D2', 'D1D2' or 'iterative' ['none'];
  %                   the normalizations give the outliers' edges the weight
  %                   of the inliers', so with outliers they match fewer
  %   'constraints'   'none', 'one' (graph 1's side) or 'both' ['both']
  %   'operator'      'constrained' or 'projected' ['constrained']
  %   'picture'       PNG file to write, '' for none [build/matching_demo.png
  %                   below the repository root]
  %   'quiet'         print nothing [false]
  % RESULT: accuracy (after ICM), accuracy_relaxed (before ICM), assignment
  % (after ICM) and relaxed_assignment (before), truth (the true graph-2
  % node of each graph-1 node, 0 for outliers), problem (matching_problem's),
  % matching (match_graphs' result: the scaled relaxation in soft, ICM's
  % gains in icm_gains), times (a struct of stage times in seconds), picture.
  %
  % From the repository root, after a build:
  %   octave-cli --no-history --eval "addpath('examples/matching'); matching_demo ('seed', 2, 'inliers', 100, 'outliers', 20);"
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  use_built_modules (root);
  defaults = struct ('seed', 1, 'inliers', 60, 'outliers', 10, 'noise', 0.01, ...
                     'rotation', pi / 18, 'scale', 1.25, 'neighbours', 12, 'weights', [60 200], ...
                     'normalization', 'none', 'constraints', 'both', 'operator', 'constrained', ...
                     'picture', fullfile (root, 'build', 'matching_demo.png'), 'quiet', false);
  opts = parse_options (defaults, varargin, 'matching_demo');
  choose (opts, 'normalization', {'none', 'D1', 'D2', 'D1D2', 'iterative'});
  choose (opts, 'constraints', {'none', 'one', 'both'});
  choose (opts, 'operator', {'constrained', 'projected'});
  if (opts.quiet)
    say = @(varargin) [];
  else
    say = @(varargin) fprintf (varargin{:});
  end
  switch (opts.constraints)
    case 'none'
      relaxation = 'leading eigenvector (eigs on mex_symmetric_lower_product)';
    case 'one'
      relaxation = sprintf ('leading eigenvector, one-to-one on graph 1''s side (eigs on mex_%s_product)', ...
                            opts.operator);
    otherwise
      relaxation = sprintf ('leading eigenvector, one-to-one on both sides (eigs on mex_%s_product)', ...
                            opts.operator);
  end
  times = struct ();
  total = tic;

  say ('Graph matching demo: %d inliers and %d outliers in each graph, noise %g, seed %d\n', ...
       opts.inliers, opts.outliers, opts.noise, opts.seed);
  t = start (say, 1, 'point sets and their true matching');
  rand ('state', opts.seed);
  randn ('state', opts.seed);
  points = random_point_sets (opts.inliers, opts.outliers, opts.noise, opts.rotation, opts.scale);
  times.points = done (say, t, '');

  t = start (say, 2, sprintf ('k-NN graphs (k = %d), relative edge lengths and directions (graph_from_points)', ...
                              opts.neighbours));
  G1 = graph_from_points (points.P1, 'knn', opts.neighbours, 'lengths', 'relative');
  G2 = graph_from_points (points.P2, 'knn', opts.neighbours, 'lengths', 'relative');
  times.graphs = done (say, t, sprintf ('%d and %d edges', nnz (G1.adjacency) / 2, nnz (G2.adjacency) / 2));

  normalized = '';
  if (~strcmp (opts.normalization, 'none'))
    normalized = sprintf (', normalized by %s (mex_normalize_affinity)', opts.normalization);
  end
  t = start (say, 3, sprintf ('affinity W, potential "edges" (matching_problem: mex_build_affinity%s)', normalized));
  problem = matching_problem (G1, G2, 'affinity', 'edges', 'weights', opts.weights, ...
                              'normalization', opts.normalization);
  times.affinity = done (say, t, sprintf ('%d candidates, %d stored entries', problem.n12, nnz (problem.W)));

  say ('[4] %s, Sinkhorn scaling (mex_bistochastic), best assignment (mex_optimal_assignment), all by match_graphs ... ', ...
       relaxation);
  matching = match_graphs (problem, 'eig', 'constraints', opts.constraints, 'operator', opts.operator, ...
                           'refine', true);
  times.relaxation = matching.time - matching.icm_time;
  say ('%.3f s; %d products\n', times.relaxation, matching.iterations);
  say ('[5] ICM refinement (match_graphs ''refine'': mex_icm_refine) ... %.3f s; %d sweeps, score gained %.4g\n', ...
       matching.icm_time, numel (matching.icm_gains), sum (matching.icm_gains));
  times.refinement = matching.icm_time;

  truth = points.truth;
  picture = opts.picture;
  if (~isempty (picture))
    t = start (say, 6, 'picture (plot_matching, palette2rgb, print)');
    write_demo_picture (picture, problem, matching, truth, opts);
    times.picture = done (say, t, picture);
  end
  times.total = toc (total);

  relaxed = matching.initial_assignment;
  result = struct ('accuracy', matching_accuracy (matching, truth), ...
                   'accuracy_relaxed', matching_accuracy (relaxed, truth), ...
                   'assignment', matching.assignment, 'relaxed_assignment', relaxed, 'truth', truth, ...
                   'problem', problem, 'matching', matching, 'times', times, 'picture', picture);
  correct = @(m) sum (m(truth > 0) == truth(truth > 0));
  say ('Accuracy: %d of %d inliers matched correctly (%.1f%%) by the assignment, %d (%.1f%%) after ICM\n', ...
       correct (relaxed), opts.inliers, 100 * result.accuracy_relaxed, correct (matching.assignment), ...
       100 * result.accuracy);
  say ('Total %.2f s\n', times.total);
end

function choose (opts, name, choices)
  if (~any (strcmp (opts.(name), choices)))
    error ('matching_demo: option ''%s'' is one of %s', name, strjoin (choices, ', '));
  end
end

function t = start (say, k, what)
  say ('[%d] %s ... ', k, what);
  if (exist ('OCTAVE_VERSION', 'builtin'))
    fflush (stdout);
  end
  t = tic;
end

function seconds = done (say, t, detail)
  seconds = toc (t);
  if (isempty (detail))
    say ('%.3f s\n', seconds);
  else
    say ('%.3f s; %s\n', seconds, detail);
  end
end
