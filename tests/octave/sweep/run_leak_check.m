function status = run_leak_check (module, mex_dir, n_calls)
  % Calls MODULE, built in MEX_DIR, N_CALLS times, alternating calls that
  % return and calls that raise an error, and requires the resident memory
  % to stay flat. The calls are those of the module's sweep (sweep_calls),
  % sorted by a first run, and the table's optional leak rows; the allowed
  % growth is the table's leak_tolerance_kb, else 256 kB (some 50 bytes
  % lost on each failing call exceed it; the host's own noise stays below).
  % Returns 0 when the memory stayed flat, 77 when the module is not built.
  status = 0;
  if (! exist (fullfile (mex_dir, [module '.mex']), 'file'))
    printf ('leak %s: not built, skipped\n', module);
    status = 77;
    return;
  end
  addpath (mex_dir);
  t = feval (['sweep_' module]);
  calls = sweep_calls (t);
  if (isfield (t, 'leak'))
    calls = [calls; t.leak];
  end
  tolerance_kb = 256;
  if (isfield (t, 'leak_tolerance_kb'))
    tolerance_kb = t.leak_tolerance_kb;
  end
  returning = cell (0, 2);
  failing = cell (0, 2);
  for k = 1:rows (calls)
    [~, args, nout] = calls{k,:};
    if (sweep_call (module, args, nout))
      returning(end+1,:) = {args, nout};
    else
      failing(end+1,:) = {args, nout};
    end
  end
  if (isempty (returning) || isempty (failing))
    error ('leak %s: the calls need some that return and some that fail', module);
  end
  % Warm-up: the host's own caches and the allocator's pools fill first.
  loop (module, returning, failing, 2 * rows (calls));
  before = resident_kb ();
  loop (module, returning, failing, n_calls);
  after = resident_kb ();
  growth = after - before;
  printf (['leak %s: %d calls (%d distinct that return, %d that fail): resident %d kB ' ...
           'before, %d kB after (%+d kB, %d kB allowed)\n'], module, n_calls, ...
          rows (returning), rows (failing), before, after, growth, tolerance_kb);
  status = double (growth > tolerance_kb);
end

function loop (module, returning, failing, n)
  % Call i is the next returning call when i is odd, the next failing one when even.
  for i = 1:n
    if (mod (i, 2))
      pool = returning;
    else
      pool = failing;
    end
    [args, nout] = pool{mod (floor ((i - 1) / 2), rows (pool)) + 1,:};
    sweep_call (module, args, nout);
  end
end

function kb = resident_kb ()
  status = fileread ('/proc/self/status');
  kb = str2double (regexp (status, 'VmRSS:\s*(\d+)', 'tokens', 'once'){1});
end
