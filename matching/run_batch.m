function [results, done] = run_batch (fn, problems, varargin)
  % run_batch  Runs a list of independent problems on every core, or one shard of it.
  %   results = run_batch(fn, problems)
  %   results = run_batch(fn, problems, 'name', value, ...)
  %   [results, done] = run_batch(...)
  %
  %   Calls fn(problems{k}) for every problem and returns the values in a
  %   cell array of the shape of problems. The calls run in worker
  %   processes of Octave's parallel package (parcellfun; Debian package
  %   octave-parallel), by default one per CPU this process may use (nproc,
  %   which follows taskset and a scheduler's CPU binding), each worker with
  %   GM_THREADS=1 and one BLAS thread, so that the workers do not
  %   oversubscribe the machine; they are started for the batch (ending
  %   any other parcellfun workers) and ended after it. Before each call
  %   the random generators are seeded for that problem alone
  %   (rand('state', s) and randn('state', s) with s = seed + k - 1), so
  %   every result is the same bit for bit on one worker or on many, and in
  %   shards on many machines of the same kind. A progress bar shows the
  %   problems done and the time left; with 'weights', the heaviest
  %   problems are sent first.
  %
  %   'workers', 0 runs the problems in this process instead (to debug fn),
  %   with the same seeds. The modules give the same values on any number of
  %   threads, but Octave's BLAS does not: a dot product x'*y of more than
  %   10^4 elements, eigs on vectors of some thousands, and dense products,
  %   solves and eig of some hundreds of rows can round differently on the
  %   BLAS threads of this process than on a worker's one, unless Octave
  %   was started with OPENBLAS_NUM_THREADS=1.
  %
  %   A shard ('shard', [k K]) runs problems k, k + K, k + 2K, ... only and,
  %   with 'parts', writes them to part_k_of_K.mat in that folder;
  %   merge_batch(folder) then returns the whole batch's results, the same
  %   as one run of all of it. A scheduler's job array runs the K shards on
  %   as many nodes, k from the array index (examples/house_benchmark.slurm
  %   does so for Slurm).
  %
  %   Inputs:
  %     fn        handle of the function that solves one problem: a function
  %               on the path, a handle to a subfunction or private function
  %               (@name), or an anonymous function of functions on the path.
  %               A worker process sees only the path: an anonymous function
  %               that calls a subfunction or a private function fails there,
  %               so pass @name and put what it needs into the problems.
  %     problems  cell array of the problems, each fn's one input
  %
  %   Options (defaults in brackets):
  %     'workers'   worker processes, 0 for none: in this process [the
  %                 CPUs this process may use, at most the number of
  %                 problems]
  %     'seed'      seed of problem 1 [1]
  %     'shard'     [k K]: problems k, k + K, ... only [[1 1], all]
  %     'parts'     folder to write the shard's part into [none]
  %     'key'       any value stored with the part, which merge_batch
  %                 returns and checks to be the same in every part, e.g.
  %                 the options the problems were made with [[]]
  %     'weights'   each problem's share of the work, for the time left
  %                 [equal]
  %     'progress'  show the progress bar [true]
  %
  %   Outputs:
  %     results   cell array of the shape of problems: results{k} =
  %               fn(problems{k}), [] for the problems of other shards
  %     done      logical array of the same shape, true where results{k}
  %               was computed
  %
  %   Errors: graph_matching:matching:badInput for fn or problems of another
  %   kind, graph_matching:matching:badOption for an unknown option or a bad
  %   value, graph_matching:matching:badData when the part cannot be written.
  %   An error raised by fn is raised again with its identifier and the
  %   message 'run_batch: problem k: ...' for the first failed problem.
  %   Without the parallel package (and in MATLAB, where this function is
  %   untested) the problems run in this process, after the warning
  %   graph_matching:matching:serial when workers were asked for.
  %
  %   Example: twelve random problems over every core
  %     addpath('matching');
  %     solve = @(n) mean(max(rand(n), [], 2));   % stands for a real solver
  %     results = run_batch(solve, num2cell(10:10:120));
  %     disp(cell2mat(results));
  %     % the same values, bit for bit, on one worker:
  %     isequal(results, run_batch(solve, num2cell(10:10:120), 'workers', 1))
  if (ischar (fn) || (isstring (fn) && isscalar (fn)))
    fn = str2func (char (fn));
  end
  if (~isa (fn, 'function_handle'))
    bad_input ('run_batch', 'fn must be a function handle (or a function name), got %s', describe (fn));
  end
  if (~iscell (problems))
    bad_input ('run_batch', 'problems must be a cell array, one problem a cell, got %s (num2cell makes one of an array)', ...
               describe (problems));
  end
  n = numel (problems);
  opts = batch_options (varargin, n);
  k = opts.shard(1);
  K = opts.shard(2);
  indices = k:K:n;
  done = false (size (problems));
  done(indices) = true;
  results = cell (size (problems));
  seeds = opts.seed + indices - 1;
  bar = progress_state (opts.weights, indices, opts.progress);
  workers = min (opts.workers, numel (indices));
  if (workers > 0 && ~parallel_available (opts.workers_given))
    workers = 0;
  end
  saved_rand = rand ('state');
  saved_randn = randn ('state');
  restore_generators = onCleanup (@() restore_state (saved_rand, saved_randn));
  if (workers > 0)
    runs = parallel_runs (fn, problems(indices), seeds, workers, bar);
  else
    runs = cell (1, numel (indices));
    for j = 1:numel (indices)
      runs{j} = batch_job (fn, seeds(j), problems{indices(j)});
      if (~isempty (runs{j}.error))
        if (bar.show)
          fprintf ('\n');
        end
        break;
      end
      progress_step (bar, 1:j);
    end
  end
  for j = 1:numel (runs)
    if (isempty (runs{j}))
      break;
    end
    if (~isempty (runs{j}.error))
      failed (runs{j}.error, indices(j), workers > 0);
    end
    results{indices(j)} = runs{j}.value;
  end
  if (~isempty (opts.parts))
    write_part (opts, n, size (problems), indices, results(indices));
  end
end

function opts = batch_options (args, n)
  % the options of ARGS, checked, completed with their defaults
  me = 'run_batch';
  defaults = struct ('workers', nproc_current (), 'seed', 1, 'shard', [1 1], 'parts', '', ...
                     'key', [], 'weights', ones (1, n), 'progress', true);
  [opts, given] = name_value_options (me, args, defaults);
  opts.workers_given = any (strcmp (given, 'workers'));
  w = opts.workers;
  if (~(isnumeric (w) && isreal (w) && isscalar (w) && w >= 0 && w == fix (w) && isfinite (w)))
    bad_option (me, 'workers must be a count of worker processes (0: in this process), got %s', describe (w));
  end
  s = opts.seed;
  if (~(isnumeric (s) && isreal (s) && isscalar (s) && s == fix (s) && abs (s) < 2^52))
    bad_option (me, 'seed must be an integer, got %s', describe (s));
  end
  s = opts.shard;
  if (~(isnumeric (s) && isreal (s) && numel (s) == 2 && all (s == fix (s)) && s(1) >= 1 ...
        && s(1) <= s(2) && isfinite (s(2))))
    bad_option (me, 'shard must be [k K] with 1 <= k <= K (shard k of K runs problems k, k + K, ...), got %s', ...
                describe (s));
  end
  opts.shard = double (s(:).');
  if (~(ischar (opts.parts) && size (opts.parts, 1) <= 1))
    bad_option (me, 'parts must be the name of a folder, got %s', describe (opts.parts));
  end
  w = opts.weights;
  if (~(isnumeric (w) && isreal (w) && numel (w) == n && all (isfinite (w(:))) && all (w(:) >= 0)))
    bad_option (me, 'weights must hold a nonnegative finite value for each of the %d problems, got %s', ...
                n, describe (w));
  end
  opts.weights = double (w(:).');
  if (~((islogical (opts.progress) || isnumeric (opts.progress)) && isscalar (opts.progress)))
    bad_option (me, 'progress must be true or false, got %s', describe (opts.progress));
  end
  opts.progress = logical (opts.progress);
  opts.workers = double (opts.workers);
end

function c = nproc_current ()
  % the CPUs this process may use
  if (exist ('OCTAVE_VERSION', 'builtin'))
    c = nproc ();
  else
    c = feature ('numcores');
  end
end

function ok = parallel_available (asked)
  % true when parcellfun can run: Octave with its parallel package
  ok = false;
  if (exist ('OCTAVE_VERSION', 'builtin'))
    if (exist ('parcellfun', 'file'))
      ok = true;
    else
      installed = pkg ('list', 'parallel');
      if (~isempty (installed))
        pkg ('load', 'parallel');
        ok = true;
      end
    end
  end
  if (~ok && asked)
    warning ('graph_matching:matching:serial', ...
             'run_batch: no parallel package (Octave, Debian package octave-parallel); the problems run in this process');
  end
end

function runs = parallel_runs (fn, problems, seeds, workers, bar)
  % The problems over WORKERS processes. A worker's results come back to
  % this process one at a time, through the accumulation parcellfun calls
  % here, which draws the progress bar as they arrive.
  jobs = numel (problems);
  saved = cellfun (@getenv, {'GM_THREADS', 'OPENBLAS_NUM_THREADS', 'OMP_NUM_THREADS'}, ...
                   'UniformOutput', false);
  restore_environment = onCleanup (@() restore_env (saved));
  % The workers are started for this call, so that they inherit these, and
  % ended when it returns (or fails), so that no idle session keeps its
  % memory; ending them from the exit handlers instead makes the parallel
  % package free a stream it then writes to.
  setenv ('GM_THREADS', '1');
  setenv ('OPENBLAS_NUM_THREADS', '1');
  setenv ('OMP_NUM_THREADS', '1');
  parcellfun_set_nproc (0);
  stop_workers = onCleanup (@() parcellfun_set_nproc (0));
  % the heaviest problems first, so that no large one is left for the end
  % while the other workers idle; each result returns to its own place
  [~, order] = sort (bar.weights, 'descend');
  problems = problems(:).';
  collected = parcellfun (workers, @worker_job, repmat ({fn}, 1, jobs), num2cell (seeds(order)), ...
                          problems(order), num2cell (order), 'UniformOutput', false, ...
                          'CumFunc', @(a, b) collect_runs (a, b, bar));
  collected = collected{1};
  runs = cell (1, jobs);
  runs(collected.position) = collected.runs;
  if (jobs == 1)
    % parcellfun accumulates from the second result on
    progress_step (bar, 1);
  end
end

function out = worker_job (fn, seed, problem, position)
  % one problem in a worker process, with its place in the batch
  out = struct ('position', position, 'runs', {{batch_job(fn, seed, problem)}});
end

function run = batch_job (fn, seed, problem)
  % fn(problem) after seeding the generators with SEED; an error is
  % returned, not raised, so that the caller names the problem
  rand ('state', seed);
  randn ('state', seed);
  run = struct ('value', [], 'error', []);
  try
    run.value = fn (problem);
  catch err
    run.error = struct ('message', err.message, 'identifier', err.identifier);
  end
end

function a = collect_runs (a, b, bar)
  % the runs of A and B together; draws the progress bar for them
  a.position = [a.position, b.position];
  a.runs = [a.runs, b.runs];
  progress_step (bar, a.position);
end

function failed (err, k, in_worker)
  % raises the error ERR of problem K again, naming the problem
  message = sprintf ('run_batch: problem %d: %s', k, err.message);
  if (in_worker && strcmp (err.identifier, 'Octave:undefined-function'))
    message = [message, ' (in a worker process, which sees only functions on the path: ', ...
               'pass a handle @name of a subfunction or private function, not an anonymous function calling it)'];
  end
  error (struct ('message', message, 'identifier', err.identifier));
end

function restore_state (saved_rand, saved_randn)
  rand ('state', saved_rand);
  randn ('state', saved_randn);
end

function restore_env (saved)
  names = {'GM_THREADS', 'OPENBLAS_NUM_THREADS', 'OMP_NUM_THREADS'};
  for v = 1:numel (names)
    if (isempty (saved{v}))
      unsetenv (names{v});
    else
      setenv (names{v}, saved{v});
    end
  end
end

function bar = progress_state (weights, indices, show)
  bar = struct ('show', show, 'weights', weights(indices), 'total', sum (weights(indices)), ...
                'count', numel (indices), 'started', tic);
end

function progress_step (bar, positions)
  % draws the bar for the finished runs at POSITIONS of the shard
  if (bar.show && bar.count > 0)
    done = sum (bar.weights(positions));
    total = bar.total;
    if (total == 0)
      [done, total] = deal (numel (positions), bar.count);
    end
    progress_bar (done, total, bar.started, sprintf ('%d/%d problems', numel (positions), bar.count));
  end
end

function write_part (opts, n, shape, indices, results)
  % the shard's results into part_k_of_K.mat of the parts folder, written
  % under a temporary name first so that a run stopped while writing
  % leaves no part that merge_batch would take for a whole one
  if (~exist (opts.parts, 'dir'))
    mkdir (opts.parts);
  end
  part = struct ('count', n, 'shape', shape, 'shard', opts.shard, 'indices', indices, ...
                 'results', {results}, 'key', {opts.key});
  file = fullfile (opts.parts, sprintf ('part_%d_of_%d.mat', opts.shard(1), opts.shard(2)));
  temporary = [file, '.writing'];
  if (exist ('OCTAVE_VERSION', 'builtin'))
    save ('-binary', temporary, 'part');
    [status, message] = rename (temporary, file);
    if (status ~= 0)
      error ('graph_matching:matching:badData', 'run_batch: cannot write %s: %s', file, message);
    end
  else
    save (temporary, 'part', '-v7.3');
    movefile (temporary, file, 'f');
  end
end
