function bench_batches (which_runs)
  % bench_batches (WHICH)
  % Times whole batches of matching problems in this process and over every
  % core (run_batch): the CMU House benchmark (house_benchmark, 1120
  % problems) and the synthetic experiment (matching_experiment), WHICH a
  % cell array of 'house' and 'experiment' (default both). Each run is a
  % fresh octave-cli, timed from its start to its exit, as a user runs it:
  %   serial           'workers', 1, Octave as it starts (OpenBLAS on every
  %                    core)
  %   serial, 1 BLAS   'workers', 1 with OPENBLAS_NUM_THREADS=1
  %   workers          one worker process per CPU (the default)
  % and prints the times, the speedups of the workers over both serial runs
  % beside 0.6 times the worker count, the load average before and after
  % each run (other jobs share the machine), and whether the workers' table
  % is the serial one, times aside. About five minutes for the House
  % benchmark and ten for the experiment, nearly all in the serial runs.
  % Run from the repository root after a build:
  %   octave-cli --no-history --eval "addpath('bench'); bench_batches"
  root = fileparts (fileparts (mfilename ('fullpath')));
  if (nargin < 1)
    which_runs = {'house', 'experiment'};
  end
  cores = nproc ();
  batches = struct ('name', {'house', 'experiment'}, ...
                    'call', {'house_benchmark', 'matching_experiment'}, ...
                    'csv', {'house_accuracy.csv', 'accuracy.csv'});
  runs = struct ('label', {'serial', 'serial, 1 BLAS', 'workers'}, ...
                 'prefix', {'', 'OPENBLAS_NUM_THREADS=1 ', ''}, ...
                 'workers', {1, 1, cores});
  printf ('%-11s %-15s %8s %9s %9s %10s %6s %15s\n', 'batch', 'run', 'workers', 'time s', ...
          'speedup', '0.6 x c', 'table', 'load avg');
  for b = batches(ismember ({batches.name}, which_runs))
    times = zeros (1, numel (runs));
    tables = cell (1, numel (runs));
    for r = 1:numel (runs)
      output = tempname ();
      command = sprintf (['%soctave-cli --no-history --eval "addpath (''examples/matching''); ' ...
                          '%s (''workers'', %d, ''quiet'', true, ''output'', ''%s'');"'], ...
                         runs(r).prefix, b.call, runs(r).workers, output);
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
      same = '';
      if (r == numel (runs))
        speedup = sprintf ('%4.1f /%4.1f', times(1) / times(r), times(2) / times(r));
        same = 'OTHER';
        if (isequal (tables{r}, tables{1}) && isequal (tables{r}, tables{2}))
          same = 'same';
        end
      end
      printf ('%-11s %-15s %8d %9.1f %9s %10.1f %6s %6.2f -> %5.2f\n', b.name, runs(r).label, ...
              runs(r).workers, times(r), speedup, 0.6 * runs(r).workers, same, before, load_average ());
    end
  end
  printf (['speedup: the serial time over the workers'' time (serial / serial with 1 BLAS thread);\n' ...
           'table: the workers'' CSV against both serial ones without the time column;\n' ...
           'load avg: the 1-minute load average of the machine before and after the run.\n']);
end

function text = table_without_times (file)
  lines = strsplit (strtrim (fileread (file)), "\n");
  text = regexprep (lines, ',[^,]*$', '');
end

function a = load_average ()
  a = sscanf (fileread ('/proc/loadavg'), '%f', 1);
end
