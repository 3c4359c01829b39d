function results = matching_experiment (varargin)
  % RESULTS = matching_experiment ('name', value, ...)
  % The synthetic experiment of spectral graph matching: matching accuracy,
  % the score of the matching and the time per problem, against deformation
  % noise and against the number of outliers, averaged over random trials,
  % for relaxations built from the toolbox's modules and for the solvers of
  % solvers/:
  %   W                  leading eigenvector of the affinity matrix W
  %   W, D1 ... W, iterative
  %                      the same after each normalization of
  %                      mex_normalize_affinity
  %   one-to-one, graph 1 / both sides
  %                      leading eigenvector of K*W*K, K the projector onto
  %                      the one-to-one constraints of one graph or of both
  %                      (mex_constrained_product)
  %   iterative, both sides  normalization and constraints together
  %   SM, IPFP, RRWM, GA the solvers of matching_solvers (spectral matching,
  %                      integer projected fixed point, reweighted random
  %                      walks, graduated assignment) on W, with the
  %                      candidates of every pair, each with its own
  %                      one-to-one matching
  % Every relaxation is discretized by Sinkhorn scaling and the best
  % assignment (mex_bistochastic, mex_optimal_assignment). Every variant's
  % matching is then also refined by ICM (mex_icm_refine). The problems are
  % those of matching_demo (point sets related by a rotation, a scale, noise
  % and outliers; k-NN graphs with edge lengths and directions).
  %
  % The score of a matching is x'*W*x (matching_score) under the W of
  % mex_build_affinity, not normalized, whatever the variant ran on; the
  % plots show it over the score of the true matching (inliers only), so
  % above 1 the objective prefers another matching to the truth. The time
  % of a variant runs from W to its matching: the normalization (made once
  % a problem, its time counted for every variant that uses it), the
  % relaxation and its discretization, or the solver's call; the times
  % after ICM add ICM's.
  %
  % Writes into the folder 'output': accuracy_noise.png and
  % accuracy_outliers.png (accuracy curves: left each variant's own
  % matching, right after ICM), objective_noise.png and
  % objective_outliers.png (the score over the true matching's, the same
  % two panels), time.png (time per problem without ICM against noise and
  % against outliers, log scale) and accuracy.csv (one row per experiment,
  % level, variant and refinement: mean and standard deviation of the
  % accuracy and of the score, the mean score over the true matching's and
  % the mean time in seconds, over the trials). Shows a progress bar.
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
  %   'solvers'        the solver variants, a table as matching_solvers
  %                    returns it (name, label, solve, options)
  %                    [matching_solvers()]
  %   'seed'           seed of the first problem [1]
  %   'output'         folder of the files [build/experiment below the
  %                    repository root]
  %   'quiet'          no progress bar and no summary [false]
  % RESULTS: a struct array, one element per experiment, with fields name,
  % levels, variants, accuracy, score and time (each levels x variants x 2
  % x trials; the third index is 1 before ICM, 2 after; time in seconds),
  % truth_score (levels x trials, the score of the true matching), and
  % files (the paths written).
  %
  % From the repository root, after a build (four to five minutes):
  %   octave-cli --no-history examples/experiment.m
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  use_built_modules (root);
  if (! exist ('matching_solvers', 'file'))
    addpath (fullfile (root, 'solvers'));
  end
  defaults = struct ('trials', 20, 'inliers', 30, 'noise', 0:0.01:0.1, 'noise_outliers', 0, ...
                     'outliers', 0:5:40, 'outlier_noise', 0.01, 'rotation', pi / 18, ...
                     'scale', 1.25, 'neighbours', 12, 'weights', [60 200], ...
                     'solvers', {matching_solvers()}, 'seed', 1, ...
                     'output', fullfile (root, 'build', 'experiment'), 'quiet', false);
  opts = parse_options (defaults, varargin, 'matching_experiment');
  variants = struct ('name', {'W', 'W, D1', 'W, D2', 'W, D1D2', 'W, iterative', ...
                              'one-to-one, graph 1 side', 'one-to-one, both sides', ...
                              'iterative, both sides'}, ...
                     'normalization', {'none', 'D1', 'D2', 'D1D2', 'iterative', 'none', 'none', 'iterative'}, ...
                     'constraints', {'none', 'none', 'none', 'none', 'none', 'one', 'both', 'both'}, ...
                     'solver', {[]});
  for s = opts.solvers(:).'
    variants(end+1) = struct ('name', s.name, 'normalization', 'none', 'constraints', 'none', 'solver', s);
  end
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

  results = struct ('name', {}, 'levels', {}, 'variants', {}, 'accuracy', {}, 'score', {}, ...
                    'time', {}, 'truth_score', {}, 'files', {});
  for e = 1:numel (experiments)
    levels = experiments(e).levels;
    accuracy = zeros (numel (levels), numel (variants), 2, opts.trials);
    score = accuracy;
    time = accuracy;
    truth_score = zeros (numel (levels), opts.trials);
    for l = 1:numel (levels)
      [noise, outliers] = setting (experiments(e).name, levels(l), opts);
      for t = 1:opts.trials
        % every problem has its own seed, so any point can be rerun alone
        seed = opts.seed + 1e6 * (e - 1) + 1e3 * (l - 1) + (t - 1);
        rand ('state', seed);
        randn ('state', seed);
        problem = random_point_sets (opts.inliers, outliers, noise, opts.rotation, opts.scale);
        [accuracy(l,:,:,t), score(l,:,:,t), time(l,:,:,t), truth_score(l,t)] = ...
            trial_results (problem, variants, opts);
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
    results(e).score = score;
    results(e).time = time;
    results(e).truth_score = truth_score;
  end

  plots = write_plots (results, experiments, variants, opts);
  csv = fullfile (opts.output, 'accuracy.csv');
  write_csv (csv, results, opts);
  for e = 1:numel (results)
    results(e).files = [plots{e}, {csv}];
  end
  if (! opts.quiet)
    summary (results);
    [~, names, ext] = cellfun (@fileparts, [unique([plots{:}], 'stable'), {csv}], 'UniformOutput', false);
    printf ('Wrote %s into %s in %.0f s\n', strjoin (strcat (names, ext), ', '), opts.output, toc (started));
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

function [acc, score, time, truth_score] = trial_results (problem, variants, opts)
  % Accuracy, score and time (seconds) of every variant on one problem:
  % (variant, 1) for the variant's own matching, (variant, 2) after ICM;
  % and the score of the true matching. Each normalization is made once.
  A = matching_affinity (problem, opts.neighbours, opts.weights);
  [n1, n2] = deal (A.n1, A.n2);
  acc = zeros (numel (variants), 2);
  score = acc;
  time = acc;
  normalized = struct ();
  normalizing = struct ();
  for v = 1:numel (variants)
    s = variants(v).solver;
    if (isempty (s))
      mode = variants(v).normalization;
      if (! isfield (normalized, mode))
        started = tic;
        normalized.(mode) = normalized_affinity (A, mode);
        normalizing.(mode) = toc (started);
      end
      W = normalized.(mode);
      started = tic;
      x = leading_vector (W, n1, n2, variants(v).constraints, 'constrained');
      assignment = best_assignment (scaled_solution (x, n1, n2));
      time(v,1) = normalizing.(mode) + toc (started);
    else
      W = A.W;
      started = tic;
      X = s.solve (W, A.I12, n1, n2, s.options);
      time(v,1) = toc (started);
      assignment = zeros (n1, 1);
      assignment(A.I12(X == 1, 1)) = A.I12(X == 1, 2);
    end
    started = tic;
    refined = refined_matching (assignment, W, n1, n2);
    time(v,2) = time(v,1) + toc (started);
    acc(v,:) = [matching_accuracy(assignment, problem.truth), matching_accuracy(refined, problem.truth)];
    score(v,:) = matching_score (A.W, [indicator(assignment, n1, n2), indicator(refined, n1, n2)]);
  end
  truth_score = matching_score (A.W, indicator (problem.truth, n1, n2));
end

function X = indicator (assignment, n1, n2)
  % The matching ASSIGNMENT (the graph-2 node of each graph-1 node, 0 for
  % none) as an indicator over the candidates, every pair in column-major
  % order as matching_affinity numbers them.
  a = find (assignment(:) > 0);
  X = zeros (n1 * n2, 1);
  X(a + n1 * (assignment(a) - 1)) = 1;
end

function ratio = score_ratio (result)
  % each matching's score over the true matching's score on its problem
  ratio = result.score ./ reshape (result.truth_score, rows (result.truth_score), 1, 1, []);
end

function plots = write_plots (results, experiments, variants, opts)
  % The PNG plots of the results: for each experiment its accuracy and its
  % score over the true matching's, each variant's own matching and then
  % after ICM; and the time per problem without ICM in both experiments.
  % PLOTS{e}: the files that show experiment e.
  titles = {'each variant''s own matching', '... then ICM refinement'};
  y_label = @(what) sprintf ('%s (mean of %d trials)', what, opts.trials);
  plots = cell (size (results));
  for e = 1:numel (results)
    r = results(e);
    accuracy = mean (r.accuracy, 4);
    ratio = mean (score_ratio (r), 4);
    panels = struct ('x', r.levels, 'y', {accuracy(:,:,1), accuracy(:,:,2)}, ...
                     'xlabel', experiments(e).label, 'ylabel', y_label ('accuracy'), ...
                     'title', titles, 'log', false, 'limits', [0 1.02]);
    plots{e} = {plot_panels(fullfile (opts.output, ['accuracy_' r.name '.png']), panels, variants)};
    [panels.y] = deal (ratio(:,:,1), ratio(:,:,2));
    [panels.ylabel] = deal (y_label ('score x''Wx over the true matching''s'));
    [panels.limits] = deal ([]);
    plots{e}{end+1} = plot_panels (fullfile (opts.output, ['objective_' r.name '.png']), panels, variants);
  end
  milliseconds = arrayfun (@(r) 1e3 * mean (r.time(:,:,1,:), 4), results, 'UniformOutput', false);
  panels = struct ('x', {results.levels}, 'y', milliseconds, 'xlabel', {experiments.label}, ...
                   'ylabel', y_label ('time per problem without ICM, ms'), ...
                   'title', {'time per problem, noise experiment', '... outlier experiment'}, ...
                   'log', true, 'limits', []);
  time_plot = plot_panels (fullfile (opts.output, 'time.png'), panels, variants);
  for e = 1:numel (results)
    plots{e}{end+1} = time_plot;
  end
end

function file = plot_panels (file, panels, variants)
  % Two panels of curves, one per variant (the solvers with filled markers
  % and thicker lines), panels(p).y(level, variant)
  % against panels(p).x, and the legend beside them; y on a log scale when
  % panels(p).log, within panels(p).limits unless that is empty. Drawn on
  % an invisible figure, so without a display; octave-cli has only the
  % gnuplot toolkit.
  warning ('off', 'Octave:gnuplot-graphics', 'local');
  h = figure ('visible', 'off', 'position', [0 0 1150 560]);
  colours = [0 0 0; 0.85 0.33 0.1; 0.93 0.69 0.13; 0.49 0.18 0.56; 0.47 0.67 0.19; ...
             0.3 0.75 0.93; 0 0.45 0.74; 0.64 0.08 0.18; ...
             0.5 0.5 0.5; 0.1 0.6 0.5; 0.9 0.4 0.7; 0.55 0.35 0.15];
  markers = 'o^vdsx*+osd^';
  % the third axes holds only the legend
  for p = 1:3
    axes ('position', [0.05 + 0.395 * (p - 1), 0.1, 0.345, 0.83]);
    hold on;
    for v = 1:numel (variants)
      k = 1 + mod (v - 1, rows (colours));
      style = {['-' markers(k)], 'color', colours(k,:), 'linewidth', 1.5, 'markersize', 6};
      if (! isempty (variants(v).solver))
        style = [style, {'markerfacecolor', colours(k,:), 'linewidth', 2.5}];
      end
      if (p < 3)
        plot (panels(p).x, panels(p).y(:,v), style{:});
      else
        plot (panels(1).x, NaN (size (panels(1).x)), style{:});
      end
    end
    hold off;
    if (p < 3)
      if (panels(p).log)
        set (gca, 'yscale', 'log');
      end
      xlim ([min(panels(p).x) max(panels(p).x)]);
      if (! isempty (panels(p).limits))
        ylim (panels(p).limits);
      end
      grid on;
      xlabel (panels(p).xlabel);
      ylabel (panels(p).ylabel);
      title (panels(p).title);
    else
      axis off;
      legend ({variants.name}, 'location', 'northwest');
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
  fprintf (fid, ['experiment,noise,outliers,variant,refinement,accuracy_mean,accuracy_std,trials,' ...
                 'score_mean,score_std,score_over_truth_mean,time_mean\n']);
  refinement = {'assignment', 'ICM'};
  for e = 1:numel (results)
    r = results(e);
    ratio = score_ratio (r);
    for l = 1:numel (r.levels)
      [noise, outliers] = setting (r.name, r.levels(l), opts);
      for v = 1:numel (r.variants)
        for k = 1:2
          a = squeeze (r.accuracy(l,v,k,:));
          s = squeeze (r.score(l,v,k,:));
          fprintf (fid, '%s,%g,%d,"%s",%s,%.4f,%.4f,%d,%.6g,%.6g,%.4f,%.6f\n', r.name, noise, outliers, ...
                   r.variants{v}, refinement{k}, mean (a), std (a), numel (a), mean (s), std (s), ...
                   mean (ratio(l,v,k,:)), mean (r.time(l,v,k,:)));
        end
      end
    end
  end
  fclose (fid);
end

function summary (results)
  % Each variant's mean accuracy, score over the true matching's and time
  % per problem, before and after ICM, at every level.
  for e = 1:numel (results)
    r = results(e);
    print_table (sprintf ('Accuracy against %s (own matching / after ICM)', r.name), r, ...
                 mean (r.accuracy, 4), '%5.2f');
    print_table (sprintf ('Score over the true matching''s, against %s (own matching / after ICM)', r.name), ...
                 r, mean (score_ratio (r), 4), '%5.2f');
    print_table (sprintf ('Time per problem in ms, against %s (own matching / after ICM)', r.name), ...
                 r, 1e3 * mean (r.time, 4), '%5.1f');
  end
end

function print_table (heading, r, m, format)
  % one row per variant, one column per level: m(level, variant, 1) before
  % ICM / m(level, variant, 2) after
  printf ('\n%s\n%-26s', heading, 'level');
  printf (' %11g', r.levels);
  printf ('\n');
  for v = 1:numel (r.variants)
    printf ('%-26s', r.variants{v});
    printf ([' ' format '/' format], [m(:,v,1) m(:,v,2)].');
    printf ('\n');
  end
end
