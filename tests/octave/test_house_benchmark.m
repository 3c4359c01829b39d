% house_benchmark on a slice of the CMU House benchmark (gaps 10 and 80,
% five pairs each, both settings), read from the shared copy of the labels:
% every method's accuracy above a floor that a broken affinity or solver
% misses, and the same matchings on one worker, on three, in this process,
% in shards merged and through the Slurm script. Skipped where the copy is
% absent.

%!shared root, data, slice, serial
%! root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%! addpath (fullfile (root, 'examples', 'matching'));
%! data = fullfile (root, '..', 'shared', 'data', 'cmu_house', 'label');
%! slice = {'data', data, 'gaps', [10 80], 'frames', 1:3:13, 'quiet', true};
%! serial = [];
%! if (exist (data, 'dir'))
%!   serial = house_benchmark (slice{:}, 'workers', 1, 'output', tempname ());
%! else
%!   printf ('skipped: no copy of the CMU House labels at %s\n', data);
%! end

%!function assert_same_matchings (a, b)
%!  % the same accuracy and score of every method on every problem, and
%!  % the same table (the times differ from run to run)
%!  assert (numel (a.runs), numel (b.runs));
%!  for k = 1:numel (a.runs)
%!    assert (b.runs{k}.accuracy, a.runs{k}.accuracy);
%!    assert (b.runs{k}.score, a.runs{k}.score);
%!  end
%!  assert (b.accuracy, a.accuracy);
%!  assert (b.stderr, a.stderr);
%!  assert (csv_without_times (b.files{2}), csv_without_times (a.files{2}));
%!endfunction

%!function text = csv_without_times (file)
%!  lines = strsplit (strtrim (fileread (file)), "\n");
%!  text = strjoin (regexprep (lines, ',[^,]*$', ''), "\n");
%!endfunction

%!test
%! % {setting, mean accuracy floors of SM, IPFP, RRWM, GA, the eigenvector of
%! % W, one-to-one on graph 1's side and on both sides: own matching; after
%! % ICM}. With the edge affinity's sigma at 5000 or 2 pixels in place of 50,
%! % every method falls below its floor on 30 vs 30.
%! if (isempty (serial))
%!   return;
%! end
%! floors = {
%!   '30 vs 30', [0.70 0.90 0.95 0.95 0.75 0.70 0.90], 0.95 * ones(1, 7)
%!   '25 vs 30', [0.40 0.70 0.75 0.75 0.45 0.45 0.60], [0.50 0.70 0.70 0.70 0.70 0.70 0.70]
%! };
%! assert (serial.pairs, 5 * ones (2, 2));
%! assert (serial.methods, {'SM', 'IPFP', 'RRWM', 'GA', 'eigenvector of W', ...
%!                          'one-to-one, graph 1 side', 'one-to-one, both sides'});
%! for s = 1:2
%!   for k = 1:2
%!     accuracy = squeeze (mean (serial.accuracy(s,:,:,k), 2)).';
%!     below = accuracy < floors{s,k+1};
%!     assert (! any (below), sprintf ('%s, refinement %d: %s below the floor at %s', floors{s,1}, k, ...
%!             strjoin (serial.methods(below), ', '), mat2str (accuracy(below), 3)));
%!   end
%! end
%! assert (all (serial.stderr(:) >= 0 & serial.stderr(:) < 0.3));
%! assert (all (serial.time(:) > 0));
%! % the picture and the table were written
%! assert (exist (serial.files{1}, 'file') == 2);
%! assert (numel (strsplit (strtrim (fileread (serial.files{2})), "\n")), 1 + 2 * 2 * 7 * 2);

%!test
%! % over three workers, in this process, and in three shards merged
%! if (isempty (serial))
%!   return;
%! end
%! assert_same_matchings (serial, house_benchmark (slice{:}, 'workers', 3, 'output', tempname ()));
%! assert_same_matchings (serial, house_benchmark (slice{:}, 'workers', 0, 'output', tempname ()));
%! output = tempname ();
%! for k = 1:3
%!   part = house_benchmark (slice{:}, 'shard', [k 3], 'workers', 2, 'output', output);
%!   assert (isempty (part.files));
%!   assert (find (! cellfun (@isempty, part.runs)), k:3:20);
%! end
%! % the merge takes the problems' options from the parts
%! assert_same_matchings (serial, house_benchmark ('merge', true, 'output', output, 'quiet', true));

%!test
%! % the Slurm script, as two tasks of an array and the merge after them
%! if (isempty (serial))
%!   return;
%! end
%! output = tempname ();
%! options = sprintf ('''data'', ''%s'', ''gaps'', [10 80], ''frames'', 1:3:13, ''output'', ''%s''', data, output);
%! script = fullfile (root, 'examples', 'house_benchmark.slurm');
%! % the children find these modules and functions first
%! environment = sprintf ('SLURM_SUBMIT_DIR="%s" HOUSE_OPTIONS="%s" OCTAVE_PATH="%s"', root, options, path ());
%! for k = 1:2
%!   [status, out] = system (sprintf ('%s SLURM_ARRAY_TASK_ID=%d SLURM_ARRAY_TASK_COUNT=2 "%s"', ...
%!                                    environment, k, script));
%!   assert (status, 0, out);
%!   assert (! isempty (strfind (out, sprintf ('Shard %d of 2: 10 problems', k))), out);
%! end
%! [status, out] = system (sprintf ('%s "%s" merge', environment, script));
%! assert (status, 0, out);
%! assert (csv_without_times (fullfile (output, 'house_accuracy.csv')), csv_without_times (serial.files{2}));
