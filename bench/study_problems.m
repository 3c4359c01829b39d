function problems = study_problems (which, root)
  % problems = study_problems (which, root): the matching problems of the
  % experiment or of the House benchmark, built as they build them, as a
  % struct array with fields W, I12, n1, n2, truth (the graph-2 node of
  % each graph-1 node, 0 for none) and label.
  %   'experiment'  matching_experiment at its defaults: the noise levels
  %                 0:0.01:0.1 with no outliers and the outlier counts
  %                 0:5:40 at noise 0.01, 20 trials each, 30 inliers,
  %                 12-NN graphs, the "edges" affinity; each trial seeded as
  %                 the experiment seeds it (400 problems)
  %   'house'       house_benchmark at its defaults: every frame pair at the
  %                 gaps 10:10:100, 30 vs 30 and 25 vs 30 landmarks,
  %                 Delaunay graphs, exp(-(d1-d2)^2/50^2), problem k seeded
  %                 with k as run_batch seeds it (1120 problems); the labels
  %                 are read where they lie, ../shared/data/cmu_house/label
  %                 beside the repository
  % ROOT is the repository root; the pipelines come from examples/matching
  % (experiment_problem) and matching/.
  addpath (fullfile (root, 'matching'));
  problems = struct ('W', {}, 'I12', {}, 'n1', {}, 'n2', {}, 'truth', {}, 'label', {});
  switch (which)
    case 'experiment'
      experiments = {'noise', 0:0.01:0.1; 'outliers', 0:5:40};
      for e = 1:2
        levels = experiments{e,2};
        for l = 1:numel (levels)
          if (e == 1)
            [noise, outliers] = deal (levels(l), 0);
          else
            [noise, outliers] = deal (0.01, levels(l));
          end
          for t = 1:20
            seed = 1 + 1e6 * (e - 1) + 1e3 * (l - 1) + (t - 1);
            rand ('state', seed);
            randn ('state', seed);
            A = experiment_problem (30, outliers, noise, root);
            A.label = sprintf ('%s %g, trial %d', experiments{e,1}, levels(l), t);
            problems(end+1) = A;
          end
        end
      end
    case 'house'
      X = load_cmu_house (fullfile (fileparts (root), 'shared', 'data', 'cmu_house', 'label'));
      k = 0;
      for removed = [0 5]
        for gap = 10:10:100
          for f = 1:111 - gap
            k = k + 1;
            rand ('state', k);
            randn ('state', k);
            P1 = X(:,:,f);
            P2 = X(:,:,f + gap);
            landmarks = rows (P1);
            [~, order] = sort (rand (1, landmarks));
            kept = sort (order(1:landmarks - removed));
            [~, listed] = sort (rand (1, landmarks));
            node = zeros (1, landmarks);
            node(listed) = 1:landmarks;
            A = matching_problem (graph_from_points (P1(kept,:), 'delaunay'), ...
                                  graph_from_points (P2(listed,:), 'delaunay'), 'affinity', 'gaussian', 'sigma', 50);
            problems(end+1) = struct ('W', A.W, 'I12', A.I12, 'n1', A.n1, 'n2', A.n2, 'truth', node(kept).', ...
                                      'label', sprintf ('%d vs 30, frames %d and %d', landmarks - removed, f, f + gap));
          end
        end
      end
    otherwise
      error ('study_problems: unknown set ''%s''', which);
  end
end
