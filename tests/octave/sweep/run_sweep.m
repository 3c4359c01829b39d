function status = run_sweep (module, mex_dir, work_dir, octave, batch_timeout, memory_limit_mb)
  % Robustness sweep of MODULE, built in MEX_DIR: every call of sweep_calls
  % runs in a child OCTAVE process, in batches, and must return or raise an
  % error. A child that dies names the call it was running (the batch then
  % goes on after it); a batch that outlives BATCH_TIMEOUT seconds names its
  % running call as hung. Children run under an address-space limit of
  % MEMORY_LIMIT_MB (0: none, for sanitizer runs), so that a call the module
  % turns into a huge allocation fails instead of exhausting the machine.
  % Files go to WORK_DIR. Returns 0 when nothing crashed or hung, 77 when
  % the module is not built.
  %
  % A module joins with tables/sweep_<module>.m, a function returning a
  % struct with fields:
  %   inputs   the names of the inputs in calling order, for the labels
  %   forms    the well-formed argument lists, each a cell (a shorter list
  %            that is a form of its own is not sent as "too few inputs")
  %   outputs  the most outputs the module sets
  %   extra    optional rows {label, args}: malformed calls that only this
  %            module has (indices out of range, sizes that disagree, ...)
  %   leak     optional rows {label, args, nout}: further calls for the leak
  %            loop (run_leak_check)
  %   leak_tolerance_kb  optional: the resident growth allowed there
  batch_size = 100;
  status = 0;
  if (! exist (fullfile (mex_dir, [module '.mex']), 'file'))
    printf ('sweep %s: not built, skipped\n', module);
    status = 77;
    return;
  end
  [calls, well_formed] = sweep_calls (feval (['sweep_' module]));
  n = rows (calls);
  outcome = repmat ({''}, n, 1);
  if (exist (work_dir, 'dir'))
    confirm_recursive_rmdir (false, 'local');
    rmdir (work_dir, 's');
  end
  mkdir (work_dir);
  run = @(first, last, tag) run_batch (module, mex_dir, first, last, tag, work_dir, ...
                                       octave, batch_timeout, memory_limit_mb);

  counts = struct ('returned', 0, 'error', 0, 'refused', 0, 'crashed', 0, 'hung', 0);
  k = 1;
  while (k <= n)
    last = min (k + batch_size - 1, n);
    b = run (k, last, sprintf ('batch_%d', k));
    outcome(b.ended) = b.outcomes;
    if (isempty (b.failure))
      k = last + 1;
      continue;
    end
    if (b.call == 0)
      % No call was running: the child failed before the first or on its way out.
      counts.crashed++;
      printf ('FAILED outside the calls of batch %d to %d\n%s\n', k, last, b.log);
      status = 1;
      k = last + 1;
      continue;
    end
    if (strcmp (b.failure, 'refused'))
      % The sanitizer's allocator stops a huge allocation that, without it,
      % fails as an out-of-memory error of the host.
      counts.refused++;
    else
      counts.(b.failure)++;
      alone = run (b.call, b.call, sprintf ('alone_%d', b.call));
      if (isempty (alone.failure))
        where = sprintf ('not when run alone: after calls %d to %d', k, b.call - 1);
      else
        where = 'also when run alone';
      end
      printf ('%s in call %d (%s): %s; %s\n%s\n', upper (b.failure), b.call, ...
              calls{b.call,1}, describe (calls{b.call,2}), where, b.log);
      status = 1;
    end
    k = b.call + 1;
  end
  % A well-formed call that fails means a wrong table or a module that does
  % not load, under which every call would fail harmlessly.
  for k = find (well_formed & ! strcmp (outcome, 'returned')).'
    printf ('WELL-FORMED CALL %d (%s) did not return\n', k, calls{k,1});
    status = 1;
  end
  counts.returned = sum (strcmp (outcome, 'returned'));
  counts.error = sum (strcmp (outcome, 'error'));
  printf (['sweep %s: %d calls tried: %d returned, %d raised an error, ' ...
           '%d stopped by the sanitizer''s allocation limit, %d crashed, %d hung\n'], ...
          module, n, counts.returned, counts.error, counts.refused, counts.crashed, counts.hung);
end

function b = run_batch (module, mex_dir, first, last, tag, work_dir, octave, ...
                        batch_timeout, memory_limit_mb)
  % Runs calls FIRST to LAST in one child. b.ended, b.outcomes: the calls that
  % ended and how; b.failure: '' (ran through), 'crashed', 'hung' or 'refused';
  % b.call: the call running when the child stopped (0: none); b.log: the
  % end of the child's output.
  progress = [tag '.progress'];
  log_file = [tag '.log'];
  limit = '';
  if (memory_limit_mb > 0)
    limit = sprintf ('ulimit -v %d && ', round (memory_limit_mb * 1024));
  end
  code = sprintf ('sweep_child (''%s'', ''%s'', %d, %d, ''%s'')', module, ...
                  strrep (mex_dir, '''', ''''''), first, last, progress);
  here = fileparts (mfilename ('fullpath'));
  cmd = sprintf (['cd %s && %sexec timeout -k 2 %d %s --norc --no-window-system ' ...
                  '--no-history --quiet --path %s --path %s --eval %s > %s 2>&1'], ...
                 quote (work_dir), limit, batch_timeout, quote (octave), quote (here), ...
                 quote (fullfile (here, 'tables')), quote (code), log_file);
  started_at = tic ();
  rc = system (cmd);
  elapsed = toc (started_at);

  text = '';
  if (exist (fullfile (work_dir, progress), 'file'))
    text = fileread (fullfile (work_dir, progress));
  end
  ended = regexp (text, 'end (\d+) (\w+)', 'tokens');
  b.ended = cellfun (@(t) str2double (t{1}), ended);
  b.outcomes = cellfun (@(t) t{2}, ended, 'UniformOutput', false);
  started = regexp (text, 'start (\d+)', 'tokens');
  b.call = 0;
  if (numel (started) > numel (ended))
    b.call = str2double (started{end}{1});
  end
  b.failure = '';
  b.log = '';
  if (rc == 0 && ! isempty (regexp (text, '^done$', 'once', 'lineanchors')))
    return;
  end
  out = fileread (fullfile (work_dir, log_file));
  % The report from its first line (a sanitizer's, the host's), else the end.
  lines = strsplit (out, "\n");
  first = find (! cellfun (@isempty, regexp (lines, ['ERROR: \w+Sanitizer|runtime error:|' ...
                                                     '^fatal:|^terminate called'], 'once')), 1);
  if (isempty (first))
    first = max (1, numel (lines) - 30);
  end
  b.log = strjoin (lines(first:min (end, first + 30)), "\n");
  if (elapsed >= batch_timeout)
    b.failure = 'hung';  % stopped by timeout, whatever status the child's signal handling left
  elseif (! isempty (regexp (out, ['SUMMARY: AddressSanitizer: ' ...
                                   '(allocation-size-too-big|out-of-memory|calloc-overflow)'], 'once')))
    b.failure = 'refused';
  else
    b.failure = 'crashed';
  end
end

function s = describe (args)
  % The class and size of each argument.
  parts = cellfun (@(a) sprintf ('%s%s %s', sparse_prefix (a), class (a), ...
                                 strjoin (arrayfun (@num2str, size (a), 'UniformOutput', false), 'x')), ...
                   args, 'UniformOutput', false);
  s = ['(' strjoin(parts, ', ') ')'];
end

function s = sparse_prefix (a)
  s = '';
  if (issparse (a))
    s = 'sparse ';
  end
end

function q = quote (s)
  % s as one single-quoted shell word.
  q = ['''' strrep(s, '''', '''\''''') ''''];
end
