% matching_experiment on run_batch: a tiny experiment gives the same
% matchings and scores on one worker, on three, in this process and in
% three shards merged, and the merge writes the same table.

%!shared tiny, serial
%! root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%! addpath (fullfile (root, 'examples', 'matching'));
%! tiny = {'trials', 2, 'inliers', 10, 'noise', [0 0.03], 'outliers', [0 3], 'quiet', true};
%! serial = matching_experiment (tiny{:}, 'workers', 1, 'output', tempname ());

%!function assert_same_results (a, b)
%!  % the same accuracy and scores of every variant, level and trial, and
%!  % the same table but for the time column
%!  for e = 1:2
%!    assert (b(e).accuracy, a(e).accuracy);
%!    assert (b(e).score, a(e).score);
%!    assert (b(e).truth_score, a(e).truth_score);
%!    assert (b(e).variants, a(e).variants);
%!  end
%!  assert (table_without_times (b(1).files{end}), table_without_times (a(1).files{end}));
%!endfunction

%!function rows = table_without_times (file)
%!  lines = strsplit (strtrim (fileread (file)), "\n");
%!  cells = regexp (lines, ',(?=(?:[^"]*"[^"]*")*[^"]*$)', 'split');
%!  column = find (strcmp (cells{1}, 'time_mean'));
%!  assert (column > 0);
%!  rows = cellfun (@(c) strjoin (c([1:column-1, column+1:end]), ','), cells, 'UniformOutput', false);
%!endfunction

%!test
%! assert_same_results (serial, matching_experiment (tiny{:}, 'workers', 3, 'output', tempname ()));
%! assert_same_results (serial, matching_experiment (tiny{:}, 'workers', 0, 'output', tempname ()));

%!test
%! % three shards, each writing its part; the merge takes the problems'
%! % options from the parts and writes every plot and the table
%! output = tempname ();
%! for k = 1:3
%!   runs = matching_experiment (tiny{:}, 'shard', [k 3], 'workers', 2, 'output', output);
%!   assert (find (! cellfun (@isempty, runs)), k:3:8);
%! end
%! merged = matching_experiment ('merge', true, 'output', output, 'quiet', true);
%! assert_same_results (serial, merged);
%! files = {'accuracy_noise.png', 'accuracy_outliers.png', 'objective_noise.png', ...
%!          'objective_outliers.png', 'time.png', 'accuracy.csv'};
%! for f = files
%!   assert (exist (fullfile (output, f{1}), 'file') == 2, f{1});
%! end
