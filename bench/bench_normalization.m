function bench_normalization (iters)
  % Times the three normalization modules against what a user would write in
  % Octave, and against a plain build of their literal steps
  % (mex_literal_normalization, from the literal reference), on the same
  % inputs in one run, and checks the results: bit for bit with the literal
  % build, to rounding with the Octave forms.
  %   mex_bistochastic: against the Octave loop X = X ./ sum(X,2);
  %     X = X ./ sum(X,1) with the change norm(X - X_prev, 'fro'), at
  %     1000x1000 and 3000x3000 for ITERS iterations (default 20, tol = 0);
  %   mex_symmetric_row_sums: against sum(S, 2) of the full symmetric S and
  %     sum(L,2) + sum(L,1).' - diag(L) of its lower triangle L, on the
  %     affinity pattern with 30 stored entries per column of L, n = 1e5 to
  %     1e6, with the bandwidth reached beside the single-core read bandwidth;
  %   mex_unit_columns: in place and into a new array, against
  %     A ./ sqrt(sum(A.^2, 1)), at 1000x1000 and 3000x3000, with the peak
  %     memory of each form and the host's own cost of returning a new array.
  % Threads: mex_unit_columns splits its columns over threads; it is timed on
  % one thread (GM_THREADS=1) and on every core, with the bandwidth reached
  % on every core beside the measured all-core read bandwidth. The other two
  % stay on the calling thread (the Sinkhorn iteration is bound by the change
  % norm, one chain of additions in storage order; the row sums scatter), and
  % their tables show both times too, which agree.
  % Every ratio is a SPEEDUP: the other's time over the module's (above 1:
  % the module is faster), or the one-thread time over the all-core time.
  % Best of several runs each; "mex" columns without a thread count are on
  % every core.
  %
  % Run from the repository root after a build with -DBUILD_BENCHMARKS=ON
  % (about 90 seconds):
  %   octave-cli --no-history --eval "addpath('bench'); bench_normalization"
  if (nargin < 1)
    iters = 20;
  end
  root = bench_paths ();
  rand ('state', 1);
  cores = nproc ();
  [bw, bw_all] = memory_bandwidth ();

  printf ('\nmex_bistochastic, %d iterations (tol = 0); stays on one thread\n', iters);
  printf ('%6s | %9s %9s | %9s %9s | %16s %16s %16s\n', 'n', '1 thread', 'all cores', 'loop ms', ...
          'literal', 'speedup threads', 'speedup vs loop', 'vs literal build');
  for n = [1000 3000]
    A = rand (n) + 0.01;
    [t_mex1, t_mex] = thread_times (@() mex_bistochastic (A, 0, iters));
    t_loop = best_time (@() sinkhorn_loop (A, iters));
    t_lit = best_time (@() mex_literal_normalization ('bistochastic', A, 0, iters));
    [B, h] = mex_bistochastic (A, 0, iters);
    [B0, h0] = mex_literal_normalization ('bistochastic', A, 0, iters);
    [B1, h1] = sinkhorn_loop (A, iters);
    check (isequal (B, B0) && isequal (h, h0), 'bistochastic: differs from the literal build');
    check (max (abs (B(:) - B1(:))) < 1e-12 / n && max (abs (h - h1)) < 1e-12 * h1(1), ...
           'bistochastic: differs from the Octave loop');
    printf ('%6d | %9.1f %9.1f | %9.1f %9.1f | %15.2fx %15.2fx %15.2fx\n', n, 1e3 * t_mex1, ...
            1e3 * t_mex, 1e3 * t_loop, 1e3 * t_lit, t_mex1 / t_mex, t_loop / t_mex, t_lit / t_mex);
    clear A B B0 B1;
  end

  printf ('\nmex_symmetric_row_sums, affinity pattern, lower triangle L, full symmetric S\n');
  printf ('%8s %10s | %8s %9s %9s %8s | %12s %12s %10s | %6s %5s\n', 'n', 'nnz(L)', 'mex ms', ...
          'sum(S,2)', 'tril form', 'literal', 'vs sum(S,2)', 'vs tril form', 'vs literal', ...
          'GB/s', '% bw');
  for n = [1e5 3e5 1e6]
    L = affinity_lower (n, 30);
    n = rows (L);
    S = L + tril (L, -1).';
    dL = diag (L);
    t_mex = best_time (@() mex_symmetric_row_sums (L));
    t_full = best_time (@() sum (S, 2));
    t_tril = best_time (@() sum (L, 2) + sum (L, 1).' - dL);
    t_lit = best_time (@() mex_literal_normalization ('row_sums', L));
    s = mex_symmetric_row_sums (L);
    check (isequal (s, mex_literal_normalization ('row_sums', L)), ...
           'row sums: differ from the literal build');
    % S's columns add in the same order, so its row sums agree exactly
    check (isequal (s, full (sum (S, 2))), 'row sums: differ from sum(S, 2)');
    % what the sums must move at least: L's values, row indices and column
    % starts (8 bytes each) and the output written once
    gbps = (16 * nnz (L) + 8 * (n + 1) + 8 * n) / t_mex / 1e9;
    printf ('%8d %10d | %8.2f %9.2f %9.2f %8.2f | %11.2fx %11.2fx %9.2fx | %6.2f %4.0f%%\n', ...
            n, nnz (L), 1e3 * t_mex, 1e3 * t_full, 1e3 * t_tril, 1e3 * t_lit, t_full / t_mex, ...
            t_tril / t_mex, t_lit / t_mex, gbps, 100 * gbps / bw);
    clear L S dL;
  end

  printf ('\nmex_unit_columns against A ./ sqrt(sum(A.^2, 1)); ms, and peak memory in MB\n');
  printf ('(host floor: a module that only creates and returns an n x n array)\n');
  printf ('%6s | %8s %9s %9s %10s %9s %10s | %16s %17s %15s %15s | %22s\n', 'n', ...
          'in place', 'new array', 'one-liner', 'lit. in pl', 'lit. new', 'host floor', ...
          'speedup in place', 'speedup new array', 'vs lit. in pl', 'vs lit. new', ...
          'peak in pl/new/one-l');
  threads = {};
  for n = [1000 3000]
    A = rand (n) - 0.5;
    W = A + 0;           % a private copy for the in-place calls
    [t_in1, t_in] = thread_times (@() mex_unit_columns (W));
    [t_new1, t_new] = thread_times (@() unit_new (A));
    threads(end+1,:) = {n, t_in1, t_in, t_new1, t_new};
    t_one = best_time (@() A ./ sqrt (sum (A.^2, 1)));
    t_lit_in = best_time (@() mex_literal_normalization ('unit_columns', W));
    t_lit_new = best_time (@() unit_new_literal (A));
    t_floor = best_time (@() mex_literal_normalization ('output_only', A));
    B = mex_unit_columns (A);
    check (isequal (B, unit_new_literal (A)), 'unit columns: differ from the literal build');
    check (max (abs (B(:) - reshape (A ./ sqrt (sum (A.^2, 1)), [], 1))) < 4 * eps, ...
           'unit columns: differ from the one-liner');
    W = A + 0;
    mex_unit_columns (W);
    check (isequal (W, B), 'unit columns: the in-place form differs');
    % Resident memory shows fresh allocations only above glibc's largest
    % mmap threshold (32 MB); smaller blocks are reused from the heap.
    if (8 * n^2 > 32 * 2^20)
      peak = sprintf ('%6.1f %6.1f %6.1f', bench_peak_memory (@() mex_unit_columns (W)) / 1e6, ...
                      bench_peak_memory (@() unit_new (A)) / 1e6, ...
                      bench_peak_memory (@() A ./ sqrt (sum (A.^2, 1))) / 1e6);
    else
      peak = '     -      -      -';
    end
    printf ('%6d | %8.2f %9.2f %9.2f %10.2f %9.2f %10.2f | %15.2fx %16.2fx %14.2fx %14.2fx | %22s\n', ...
            n, 1e3 * t_in, 1e3 * t_new, 1e3 * t_one, 1e3 * t_lit_in, 1e3 * t_lit_new, ...
            1e3 * t_floor, t_one / t_in, t_one / t_new, t_lit_in / t_in, t_lit_new / t_new, peak);
    clear A W B;
  end

  % Each element is read once (the second pass over a column finds it in
  % cache) and written once; the bandwidth counts the bytes read, and beside
  % it the bytes read and written.
  printf ('\nmex_unit_columns on 1 thread and on all %d cores\n', cores);
  printf ('%6s | %9s %9s %9s | %9s %9s %9s | %8s %5s %11s\n', 'n', 'in pl 1t', 'all', 'speedup', ...
          'new 1t', 'all', 'speedup', 'rd GB/s', '% bw', 'rd+wr GB/s');
  for k = 1:rows (threads)
    [n, t_in1, t_in, t_new1, t_new] = threads{k,:};
    gbps = 8 * n^2 / t_in / 1e9;
    printf ('%6d | %9.2f %9.2f %8.2fx | %9.2f %9.2f %8.2fx | %8.2f %4.0f%% %11.2f\n', n, ...
            1e3 * t_in1, 1e3 * t_in, t_in1 / t_in, 1e3 * t_new1, 1e3 * t_new, t_new1 / t_new, ...
            gbps, 100 * gbps / bw_all, 2 * gbps);
  end
end

function [X, h] = sinkhorn_loop (A, iters)
  % The Octave loop a user would write.
  X = A;
  h = zeros (iters, 1);
  for t = 1:iters
    X_prev = X;
    X = X ./ sum (X, 2);
    X = X ./ sum (X, 1);
    h(t) = norm (X - X_prev, 'fro');
  end
end

function B = unit_new (A)
  % The allocating form: asking for an output keeps the module off A.
  B = mex_unit_columns (A);
end

function B = unit_new_literal (A)
  B = mex_literal_normalization ('unit_columns', A);
end

function check (ok, message)
  if (! ok)
    error ('bench_normalization: %s', message);
  end
end
