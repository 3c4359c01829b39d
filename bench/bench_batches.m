function bench_batches (which_runs)
  % bench_batches (WHICH)
  % Times whole batches of matching problems in one process and over every
  % core (run_batch): the CMU House benchmark (house_benchmark, 1120
  % problems) and the synthetic experiment (matching_experiment, 400
  % problems), WHICH a cell array of 'house' and 'experiment' (default
  % both). Each run is a fresh octave-cli, timed from its start to its exit,
  % as a user runs it:
  %   one worker       'workers', 1: one after another in one worker process
  %                    (one BLAS thread), the serial run
  %   in this process  'workers', 0: one after another in the Octave session,
  %                    as it starts (OpenBLAS on every core)
  %   every core       one worker process per CPU (the default)
  % and prints the times, the speedups of every core over the other two
  % beside 0.6 times the worker count (the target over the serial run), the load average before and after
  % each run (other jobs share the machine), and whether each table is the
  % one of the serial run, the time column aside. About three minutes for
  % the House benchmark and five for the experiment, nearly all in the two
  % runs on one core.
  root = fileparts (fileparts (mfilename ('fullpath')));
  if (nargin < 1)
    which_runs = {'house', 'experiment'};
  end
  cores = nproc ();
  batches = struct ('name', {'house', 'experiment'}, ...
                    'call', {'house_benchmark', 'matching_experiment'}, ...
                    'csv', {'house_accuracy.csv', 'accuracy.csv'});
  runs = struct ('label', {'one worker', 'in this process', 'every core'}, 'workers', {1, 0, cores});
  fprintf ('%-11s %-16s %8s %9s %12s %8s %7s %15s\n', 'batch', 'run', 'workers', 'time s', ...
           'speedup', '0.6 x c', 'table', 'load avg');
  for b = batches(ismember ({batches.name}, which_runs))
    times = zeros (1, numel (runs));
    tables = cell (1, numel (runs));
    for r = 1:numel (runs)
      output = tempname ();
      command = sprintf (['octave-cli --no-history --eval "addpath (''examples/matching''); ' ...
                          '%s (''workers'', %d, ''quiet'', true, ''output'', ''%s'');"'], ...
                         b.call, runs(r).workers, output);
      before = load_average ();
      started = tic;
      [status, out] = system (sprintf ('cd "%s" && %s', root, command));
      times(r) = toc (started);
      if (status ~= 0)
        error ('bench_batches: %s failed:\n%s', command, out);
      end
      tables{r} = table_without_times (fullfile (output, b.csv));
      confirm_recursive_rmdir (false, 'local');
      rmdir (output, 's');
      speedup = '';
      if (r == numel (runs))
        speedup = sprintf ('%4.1f /%5.1f', times(1) / times(r), times(2) / times(r));
      end
      same = 'same';
      if (~isequal (tables{r}, tables{1}))
        same = 'OTHER';
      end
      fprintf ('%-11s %-16s %8d %9.1f %12s %8.1f %7s %6.2f -> %5.2f\n', b.name, runs(r).label, ...
               runs(r).workers, times(r), speedup, 0.6 * max (1, runs(r).workers), same, before, ...
               load_average ());
    end
  end
  fprintf (['speedup: the time on one worker / in this process over the time on every core;\n' ...
           'table: the run''s CSV against the one worker''s, the time column aside (in this\n' ...
           'process Octave''s BLAS threads may round eigs differently, see help run_batch);\n' ...
           'load avg: the 1-minute load average of the machine before and after the run.\n']);
end

function rows = table_without_times (file)
  % the lines of a CSV without its time_mean column
  lines = strsplit (strtrim (fileread (file)), "\n");
  cells = regexp (lines, ',(?=(?:[^"]*"[^"]*")*[^"]*$)', 'split');
  column = find (strcmp (cells{1}, 'time_mean'));
  rows = cellfun (@(c) strjoin (c([1:column-1, column+1:end]), ','), cells, 'UniformOutput', false);
end

function a = load_average ()
  a = sscanf (fileread ('/proc/loadavg'), '%f', 1);
end
