function result = matching_demo (varargin)
  % RESULT = matching_demo ('name', value, ...)
  % Graph matching end to end on two synthetic point sets: the point sets
  % and their known matching, k-nearest-neighbour graphs with edge lengths
  % and directions, the affinity matrix of all candidate matches
  % (mex_build_affinity), its normalization (mex_normalize_affinity), the
  % leading eigenvector under one-to-one constraints (eigs on
  % mex_constrained_product or mex_projected_product), Sinkhorn scaling
  % (mex_bistochastic), the best assignment (mex_optimal_assignment) and ICM
  % refinement (mex_icm_refine). Prints each stage with its time and the
  % accuracy against the true matching, and writes a picture: the two point
  % sets with the matches (green correct, red wrong), the affinity matrix,
  % and the scaled relaxed solution with graph 2 in the true order (correct
  % matches on the diagonal).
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
  %   'normalization' 'none', 'D1', 'D2', 'D1D2' or 'iterative' ['D1']
  %   'constraints'   'none', 'one' (graph 1's side) or 'both' ['both']
  %   'operator'      'constrained' or 'projected' ['constrained']
  %   'picture'       PNG file to write, '' for none [build/matching_demo.png
  %                   below the repository root]
  %   'quiet'         print nothing [false]
  % RESULT: accuracy (after ICM), accuracy_relaxed (before ICM), assignment
  % (after ICM) and relaxed_assignment (before), truth (the true graph-2
  % node of each graph-1 node, 0 for outliers), relaxation (the leading
  % eigenvector as an n1 x n2 matrix), affinity (W after normalization, as
  % its lower triangle), icm_gains (the score x'*S*x gained in each ICM
  % sweep, S the symmetric W), times (a struct of stage times in seconds),
  % picture.
  %
  % From the repository root, after a build:
  %   octave-cli --no-history --eval "addpath('examples/matching'); matching_demo ('seed', 2, 'inliers', 100)"
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  use_built_modules (root);
  defaults = struct ('seed', 1, 'inliers', 60, 'outliers', 10, 'noise', 0.01, ...
                     'rotation', pi / 18, 'scale', 1.25, 'neighbours', 12, 'weights', [60 200], ...
                     'normalization', 'D1', 'constraints', 'both', 'operator', 'constrained', ...
                     'picture', fullfile (root, 'build', 'matching_demo.png'), 'quiet', false);
  opts = parse_options (defaults, varargin, 'matching_demo');
  choose (opts, 'normalization', {'none', 'D1', 'D2', 'D1D2', 'iterative'});
  choose (opts, 'constraints', {'none', 'one', 'both'});
  choose (opts, 'operator', {'constrained', 'projected'});
  if (opts.quiet)
    say = @(varargin) [];
  else
    say = @(varargin) printf (varargin{:});
  end
  switch (opts.constraints)
    case 'none'
      relaxation = 'eigs on mex_symmetric_lower_product';
    case 'one'
      relaxation = sprintf ('one-to-one on graph 1''s side, eigs on mex_%s_product', opts.operator);
    otherwise
      relaxation = sprintf ('one-to-one on both sides, eigs on mex_%s_product', opts.operator);
  end
  times = struct ();
  total = tic;

  say ('Graph matching demo: %d inliers and %d outliers in each graph, noise %g, seed %d\n', ...
       opts.inliers, opts.outliers, opts.noise, opts.seed);
  t = start (say, 1, 'point sets and their true matching');
  rand ('state', opts.seed);
  randn ('state', opts.seed);
  problem = random_point_sets (opts.inliers, opts.outliers, opts.noise, opts.rotation, opts.scale);
  times.points = done (say, t, '');

  t = start (say, 2, sprintf ('k-NN graphs (k = %d), edge features, affinity W (mex_build_affinity)', ...
                              opts.neighbours));
  A = matching_affinity (problem, opts.neighbours, opts.weights);
  times.affinity = done (say, t, sprintf ('%d candidates, %d stored entries', rows (A.I12), nnz (A.W)));

  t = start (say, 3, sprintf ('normalization %s (mex_normalize_affinity)', opts.normalization));
  W = normalized_affinity (A, opts.normalization);
  times.normalization = done (say, t, '');

  t = start (say, 4, sprintf ('leading eigenvector (%s)', relaxation));
  x = leading_vector (W, A.n1, A.n2, opts.constraints, opts.operator);
  times.eigenvector = done (say, t, '');

  t = start (say, 5, 'Sinkhorn scaling (mex_bistochastic)');
  [S, changes] = scaled_solution (x, A.n1, A.n2);
  times.scaling = done (say, t, sprintf ('%d iterations, last change %.1e', numel (changes), changes(end)));

  t = start (say, 6, 'best one-to-one assignment (mex_optimal_assignment)');
  relaxed = best_assignment (S);
  times.assignment = done (say, t, '');

  t = start (say, 7, 'ICM refinement (mex_icm_refine)');
  [assignment, gains] = refined_matching (relaxed, W, A.n1, A.n2);
  times.refinement = done (say, t, sprintf ('%d sweeps, score gained %.4g', numel (gains), sum (gains)));

  picture = opts.picture;
  if (! isempty (picture))
    t = start (say, 8, 'picture (palette2rgb, imwrite)');
    write_demo_picture (picture, problem, A, S, assignment);
    times.picture = done (say, t, picture);
  end
  times.total = toc (total);

  truth = problem.truth;
  result = struct ('accuracy', matching_accuracy (assignment, truth), ...
                   'accuracy_relaxed', matching_accuracy (relaxed, truth), ...
                   'assignment', assignment, 'relaxed_assignment', relaxed, 'truth', truth, ...
                   'relaxation', reshape (x, A.n1, A.n2), 'affinity', W, 'icm_gains', gains, ...
                   'times', times, 'picture', picture);
  correct = @(m) sum (m(truth > 0) == truth(truth > 0));
  say ('Accuracy: %d of %d inliers matched correctly (%.1f%%) by the assignment, %d (%.1f%%) after ICM\n', ...
       correct (relaxed), opts.inliers, 100 * result.accuracy_relaxed, correct (assignment), ...
       100 * result.accuracy);
  say ('Total %.2f s\n', times.total);
end

function choose (opts, name, choices)
  if (! any (strcmp (opts.(name), choices)))
    error ('matching_demo: option ''%s'' is one of %s', name, strjoin (choices, ', '));
  end
end

function t = start (say, k, what)
  say ('[%d] %s ... ', k, what);
  fflush (stdout);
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
