function bench_symmetric_lower_product (cases)
  % Times mex_symmetric_lower_product against what a user would write in
  % Octave on the same symmetric affinity-like matrices: S*x with the full S,
  % and L*x + L.'*x - diag(L).*x with the lower triangle L. Prints the
  % speedups (the Octave form's time over the module's: above 1, the module
  % is faster) and the achieved bandwidth beside the measured single-core
  % read bandwidth.
  % The product stays on the calling thread (every threaded form measured
  % slower here: a thread reading only its rows' part of each column pays
  % about as much memory traffic as reading the whole column); the time on
  % one thread (GM_THREADS=1) and on every core are both given, and agree.
  %
  % Run from the repository root after a build with -DBUILD_BENCHMARKS=ON
  % (about two minutes):
  %   octave-cli --no-history --eval "addpath('bench'); bench_symmetric_lower_product"
  % CASES is an optional cell array of {pattern, n, stored entries per column
  % of L}; pattern 'affinity' is the pattern of an affinity matrix (two
  % random graphs, every node pair a candidate: the graph product), 'uniform'
  % a uniformly random symmetric pattern, the worst case for locality.
  root = bench_paths ();
  if (nargin < 1)
    cases = {'affinity', 1e4, 10; 'affinity', 1e4, 100; 'affinity', 1e5, 10;
             'affinity', 1e5, 100; 'affinity', 3e5, 30; 'affinity', 1e6, 10;
             'affinity', 1e6, 50; 'uniform', 3e5, 30; 'uniform', 1e6, 50};
  end
  rand ('seed', 1);
  bw = memory_bandwidth ();
  printf ('speedup: the Octave form''s time over the module''s (above 1, the module is faster)\n\n');
  printf ('%-8s %8s %6s %10s | %9s %9s %9s %9s | %7s %7s %7s | %6s %5s\n', 'pattern', 'n', 'nnz/c', ...
          'nnz(L)', '1 thread', 'all cores', 'S*x ms', 'tril ms', 'threads', 'vs S*x', 'vs tril', ...
          'GB/s', '% bw');
  for c = 1:rows (cases)
    [pattern, n, per_col] = cases{c,:};
    if (strcmp (pattern, 'affinity'))
      L = affinity_lower (n, per_col);
    else
      L = uniform_lower (n, per_col);
    end
    n = rows (L);
    S = L + L.' - diag (diag (L));
    x = rand (n, 1);
    [t_one, t_mex] = thread_times (@() mex_symmetric_lower_product (x, L));
    t_full = best_time (@() S*x);
    dL = diag (L);
    t_tril = best_time (@() L*x + L.'*x - dL.*x);
    y = mex_symmetric_lower_product (x, L);
    err = norm (y - S*x, Inf) / max (norm (S*x, Inf), realmin);
    if (err > 1e-12)
      error ('bench:mismatch', 'result differs from S*x by %g', err);
    end
    % bytes the product must move at least: L's values, row indices and
    % column starts (8 bytes each), x read and y written once
    bytes = 16 * nnz (L) + 8 * (n + 1) + 16 * n;
    gbps = bytes / t_mex / 1e9;
    printf ('%-8s %8d %6d %10d | %9.2f %9.2f %9.2f %9.2f | %6.2fx %6.2fx %6.2fx | %6.2f %4.0f%%\n', ...
            pattern, n, round (nnz (L) / n), nnz (L), 1e3 * t_one, 1e3 * t_mex, 1e3 * t_full, ...
            1e3 * t_tril, t_one / t_mex, t_full / t_mex, t_tril / t_mex, gbps, 100 * gbps / bw);
    clear L S;
  end
end

function L = uniform_lower (n, per_col)
  % Lower triangle of a uniformly random symmetric pattern with about
  % per_col stored entries per column, diagonal present.
  m = round (n * (per_col - 1));
  i = randi (n, m, 1);
  j = randi (n, m, 1);
  lo = min (i, j);
  hi = max (i, j);
  L = sparse ([hi; (1:n).'], [lo; (1:n).'], [rand(m, 1); 1 + rand(n, 1)], n, n);
end
