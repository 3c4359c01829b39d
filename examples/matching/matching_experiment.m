function results = matching_experiment (varargin)
  % RESULTS = matching_experiment ('name', value, ...)
  % The synthetic experiment of spectral graph matching: matching accuracy
  % against deformation noise and against the number of outliers, averaged
  % over random trials, for relaxations built from the toolbox's modules:
  %   W                  leading eigenvector of the affinity matrix W
  %   W, D1 ... W, iterative
  %                      the same after each normalization of
  %                      mex_normalize_affinity
  %   one-to-one, graph 1 / both sides
  %                      leading eigenvector of K*W*K, K the projector onto
  %                      the one-to-one constraints of one graph or of both
  %                      (mex_constrained_product)
  %   iterative, both sides  normalization and constraints together
  % Every relaxation is discretized by Sinkhorn scaling and the best
  % assignment (mex_bistochastic, mex_optimal_assignment), and then also
  % refined by ICM (mex_icm_refine). The problems are those of
  % matching_demo (point sets related by a rotation, a scale, noise and
  % outliers; k-NN graphs with edge lengths and directions).
  %
  % Writes into the folder 'output': accuracy_noise.png and
  % accuracy_outliers.png (accuracy curves: left the relaxation with the
  % assignment, right after ICM) and accuracy.csv (one row per experiment,
  % level, variant and refinement: mean and standard deviation of the
  % accuracy over the trials). Shows a progress bar.
  %
  % Options (defaults in brackets):
  %   'trials'         random problems per point [20]
  %   'inliers'        points with a true match in each graph [30]
  %   'noise'          noise levels of the noise experiment [0:0.01:0.1]
  %   'noise_outliers' outliers in each graph in the noise experiment [0]
  %   'outliers'       outlier counts of the outlier experiment [0:5:40]
  %   'outlier_noise'  noise in the outlier experiment [0.01]
  %   'rotation', 'scale', 'neighbours', 'weights'  as in matching_demo
  %                    [pi/18, 1.25, 12, [60 200]]
  %   'seed'           seed of the first problem [1]
  %   'output'         folder of the files [build/experiment below the
  %                    repository root]
  %   'quiet'          no progress bar and no summary [false]
  % RESULTS: a struct array, one element per experiment, with fields name,
  % levels, variants, accuracy (levels x variants x 2 x trials; the third
  % index is 1 before ICM, 2 after), and files (the paths written).
  %
  % From the repository root, after a build (about two and a half minutes):
  %   octave-cli --no-history examples/experiment.m
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  use_built_modules (root);
  defaults = struct ('trials', 20, 'inliers', 30, 'noise', 0:0.01:0.1, 'noise_outliers', 0, ...
                     'outliers', 0:5:40, 'outlier_noise', 0.01, 'rotation', pi / 18, ...
                     'scale', 1.25, 'neighbours', 12, 'weights', [60 200], 'seed', 1, ...
                     'output', fullfile (root, 'build', 'experiment'), 'quiet', false);
  opts = parse_options (defaults, varargin, 'matching_experiment');
  variants = struct ('name', {'W', 'W, D1', 'W, D2', 'W, D1D2', 'W, iterative', ...
                              'one-to-one, graph 1 side', 'one-to-one, both sides', ...
                              'iterative, both sides'}, ...
                     'normalization', {'none', 'D1', 'D2', 'D1D2', 'iterative', 'none', 'none', 'iterative'}, ...
                     'constraints', {'none', 'none', 'none', 'none', 'none', 'one', 'both', 'both'});
  experiments = struct ('name', {'noise', 'outliers'}, 'levels', {opts.noise, opts.outliers}, ...
                        'label', {'deformation noise (standard deviation, unit square)', ...
                                  'outliers in each graph'});
  if (! exist (opts.output, 'dir'))
    mkdir (opts.output);
  end
  % progress counts work: a problem of n points a graph costs about n^2
  nodes = [repmat(opts.inliers + opts.noise_outliers, 1, numel (opts.noise)), ...
           opts.inliers + opts.outliers];
  total = opts.trials * sum (nodes.^2);
  problems = opts.trials * numel (nodes);
  done = 0;
  solved = 0;
  started = tic;
  if (! opts.quiet)
    printf ('Graph matching experiment: %d trials a point, %d inliers, %d variants, each with and without ICM\n', ...
            opts.trials, opts.inliers, numel (variants));
  end

  results = struct ('name', {}, 'levels', {}, 'variants', {}, 'accuracy', {}, 'files', {});
  for e = 1:numel (experiments)
    levels = experiments(e).levels;
    accuracy = zeros (numel (levels), numel (variants), 2, opts.trials);
    for l = 1:numel (levels)
      [noise, outliers] = setting (experiments(e).name, levels(l), opts);
      for t = 1:opts.trials
        % every problem has its own seed, so any point can be rerun alone
        seed = opts.seed + 1e6 * (e - 1) + 1e3 * (l - 1) + (t - 1);
        rand ('state', seed);
        randn ('state', seed);
        problem = random_point_sets (opts.inliers, outliers, noise, opts.rotation, opts.scale);
        accuracy(l,:,:,t) = trial_accuracy (problem, variants, opts);
        done = done + rows (problem.P1)^2;
        solved = solved + 1;
        if (! opts.quiet)
          progress_bar (done, total, started, sprintf ('%d/%d problems', solved, problems));
        end
      end
    end
    results(e).name = experiments(e).name;
    results(e).levels = levels;
    results(e).variants = {variants.name};
    results(e).accuracy = accuracy;
    results(e).files = {plot_curves(experiments(e), results(e), opts)};
  end
  csv = fullfile (opts.output, 'accuracy.csv');
  write_csv (csv, results, opts);
  for e = 1:numel (results)
    results(e).files{end+1} = csv;
  end
  if (! opts.quiet)
    summary (results);
    printf ('Wrote %s, %s and %s in %.0f s\n', results(1).files{1}, results(2).files{1}, csv, toc (started));
  end
end

function [noise, outliers] = setting (experiment, level, opts)
  % the noise and the outlier count of one level of an experiment
  if (strcmp (experiment, 'noise'))
    noise = level;
    outliers = opts.noise_outliers;
  else
    noise = opts.outlier_noise;
    outliers = level;
  end
end

function acc = trial_accuracy (problem, variants, opts)
  % Accuracy of every variant on one problem: acc(variant, 1) after the
  % assignment, acc(variant, 2) after ICM. Each normalization is made once.
  A = matching_affinity (problem, opts.neighbours, opts.weights);
  acc = zeros (numel (variants), 2);
  normalized = struct ();
  for v = 1:numel (variants)
    mode = variants(v).normalization;
    if (! isfield (normalized, mode))
      normalized.(mode) = normalized_affinity (A, mode);
    end
    W = normalized.(mode);
    x = leading_vector (W, A.n1, A.n2, variants(v).constraints, 'constrained');
    assignment = best_assignment (scaled_solution (x, A.n1, A.n2));
    acc(v,1) = matching_accuracy (assignment, problem.truth);
    acc(v,2) = matching_accuracy (refined_matching (assignment, W, A.n1, A.n2), problem.truth);
  end
end

function file = plot_curves (experiment, result, opts)
  % Two panels of mean accuracy against the level: the relaxations with the
  % assignment, and the same after ICM. Drawn on an invisible figure, so
  % without a display; octave-cli has only the gnuplot toolkit.
  warning ('off', 'Octave:gnuplot-graphics', 'local');
  file = fullfile (opts.output, sprintf ('accuracy_%s.png', experiment.name));
  mean_acc = mean (result.accuracy, 4);
  h = figure ('visible', 'off', 'position', [0 0 1150 460]);
  titles = {'relaxation, Sinkhorn scaling and assignment', '... then ICM refinement'};
  colours = [0 0 0; 0.85 0.33 0.1; 0.93 0.69 0.13; 0.49 0.18 0.56; 0.47 0.67 0.19; ...
             0.3 0.75 0.93; 0 0.45 0.74; 0.64 0.08 0.18];
  markers = 'o^vdsx*+';
  % the third axes holds only the legend, beside the two panels
  for panel = 1:3
    axes ('position', [0.06 + 0.37 * (panel - 1), 0.12, 0.32, 0.8]);
    hold on;
    for v = 1:numel (result.variants)
      y = NaN (size (result.levels));
      if (panel < 3)
        y = mean_acc(:,v,panel);
      end
      plot (result.levels, y, ['-' markers(v)], 'color', colours(v,:), 'linewidth', 1.5, ...
            'markersize', 6);
    end
    hold off;
    if (panel < 3)
      axis ([min(result.levels) max(result.levels) 0 1.02]);
      grid on;
      xlabel (experiment.label);
      ylabel (sprintf ('accuracy (mean of %d trials)', opts.trials));
      title (titles{panel});
    else
      axis off;
      legend (result.variants, 'location', 'northwest');
    end
  end
  print (h, file, '-dpng', '-r80');
  close (h);
end

function write_csv (file, results, opts)
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('matching_experiment: cannot write %s', file);
  end
  fprintf (fid, 'experiment,noise,outliers,variant,refinement,accuracy_mean,accuracy_std,trials\n');
  refinement = {'assignment', 'ICM'};
  for e = 1:numel (results)
    r = results(e);
    for l = 1:numel (r.levels)
      [noise, outliers] = setting (r.name, r.levels(l), opts);
      for v = 1:numel (r.variants)
        for k = 1:2
          a = squeeze (r.accuracy(l,v,k,:));
          fprintf (fid, '%s,%g,%d,"%s",%s,%.4f,%.4f,%d\n', r.name, noise, outliers, r.variants{v}, ...
                   refinement{k}, mean (a), std (a), numel (a));
        end
      end
    end
  end
  fclose (fid);
end

function summary (results)
  % Mean accuracy of each variant, before and after ICM, at every level.
  for e = 1:numel (results)
    r = results(e);
    printf ('\nAccuracy against %s (before ICM / after ICM)\n', r.name);
    printf ('%-26s', 'level');
    printf (' %11g', r.levels);
    printf ('\n');
    m = mean (r.accuracy, 4);
    for v = 1:numel (r.variants)
      printf ('%-26s', r.variants{v});
      printf (' %5.2f/%5.2f', [m(:,v,1) m(:,v,2)].');
      printf ('\n');
    end
  end
end
