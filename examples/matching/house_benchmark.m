function results = house_benchmark (varargin)
  % RESULTS = house_benchmark ('name', value, ...)
  % The CMU House benchmark of graph matching: every pair of frames
  % (f, f + gap) of the House sequence for gap = 10, 20, ..., 100 (560
  % pairs), in two settings: "30 vs 30" (every landmark of both frames) and
  % "25 vs 30" (5 landmarks of frame f removed at random, so 5 nodes of
  % frame f + gap have no partner). Each frame's landmarks are joined by
  % their Delaunay graph; two candidate matches whose edges have the lengths
  % d1 and d2 (pixels) have the affinity exp(-(d1 - d2)^2 / sigma^2) with
  % sigma = 50, and no node affinity (matching_problem with 'gaussian').
  % Graph 2's nodes are listed in a random order, so that no method gains
  % from the landmarks' common numbering. Every method of match_graphs runs
  % on every problem, each with its own matching and then refined by ICM:
  %   SM, IPFP, RRWM, GA  the solvers of matching_solvers
  %   eigenvector of W    the leading eigenvector of W ('eig')
  %   one-to-one, graph 1 side / both sides
  %                       the leading eigenvector of K*W*K, K the projector
  %                       onto the one-to-one constraints of graph 1 or of
  %                       both graphs ('eig' with 'constraints')
  % Accuracy is the share of frame f's landmarks matched to their own
  % landmark in frame f + gap; its standard error is over the pairs of a
  % gap. The time of a method runs from the problem (W built) to its
  % matching, as match_graphs counts it; the time after ICM adds ICM's.
  %
  % The problems run over every core (run_batch), each seeded by its
  % place in the list, so every run gives the same matchings. On a cluster,
  % each job of an array runs one shard ('shard', [k K]) and writes its part
  % into OUTPUT/parts; 'merge' then builds the table and the plot from the
  % parts (examples/house_benchmark.slurm is the Slurm form).
  %
  % Writes into the folder 'output': house_accuracy.png (accuracy against
  % the frame gap with error bars: a row of panels per setting, each
  % method's own matching left and after ICM right) and house_accuracy.csv
  % (one row per setting, gap, method and refinement: the pairs, the mean
  % accuracy and its standard error, the mean time per problem in seconds).
  %
  % Options (defaults in brackets):
  %   'data'     the folder of the label files house1 ... house111
  %              (load_cmu_house) [../shared/data/cmu_house/label beside
  %              the repository]
  %   'gaps'     the frame gaps [10:10:100]
  %   'removed'  landmarks removed from frame f, one setting each [[0 5]]
  %   'frames'   the first frames f of the pairs, of those with f + gap
  %              <= 111 [1:111]
  %   'sigma'    the width of the edge affinity, in pixels [50]
  %   'seed'     seed of the first problem [1]
  %   'workers'  worker processes (run_batch; 0: in this process) [the
  %              CPUs this process may use]
  %   'shard'    [k K]: run problems k, k + K, ... and write their part
  %              into OUTPUT/parts [all, no parts]
  %   'merge'    true: build the table and the plot from the parts in
  %              OUTPUT/parts, made with the options of the shards
  %              (the options above are then taken from the parts) [false]
  %   'output'   folder of the files [build/house below the repository root]
  %   'quiet'    no progress bar and no summary [false]
  % RESULTS: a struct with fields settings (the removed counts), gaps,
  % methods (the names), pairs (settings x gaps, the pairs counted),
  % accuracy and stderr (settings x gaps x methods x 2, the third index 1
  % for each method's own matching and 2 after ICM), time (the same, mean
  % seconds per problem), problems (the problem list: setting, gap and
  % first frame of each), runs (each problem's accuracy, score and time,
  % methods x 2) and files (the paths written); for a shard, the runs of
  % its problems ([] elsewhere) and no files.
  %
  % From the repository root, after a build (3 to 4 s on 15 cores, 25 s on
  % one):
  %   octave-cli --no-history examples/cmu_house.m
  root = fileparts (fileparts (fileparts (mfilename ('fullpath'))));
  use_built_modules (root);
  defaults = struct ('data', fullfile (fileparts (root), 'shared', 'data', 'cmu_house', 'label'), ...
                     'gaps', 10:10:100, 'removed', [0 5], 'frames', 1:111, 'sigma', 50, 'seed', 1, ...
                     'workers', [], 'shard', [], 'merge', false, ...
                     'output', fullfile (root, 'build', 'house'), 'quiet', false);
  opts = parse_options (defaults, varargin, 'house_benchmark');
  methods = house_methods ();
  parts = fullfile (opts.output, 'parts');
  started = tic;
  if (opts.merge)
    [runs, key] = merge_batch (parts);
    opts = setfield_all (opts, key);
    problems = problem_list (opts, []);
  else
    P = load_cmu_house (opts.data);
    problems = problem_list (opts, P);
    key = struct ('gaps', opts.gaps, 'removed', opts.removed, 'frames', opts.frames, ...
                  'sigma', opts.sigma, 'seed', opts.seed, 'data', sum (P(:)));
    if (~opts.quiet)
      fprintf ('CMU House benchmark: %d problems (%s), %d methods, each with and without ICM\n', ...
              numel (problems), settings_text (opts), numel (methods));
    end
    runs = example_batch (@house_pair, problems, opts, parts, 'seed', opts.seed, 'key', key);
  end
  results = struct ('settings', opts.removed, 'gaps', opts.gaps, 'methods', {{methods.name}}, ...
                    'problems', [problems{:}], 'runs', {runs}, 'files', {{}});
  if (~isempty (opts.shard) && ~opts.merge)
    return;
  end
  results = summarize (results);
  if (~exist (opts.output, 'dir'))
    mkdir (opts.output);
  end
  csv = fullfile (opts.output, 'house_accuracy.csv');
  write_csv (csv, results);
  picture = write_plot (fullfile (opts.output, 'house_accuracy.png'), results, opts);
  results.files = {picture, csv};
  if (~opts.quiet)
    print_summary (results);
    fprintf ('Wrote house_accuracy.png, house_accuracy.csv into %s in %.0f s\n', opts.output, toc (started));
  end
end

function opts = setfield_all (opts, key)
  % the problem options of the parts in place of the caller's
  for name = {'gaps', 'removed', 'frames', 'sigma', 'seed'}
    opts.(name{1}) = key.(name{1});
  end
end

function text = settings_text (opts)
  text = strjoin (arrayfun (@(r) sprintf ('%d vs 30', 30 - r), opts.removed, 'UniformOutput', false), ', ');
end

function methods = house_methods ()
  % the methods: name, match_graphs' method and its options
  methods = struct ('name', {'SM', 'IPFP', 'RRWM', 'GA', 'eigenvector of W', 'one-to-one, graph 1 side', ...
                             'one-to-one, both sides'}, ...
                    'method', {'SM', 'IPFP', 'RRWM', 'GA', 'eig', 'eig', 'eig'}, ...
                    'options', {{}, {}, {}, {}, {}, {'constraints', 'one'}, {'constraints', 'both'}});
end

function problems = problem_list (opts, P)
  % One problem per setting, gap and first frame, in that order; with the
  % landmarks P, each carries its two frames.
  problems = {};
  for s = 1:numel (opts.removed)
    for g = 1:numel (opts.gaps)
      gap = opts.gaps(g);
      for f = opts.frames(opts.frames + gap <= 111)
        p = struct ('setting', s, 'removed', opts.removed(s), 'gap', gap, 'frame', f, ...
                    'sigma', opts.sigma, 'P1', [], 'P2', []);
        if (~isempty (P))
          [p.P1, p.P2] = deal (P(:,:,f), P(:,:,f + gap));
        end
        problems{end+1} = p;
      end
    end
  end
end

function run = house_pair (p)
  % One pair of frames: the landmarks kept in frame f (all but p.removed,
  % drawn at random) against every landmark of frame f + gap, listed in a
  % random order; every method's accuracy, score and time, without and
  % with ICM (methods x 2).
  landmarks = size (p.P1, 1);
  [~, order] = sort (rand (1, landmarks));
  kept = sort (order(1:landmarks - p.removed));
  [~, listed] = sort (rand (1, landmarks));       % node j of graph 2 is landmark listed(j)
  node(listed) = 1:landmarks;
  truth = node(kept).';
  problem = matching_problem (graph_from_points (p.P1(kept,:), 'delaunay'), ...
                              graph_from_points (p.P2(listed,:), 'delaunay'), ...
                              'affinity', 'gaussian', 'sigma', p.sigma);
  methods = house_methods ();
  run = struct ('accuracy', zeros (numel (methods), 2), 'score', zeros (numel (methods), 2), ...
                'time', zeros (numel (methods), 2));
  for m = 1:numel (methods)
    r = match_graphs (problem, methods(m).method, 'refine', true, methods(m).options{:});
    run.accuracy(m,:) = [matching_accuracy(r.initial_assignment, truth), matching_accuracy(r.assignment, truth)];
    run.score(m,:) = [r.initial_score, r.score];
    run.time(m,:) = [r.time - r.icm_time, r.time];
  end
end

function results = summarize (results)
  % mean accuracy, its standard error and the mean time of every setting,
  % gap, method and refinement
  runs = [results.runs{:}];
  setting = [results.problems.setting];
  gap = [results.problems.gap];
  [S, G, M] = deal (numel (results.settings), numel (results.gaps), numel (results.methods));
  results.pairs = zeros (S, G);
  [results.accuracy, results.stderr, results.time] = deal (zeros (S, G, M, 2));
  for s = 1:S
    for g = 1:G
      these = runs(setting == s & gap == results.gaps(g));
      results.pairs(s,g) = numel (these);
      a = cat (3, these.accuracy);        % methods x 2 x pairs
      t = cat (3, these.time);
      results.accuracy(s,g,:,:) = mean (a, 3);
      results.stderr(s,g,:,:) = std (a, 0, 3) / sqrt (numel (these));
      results.time(s,g,:,:) = mean (t, 3);
    end
  end
end

function write_csv (file, results)
  fid = fopen (file, 'w');
  if (fid < 0)
    error ('house_benchmark: cannot write %s', file);
  end
  fprintf (fid, 'setting,gap,method,refinement,pairs,accuracy_mean,accuracy_stderr,time_mean\n');
  refinement = {'assignment', 'ICM'};
  for s = 1:numel (results.settings)
    for g = 1:numel (results.gaps)
      for m = 1:numel (results.methods)
        for k = 1:2
          fprintf (fid, '%d vs 30,%d,"%s",%s,%d,%.4f,%.4f,%.6f\n', 30 - results.settings(s), results.gaps(g), ...
                   results.methods{m}, refinement{k}, results.pairs(s,g), results.accuracy(s,g,m,k), ...
                   results.stderr(s,g,m,k), results.time(s,g,m,k));
        end
      end
    end
  end
  fclose (fid);
end

function file = write_plot (file, results, opts)
  % A row of two panels per setting (each method's own matching, then ICM),
  % accuracy against the gap with the standard error as error bars, and the
  % legend beside them; one y range for all panels. Drawn on an invisible
  % figure (octave-cli: gnuplot), so without a display.
  warning ('off', 'Octave:gnuplot-graphics', 'local');
  S = numel (results.settings);
  h = figure ('visible', 'off', 'position', [0 0 1150 330 * S + 40]);
  colours = [0.5 0.5 0.5; 0.1 0.6 0.5; 0.9 0.4 0.7; 0.55 0.35 0.15; 0 0 0; 0.85 0.33 0.1; 0 0.45 0.74];
  markers = 'osd^vx*';
  low = results.accuracy - results.stderr;
  bottom = max (0, floor (10 * min (low(:))) / 10);
  titles = {'each method''s own matching', '... then ICM refinement'};
  spread = (max (results.gaps) - min (results.gaps)) / 200;
  for s = 1:S
    for k = 1:2
      top = 1 - s / S;
      axes ('position', [0.06 + 0.37 * (k - 1), top + 0.1 / S + 0.02, 0.32, 0.72 / S]);
      hold on;
      for m = 1:numel (results.methods)
        % a small shift per method keeps the error bars apart
        x = results.gaps + spread * (m - (numel (results.methods) + 1) / 2);
        c = 1 + mod (m - 1, size (colours, 1));
        bars = errorbar (x, results.accuracy(s,:,m,k), results.stderr(s,:,m,k), ['-' markers(c)]);
        set (bars, 'color', colours(c,:), 'linewidth', 1.5, 'markersize', 5);
      end
      hold off;
      xlim ([min(results.gaps) - 8 * spread, max(results.gaps) + 8 * spread]);
      ylim ([bottom 1.01]);
      grid on;
      xlabel ('frame gap (frames f and f + gap)');
      ylabel ('accuracy (mean, error bar: standard error)');
      title (sprintf ('%d vs 30 landmarks, %s', 30 - results.settings(s), titles{k}));
    end
  end
  axes ('position', [0.8 0.1 0.18 0.8]);
  hold on;
  for m = 1:numel (results.methods)
    c = 1 + mod (m - 1, size (colours, 1));
    plot (NaN, NaN, ['-' markers(c)], 'color', colours(c,:), 'linewidth', 1.5, 'markersize', 5);
  end
  hold off;
  axis off;
  legend (results.methods, 'location', 'northwest');
  notes = {'CMU House sequence,', 'Delaunay graphs, edge affinity', ...
           sprintf('exp(-(d1 - d2)^2 / %g),', opts.sigma^2), sprintf('%s pairs a gap', pair_counts(results))};
  for k = 1:numel (notes)
    % one text a line: gnuplot cannot draw a text of several lines
    text (0, 0.3 - 0.035 * k, notes{k}, 'interpreter', 'none', 'fontsize', 9);
  end
  print (h, file, '-dpng', '-r80');
  close (h);
end

function text = pair_counts (results)
  counts = unique (results.pairs(:));
  if (isscalar (counts))
    text = sprintf ('%d', counts);
  else
    text = sprintf ('%d to %d', min (counts), max (counts));
  end
end

function print_summary (results)
  % accuracy (own matching / after ICM) of every method at every gap, and
  % the time per problem over all gaps
  for s = 1:numel (results.settings)
    fprintf ('\nAccuracy, %d vs 30 landmarks (own matching / after ICM)\n%-26s', 30 - results.settings(s), 'gap');
    fprintf (' %11d', results.gaps);
    fprintf ('   time per problem, ms\n');
    for m = 1:numel (results.methods)
      fprintf ('%-26s', results.methods{m});
      fprintf (' %5.3f/%5.3f', squeeze (results.accuracy(s,:,m,:)).');
      w = results.pairs(s,:) / sum (results.pairs(s,:));
      fprintf ('   %5.1f / %5.1f\n', 1e3 * w * squeeze (results.time(s,:,m,:)));
    end
  end
end
