function bench_build_affinity (cases)
  % bench_build_affinity (CASES)
  % Times mex_build_affinity on point-set problems (point_set_problem: every
  % pair a candidate, symmetric k-nearest-neighbour graphs, distance and
  % angle features, normalization "none"), in three tables:
  % 1. Threads: the call at one thread (GM_THREADS=1) and at the machine's
  %    count c (GM_THREADS unset), and the module's own work at both
  %    (bench_affinity_passes: the entry run with its W destroyed instead of
  %    returned), each with its speedup; the difference at c threads is the
  %    host's share, Octave copying the returned W.
  % 2. Passes: each threaded pass at one and at c threads, on buffers
  %    allocated beforehand (bench_affinity_passes): counting, pattern,
  %    values, the two entry tables, the marginals (on the calling thread),
  %    the division by D1 and the joint division.
  % 3. Against the vectorized Octave construction of the same W that a user
  %    would otherwise write (affinity_vectorized: edge pairs from find and
  %    ndgrid, the pair terms, sparse, lower triangle) and the literal steps
  %    (mex_literal_build_affinity), the module at c threads: times, speedups,
  %    entries per second, and the peak extra memory of each construction,
  %    measured in a fresh octave-cli per measurement
  %    (affinity_peak_memory), beside W's size and the limit 2 W + 4 bytes
  %    per entry (Octave copies the W a module returns). Checks in the same
  %    run that all three give the same W (the literal one bit for bit).
  % Times are the best of several runs, alternating between the thread
  % counts (best_time); speedups are the slower
  % time over the faster (above 1 the module, or its threaded run, is
  % faster). The load average is printed before and after.
  % CASES: rows {n, k, potential}; by default n = 40 (every pass below or
  % near its threshold) and 100, 200, 300 with k = 10 and 20, "log_linear"
  % and "L1". Runs about 16 minutes, most of it in the vectorized
  % construction. Run from the repository root after a build with
  % -DBUILD_BENCHMARKS=ON (the benchmarks' helper modules):
  %   octave-cli --no-history --eval "addpath('bench'); bench_build_affinity"
  root = bench_paths (fullfile ('tests', 'octave', 'tools'));
  if (nargin < 1)
    cases = {};
    for potential = {'log_linear', 'L1'}
      for nk = {[40 10], [100 10], [100 20], [200 10], [200 20], [300 10], [300 20]}
        cases(end+1,:) = {nk{1}(1), nk{1}(2), potential{1}};
      end
    end
  end
  saved = getenv ('GM_THREADS');
  unwind_protect
    tiny = point_set_problem (5, 2, 'log_linear', 1);
    unsetenv ('GM_THREADS');
    [~, c] = bench_affinity_passes (tiny{:});
    printf ('cores: %d (threads of a pass, GM_THREADS unset); load average before: %s\n', c, load_average ());
    threads_table (cases, c);
    unsetenv ('GM_THREADS');
    comparison_table (root, cases);
    printf ('load average after: %s\n', load_average ());
  unwind_protect_cleanup
    set_threads (saved);
  end_unwind_protect
end

function threads_table (cases, c)
  passes = {'count', 'pattern', 'values', 'tables', 'marginals', '/D1', '/D1D2'};
  printf ('\n%4s %3s %-10s %9s | %8s %8s %8s | %8s %8s %8s | %8s\n', 'n', 'k', 'potential', ...
          'nnz(W)', 'call s', 'call s', 'speedup', 'own s', 'own s', 'speedup', 'host s');
  printf ('%4s %3s %-10s %9s | %8s %8s %8s | %8s %8s %8s | %8s\n', '', '', '', '', ...
          '1 thr.', sprintf ('%d thr.', c), '', '1 thr.', sprintf ('%d thr.', c), '', 'copy of W');
  measured = cell (rows (cases), 1);
  for r = 1:rows (cases)
    [n, k, potential] = cases{r,:};
    args = point_set_problem (n, k, potential, 1);
    W = mex_build_affinity (args{:});
    entries = nnz (W);
    clear W;
    [call, t] = timed_at ({'1', ''}, args);
    [call1, callc, t1, tc] = deal (call(1), call(2), t(1,:), t(2,:));
    printf ('%4d %3d %-10s %9d | %8.4f %8.4f %7.2fx | %8.4f %8.4f %7.2fx | %8.4f\n', n, k, potential, ...
            entries, call1, callc, call1 / callc, t1(1), tc(1), t1(1) / tc(1), callc - tc(1));
    measured{r} = {n, k, potential, t1(2:end), tc(2:end)};
  end
  printf ('\npasses, ms | %s\n', sprintf ('%10s', passes{:}));
  for r = 1:numel (measured)
    [n, k, potential, t1, tc] = measured{r}{:};
    label = sprintf ('%4d %3d %-10s', n, k, potential);
    printf ('%s %8s | %s\n', label, '1 thr.', sprintf ('%10.2f', 1000 * t1));
    printf ('%s %8s | %s\n', label, sprintf ('%d thr.', c), sprintf ('%10.2f', 1000 * tc));
    printf ('%s %8s | %s\n', label, 'speedup', sprintf ('%9.2fx', t1 ./ tc));
  end
end

function [call, t] = timed_at (caps, args)
  % The call's best time and bench_affinity_passes' best times (a row) at
  % each of the GM_THREADS values caps ('' unsets it), in that order: each
  % element the least over three rounds through caps, each round at least
  % five runs of each and about half a second, so that a burst of other
  % load on the machine does not favour one thread count.
  call = Inf (numel (caps), 1);
  t = Inf (numel (caps), 8);  % the helper's eight times
  for round = 1:3
    for c = 1:numel (caps)
      if (isempty (caps{c}))
        unsetenv ('GM_THREADS');
      else
        setenv ('GM_THREADS', caps{c});
      end
      call(c) = min (call(c), best_time (@() mex_build_affinity (args{:})));
      total = 0;
      runs = 0;
      while (runs < 5 || total < 0.5)
        tic;
        t(c,:) = min (t(c,:), bench_affinity_passes (args{:}));
        total += toc;
        runs++;
      end
    end
  end
end

function comparison_table (root, cases)
  printf ('\n%4s %3s %-10s %9s | %8s %8s %8s | %8s %8s | %6s | %7s %7s %7s %7s %7s | %s\n', ...
          'n', 'k', 'potential', 'nnz(W)', 'module s', 'liter. s', 'vector s', ...
          'speedup', 'speedup', 'Mentr/s', 'mod MB', 'lit MB', 'vec MB', 'W MB', 'limit', 'checks');
  printf ('%4s %3s %-10s %9s | %8s %8s %8s | %8s %8s | %6s | %7s %7s %7s %7s %7s |\n', ...
          '', '', '', '', '', '', '', 'vs vect.', 'vs lit.', '', 'peak', 'peak', 'peak', '', '2W+4nnz');
  for c = 1:rows (cases)
    [n, k, potential] = cases{c,:};
    args = point_set_problem (n, k, potential, 1);
    vectorized = @() affinity_vectorized (args{1:5}, args{7}, args{8}.fG, potential);
    W = mex_build_affinity (args{:});
    checks = compare (W, mex_literal_build_affinity (args{:}), vectorized ());
    t_mod = best_time (@() mex_build_affinity (args{:}));
    t_lit = best_time (@() mex_literal_build_affinity (args{:}));
    t_vec = best_time (vectorized);
    peak = cellfun (@(m) peak_mb (root, n, k, potential, m), {'module', 'literal', 'vectorized'});
    w_mb = (16 * nnz (W) + 8 * (columns (W) + 1)) / 2^20;
    limit = 2 * w_mb + 4 * nnz (W) / 2^20;
    printf ('%4d %3d %-10s %9d | %8.3f %8.3f %8.3f | %7.1fx %7.2fx | %6.1f | %7.0f %7.0f %7.0f %7.0f %7.0f | %s\n', ...
            n, k, potential, nnz (W), t_mod, t_lit, t_vec, t_vec / t_mod, t_lit / t_mod, ...
            nnz (W) / t_mod / 1e6, peak, w_mb, limit, checks);
    clear W args vectorized;
  end
end

function checks = compare (W, L, V)
  % The literal W bit for bit, the vectorized one in value.
  [i, j, v] = find (W);
  [li, lj, lv] = find (L);
  if (isequal ([i j], [li lj]) && isequal (typecast (v, 'uint64'), typecast (lv, 'uint64')))
    checks = 'literal: same bits';
  else
    checks = 'LITERAL DIFFERS';
  end
  [vi, vj, vv] = find (V);
  if (! isequal ([i j], [vi vj]))
    checks = [checks ', VECTORIZED PATTERN DIFFERS'];
  elseif (isequal (v, vv))
    checks = [checks ', vectorized: equal'];
  else
    checks = sprintf ('%s, vectorized: max rel. diff %.1e', checks, max (abs (v - vv) ./ abs (v)));
  end
end

function mb = peak_mb (root, n, k, potential, method)
  % Peak extra memory of one construction in a fresh octave-cli, in MB.
  cmd = sprintf (['octave-cli --norc --no-history --quiet --eval ' ...
                  '"addpath(''%s''); affinity_peak_memory(''%s'', %d, %d, ''%s'', ''%s'')"'], ...
                 fullfile (root, 'bench'), root, n, k, potential, method);
  [status, out] = system (cmd);
  kb = str2double (regexp (out, 'peak_kb (\d+)', 'tokens', 'once'));
  if (status != 0 || isempty (kb))
    error ('bench_build_affinity: memory measurement failed: %s', out);
  end
  mb = kb / 1024;
end

function text = load_average ()
  text = strtrim (fileread ('/proc/loadavg'));
end
