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
  % Every variant runs through match_graphs: the relaxations are its 'eig'
  % method, discretized by Sinkhorn scaling and the best assignment
  % (mex_bistochastic, mex_optimal_assignment), and every variant's
  % matching is then also refined by ICM (its 'refine', mex_icm_refine).
  % The problems are those of matching_demo (point sets related by a
  % rotation, a scale, noise and outliers; k-NN graphs with relative edge
  % lengths and directions, graph_from_points; the "edges" potential over
  % every candidate pair, matching_problem).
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
  % matching, right after ICM; the bars the standard error of the mean over
  % the trials), objective_noise.png and objective_outliers.png (the score
  % over the true matching's, the same two panels), time.png (time per
  % problem without ICM against noise and against outliers, log scale) and
  % accuracy.csv (one row per experiment, level, variant and refinement:
  % mean and standard deviation of the accuracy and of the score, the mean
  % score over the true matching's and the mean time in seconds, over the
  % trials, and the standard deviation of the score over the true
  % matching's). Shows a progress bar.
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
  %   'workers'        worker processes (run_batch; 0: in this process)
  %                    [the CPUs this process may use]
  %   'shard'          [k K]: run problems k, k + K, ... of the list and
  %                    write their part into OUTPUT/parts [all, no parts]
  %   'merge'          true: the plots and the CSV from the parts in
  %                    OUTPUT/parts, made with the options of the shards
  %                    (the options above are then taken from the parts)
  %                    [false]
  %   'output'         folder of the files [build/experiment below the
  %                    repository root]
  %   'quiet'          no progress bar and no summary [false]
  % RESULTS: a struct array, one element per experiment, with fields name,
  % levels, variants, accuracy, score and time (each levels x variants x 2
  % x trials; the third index is 1 before ICM, 2 after; time in seconds),
  % truth_score (levels x trials, the score of the true matching), and
  % files (the paths written).
  %
  % The problems run over every core (run_batch); each is seeded by its
  % experiment, level and trial, so every run, on any number of workers or
  % in shards, gives the same matchings. The times are measured where the
  % problems run: in the workers, all busy at once, they are longer than
  % on one worker ('workers', 1).
  %
  % From the repository root, after a build (about ten seconds on 15
  % cores, two minutes on one):
  %   octave-cli --no-history examples/experiment.m
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  use_built_modules (root);
  defaults = struct ('trials', 20, 'inliers', 30, 'noise', 0:0.01:0.1, 'noise_outliers', 0, ...
                     'outliers', 0:5:40, 'outlier_noise', 0.01, 'rotation', pi / 18, ...
                     'scale', 1.25, 'neighbours', 12, 'weights', [60 200], ...
                     'solvers', {matching_solvers()}, 'seed', 1, 'workers', [], 'shard', [], ...
                     'merge', false, 'output', fullfile (root, 'build', 'experiment'), 'quiet', false);
  opts = parse_options (defaults, varargin, 'matching_experiment');
  parts = fullfile (opts.output, 'parts');
  started = tic;
  if (opts.merge)
    [runs, key] = merge_batch (parts);
    for name = fieldnames (key.options).'
      opts.(name{1}) = key.options.(name{1});
    end
    variants = key.variants;
  else
    variants = struct ('name', {'W', 'W, D1', 'W, D2', 'W, D1D2', 'W, iterative', ...
                                'one-to-one, graph 1 side', 'one-to-one, both sides', ...
                                'iterative, both sides'}, ...
                       'normalization', {'none', 'D1', 'D2', 'D1D2', 'iterative', 'none', 'none', 'iterative'}, ...
                       'constraints', {'none', 'none', 'none', 'none', 'none', 'one', 'both', 'both'}, ...
                       'solver', {[]});
    for s = opts.solvers(:).'
      variants(end+1) = struct ('name', s.name, 'normalization', 'none', 'constraints', 'none', 'solver', s);
    end
  end
  experiments = struct ('name', {'noise', 'outliers'}, 'levels', {opts.noise, opts.outliers}, ...
                        'label', {'deformation noise (standard deviation, unit square)', ...
                                  'outliers in each graph'});
  problems = problem_list (experiments, variants, opts);
  if (~opts.merge)
    if (~opts.quiet)
      fprintf ('Graph matching experiment: %d trials a point, %d inliers, %d variants, each with and without ICM\n', ...
               opts.trials, opts.inliers, numel (variants));
    end
    % the progress counts work: a problem of n points a graph costs about n^2
    nodes = cellfun (@(p) p.inliers + p.outliers, problems);
    runs = example_batch (@trial_results, problems, opts, parts, 'weights', nodes.^2, ...
                          'key', batch_key (opts, variants));
    if (~isempty (opts.shard))
      results = runs;
      return;
    end
  end
  if (~exist (opts.output, 'dir'))
    mkdir (opts.output);
  end

  results = struct ('name', {}, 'levels', {}, 'variants', {}, 'accuracy', {}, 'score', {}, ...
                    'time', {}, 'truth_score', {}, 'files', {});
  place = [cellfun(@(p) p.experiment, problems); cellfun(@(p) p.level, problems); ...
           cellfun(@(p) p.trial, problems)];
  for e = 1:numel (experiments)
    levels = experiments(e).levels;
    accuracy = zeros (numel (levels), numel (variants), 2, opts.trials);
    score = accuracy;
    time = accuracy;
    truth_score = zeros (numel (levels), opts.trials);
    for k = find (place(1,:) == e)
      [l, t] = deal (place(2,k), place(3,k));
      run = runs{k};
      [accuracy(l,:,:,t), score(l,:,:,t), time(l,:,:,t), truth_score(l,t)] = ...
          deal (run.accuracy, run.score, run.time, run.truth_score);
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
  if (~opts.quiet)
    summary (results);
    [~, names, ext] = cellfun (@fileparts, [unique([plots{:}], 'stable'), {csv}], 'UniformOutput', false);
    fprintf ('Wrote %s into %s in %.0f s\n', strjoin (strcat (names, ext), ', '), opts.output, toc (started));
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

function problems = problem_list (experiments, variants, opts)
  % One problem per experiment, level and trial, in that order, each
  % carrying what trial_results needs: its seed, its noise and outliers,
  % the point-set and graph options and the variants.
  common = struct ('inliers', opts.inliers, 'rotation', opts.rotation, 'scale', opts.scale, ...
                   'neighbours', opts.neighbours, 'weights', opts.weights, 'variants', variants);
  problems = {};
  for e = 1:numel (experiments)
    for l = 1:numel (experiments(e).levels)
      [noise, outliers] = setting (experiments(e).name, experiments(e).levels(l), opts);
      for t = 1:opts.trials
        p = common;
        [p.experiment, p.level, p.trial, p.noise, p.outliers] = deal (e, l, t, noise, outliers);
        % every problem has its own seed, so any point can be rerun alone
        p.seed = opts.seed + 1e6 * (e - 1) + 1e3 * (l - 1) + (t - 1);
        problems{end+1} = p;
      end
    end
  end
end

function key = batch_key (opts, variants)
  % what a shard's part records of the run: the options that make the
  % problems and the variants' names (the merge rebuilds the plots from it)
  names = {'trials', 'inliers', 'noise', 'noise_outliers', 'outliers', 'outlier_noise', 'rotation', ...
           'scale', 'neighbours', 'weights', 'seed'};
  options = struct ();
  for k = 1:numel (names)
    options.(names{k}) = opts.(names{k});
  end
  plain = variants;
  for v = 1:numel (plain)
    if (~isempty (plain(v).solver))
      plain(v).solver = struct ('name', plain(v).solver.name);
    end
  end
  key = struct ('options', options, 'variants', plain);
end

function run = trial_results (p)
  % Accuracy, score and time (seconds) of every variant on problem P:
  % (variant, 1) for the variant's own matching, (variant, 2) after ICM;
  % and the score of the true matching. Each normalization is made once.
  rand ('state', p.seed);
  randn ('state', p.seed);
  points = random_point_sets (p.inliers, p.outliers, p.noise, p.rotation, p.scale);
  variants = p.variants;
  G1 = graph_from_points (points.P1, 'knn', p.neighbours, 'lengths', 'relative');
  G2 = graph_from_points (points.P2, 'knn', p.neighbours, 'lengths', 'relative');
  problem = matching_problem (G1, G2, 'affinity', 'edges', 'weights', p.weights);
  truth = points.truth;
  acc = zeros (numel (variants), 2);
  score = acc;
  time = acc;
  normalized = struct ();
  normalizing = struct ();
  for v = 1:numel (variants)
    s = variants(v).solver;
    if (isempty (s))
      mode = variants(v).normalization;
      if (~isfield (normalized, mode))
        started = tic;
        normalized.(mode) = normalized_problem (problem, mode);
        normalizing.(mode) = toc (started);
      end
      r = match_graphs (normalized.(mode), 'eig', 'constraints', variants(v).constraints, 'refine', true);
      before = normalizing.(mode) + r.time - r.icm_time;
    else
      r = match_graphs (problem, s, 'refine', true);
      before = r.time - r.icm_time;
    end
    time(v,:) = [before, before + r.icm_time];
    acc(v,:) = [matching_accuracy(r.initial_assignment, truth), matching_accuracy(r, truth)];
    score(v,:) = [matching_score(problem, r.initial_assignment), matching_score(problem, r)];
  end
  run = struct ('accuracy', acc, 'score', score, 'time', time, 'truth_score', matching_score (problem, truth));
end

function p = normalized_problem (problem, mode)
  % PROBLEM with its W divided by its marginals (mex_normalize_affinity:
  % 'none', 'D1', 'D2', 'D1D2', or 'iterative', 10 rounds of D1 then D2)
  p = problem;
  if (~strcmp (mode, 'none'))
    p.W = mex_normalize_affinity (problem.W, problem.I12, struct ('n1n2', [problem.n1 problem.n2], ...
                                  'normalization', mode, 'nbIter', 10));
  end
end

function ratio = score_ratio (result)
  % each matching's score over the true matching's score on its problem
  ratio = result.score ./ reshape (result.truth_score, size (result.truth_score, 1), 1, 1, []);
end

function plots = write_plots (results, experiments, variants, opts)
  % The PNG plots of the results: for each experiment its accuracy and its
  % score over the true matching's, each variant's own matching and then
  % after ICM, with the standard error of the mean over the trials; and the
  % time per problem without ICM in both experiments. The panels of a
  % figure share their y range. PLOTS{e}: the files that show experiment e.
  % The figures are drawn at once, one a worker (gnuplot draws each in
  % about half a second), or in this process with 'workers', 0.
  sides = {'each variant''s own matching', 'then ICM refinement'};
  figures = {};
  for e = 1:numel (results)
    r = results(e);
    conditions = experiment_conditions (r.name, opts);
    label = experiments(e).label;
    ratio = score_ratio (r);
    for p = 1:2
      acc(p) = panel (r.levels, r.accuracy(:,:,p,:), label, 'accuracy (mean; bars: standard error)', sides{p});
      obj(p) = panel (r.levels, ratio(:,:,p,:), label, ...
                      'score x''Wx over the true matching''s (mean; bars: standard error)', sides{p});
    end
    figures{end+1} = figure_job (fullfile (opts.output, ['accuracy_' r.name '.png']), acc, variants, [0 1.02], ...
                                 false, sprintf ('Accuracy against %s: %s', r.name, conditions));
    figures{end+1} = figure_job (fullfile (opts.output, ['objective_' r.name '.png']), obj, variants, [], false, ...
                                 sprintf ('Score over the true matching''s against %s: %s', r.name, conditions));
  end
  titles = {'noise experiment', 'outlier experiment'};
  for e = 1:numel (results)
    r = results(e);
    t(e) = panel (r.levels, 1e3 * r.time(:,:,1,:), experiments(e).label, ...
                  'time per problem without ICM, ms (mean)', ...
                  sprintf ('%s (%s)', titles{e}, experiment_conditions (r.name, opts, true)));
    t(e).spread = [];
  end
  % the times depend on how many problems ran at once
  if (opts.merge)
    where = 'in shards';
  elseif (isequal (opts.workers, 0))
    where = 'in one process';
  elseif (isempty (opts.workers))
    where = 'a worker per CPU';
  else
    where = sprintf ('%d workers', opts.workers);
  end
  figures{end+1} = figure_job (fullfile (opts.output, 'time.png'), t, variants, [], true, ...
                               sprintf ('Time per problem, from W to the matching (%d inliers, %d trials, %s, shared machine)', ...
                                        opts.inliers, opts.trials, where));
  batch = {'progress', false};
  if (~isempty (opts.workers))
    batch = [batch, {'workers', opts.workers}];
  end
  files = run_batch (@draw_figure, figures, batch{:});
  plots = cell (size (results));
  for e = 1:numel (results)
    plots{e} = [files(2 * e - 1 : 2 * e), files(end)];
  end
end

function job = figure_job (file, panels, variants, limits, log_scale, heading)
  % the arguments of one plot_panels call, as one problem of a batch
  job = struct ('file', file, 'panels', panels, 'variants', variants, 'limits', limits, ...
                'log_scale', log_scale, 'heading', heading);
end

function file = draw_figure (job)
  file = plot_panels (job.file, job.panels, job.variants, job.limits, job.log_scale, job.heading);
end

function p = panel (x, samples, xlabel_, ylabel_, title_)
  % one panel: the mean over the trials (the 4th index) of each variant
  % against x, and its standard error
  trials = size (samples, 4);
  p = struct ('x', x, 'y', mean (samples, 4), 'spread', std (samples, 0, 4) / sqrt (trials), ...
              'xlabel', xlabel_, 'ylabel', ylabel_, 'title', title_);
end

function text = experiment_conditions (name, opts, short)
  % the fixed conditions of an experiment, for its titles; SHORT: only
  % what the other experiment varies
  if (strcmp (name, 'noise'))
    varied = sprintf ('%d outliers', opts.noise_outliers);
  else
    varied = sprintf ('noise %g', opts.outlier_noise);
  end
  if (nargin > 2 && short)
    text = varied;
    return;
  end
  text = sprintf ('%d inliers, %s, rotation %g deg, scale %g, %d-NN graphs, %d trials a point', ...
                  opts.inliers, varied, round (opts.rotation * 180 / pi), opts.scale, opts.neighbours, opts.trials);
end

function file = plot_panels (file, panels, variants, limits, log_scale, heading)
  % Two panels of curves under the title HEADING, one per variant,
  % panels(p).y(level, variant) against panels(p).x with error bars of
  % panels(p).spread (none when empty), and the legend beside them. Every variant has a colour and a
  % marker of its own, the solvers filled markers and thicker lines; the
  % series of a level are spread a little along x, so that their bars do
  % not hide each other. Both panels share the y range LIMITS, or the range
  % of their data when LIMITS is empty; LOG_SCALE puts y on a log scale.
  % Drawn on an invisible figure, so without a display; octave-cli has only
  % the gnuplot toolkit.
  state = warning ('off', 'Octave:gnuplot-graphics');
  restore = onCleanup (@() warning (state));
  width = 1400;
  height = 620;
  h = figure ('visible', 'off', 'position', [0 0 width height]);
  axes ('position', [0 0.93 1 0.06]);
  axis off;
  text (0.5, 0.5, heading, 'horizontalalignment', 'center', 'fontweight', 'bold', 'fontsize', 12);
  colours = [0 0 0; 0.9 0.1 0.1; 1 0.55 0; 0.75 0.65 0; 0.2 0.7 0.2; 0 0.75 0.75; ...
             0 0.35 0.85; 0.55 0.2 0.8; 0.95 0.35 0.7; 0.55 0.35 0.15; 0.5 0.5 0.5; 0 0.45 0.35];
  markers = 'o^v<>x+*sdpo';   % the solvers, last, get filled markers
  if (isempty (limits))
    lo = Inf;
    hi = -Inf;
    for p = 1:numel (panels)
      spread = panels(p).spread;
      if (isempty (spread))
        spread = 0;
      end
      lo = min (lo, min (panels(p).y(:) - spread(:)));
      hi = max (hi, max (panels(p).y(:) + spread(:)));
    end
    if (log_scale)
      limits = [lo / 1.3, hi * 1.3];
    else
      limits = [lo - 0.05 * (hi - lo), hi + 0.05 * (hi - lo)];
    end
  end
  nv = numel (variants);
  % the third axes holds only the legend
  for p = 1:3
    axes ('position', [0.05 + 0.34 * (p - 1), 0.1, 0.28, 0.76]);
    hold on;
    q = min (p, 2);
    x = panels(q).x;
    step = min ([diff(x(:).'), max(abs (x)), 1]);
    for v = 1:nv
      k = 1 + mod (v - 1, size (colours, 1));
      style = {'color', colours(k,:), 'linewidth', 1.2, 'markersize', 6};
      if (~isempty (variants(v).solver))
        style = [style, {'markerfacecolor', colours(k,:), 'linewidth', 2.5}];
      end
      format = ['-' markers(k)];
      if (p == 3)
        set (plot (x, NaN (size (x)), format), style{:});
        continue;
      end
      xs = x + step * 0.3 * ((v - 1) / max (1, nv - 1) - 0.5);
      y = panels(p).y(:,v);
      if (isempty (panels(p).spread))
        set (plot (xs, y, format), style{:});
      else
        set (errorbar (xs(:), y(:), panels(p).spread(:,v), format), style{:});
      end
    end
    hold off;
    if (p < 3)
      if (log_scale)
        set (gca, 'yscale', 'log');
      end
      xlim ([min(x) - 0.2 * step, max(x) + 0.2 * step]);
      ylim (limits);
      grid on;
      set (gca, 'gridcolor', [0.8 0.8 0.8], 'gridalpha', 1);
      xlabel (panels(p).xlabel);
      ylabel (panels(p).ylabel);
      title (panels(p).title);
    else
      axis off;
      legend ({variants.name}, 'location', 'northwest');
    end
  end
  set (h, 'paperunits', 'inches', 'paperposition', [0 0 width height] / 96);
  print (h, file, '-dpng', '-r96');
  close (h);
end

function write_csv (file, results, opts)
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('matching_experiment: cannot write %s', file);
  end
  fprintf (fid, ['experiment,noise,outliers,variant,refinement,accuracy_mean,accuracy_std,trials,' ...
                 'score_mean,score_std,score_over_truth_mean,time_mean,score_over_truth_std\n']);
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
          q = squeeze (ratio(l,v,k,:));
          fprintf (fid, '%s,%g,%d,"%s",%s,%.4f,%.4f,%d,%.6g,%.6g,%.4f,%.6f,%.4f\n', r.name, noise, outliers, ...
                   r.variants{v}, refinement{k}, mean (a), std (a), numel (a), mean (s), std (s), ...
                   mean (q), mean (r.time(l,v,k,:)), std (q));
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
  fprintf ('\n%s\n%-26s', heading, 'level');
  fprintf (' %11g', r.levels);
  fprintf ('\n');
  for v = 1:numel (r.variants)
    fprintf ('%-26s', r.variants{v});
    fprintf ([' ' format '/' format], [m(:,v,1) m(:,v,2)].');
    fprintf ('\n');
  end
end
