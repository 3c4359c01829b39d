function bench_symmetric_lower_product (cases)
  % Times mex_symmetric_lower_product against what a user would write in
  % Octave on the same symmetric affinity-like matrices: S*x with the full S,
  % and L*x + L.'*x - diag(L).*x with the lower triangle L. Prints the ratios
  % and the achieved bandwidth beside the measured single-core read bandwidth.
  %
  % Run from the repository root after a build:
  %   octave-cli --eval "addpath('bench'); bench_symmetric_lower_product"
  % CASES is an optional cell array of {pattern, n, stored entries per column
  % of L}; pattern 'affinity' is the pattern of an affinity matrix (two
  % random graphs, every node pair a candidate: the graph product), 'uniform'
  % a uniformly random symmetric pattern, the worst case for locality.
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'build', 'bench', 'mex'));
  if (nargin < 1)
    cases = {'affinity', 1e4, 10; 'affinity', 1e4, 100; 'affinity', 1e5, 10;
             'affinity', 1e5, 100; 'affinity', 3e5, 30; 'affinity', 1e6, 10;
             'affinity', 1e6, 50; 'uniform', 3e5, 30; 'uniform', 1e6, 50};
  end
  rand ('seed', 1);
  bw = bench_read_bandwidth (1024, 5);
  printf ('single-core read bandwidth: %.1f GB/s\n\n', bw);
  printf ('%-8s %8s %6s %10s | %9s %9s %9s | %7s %7s | %6s %5s\n', 'pattern', 'n', 'nnz/c', 'nnz(L)', ...
          'mex ms', 'S*x ms', 'tril ms', 'vs S*x', 'vs tril', 'GB/s', '% bw');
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
    t_mex = best_time (@() mex_symmetric_lower_product (x, L));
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
    printf ('%-8s %8d %6d %10d | %9.2f %9.2f %9.2f | %6.2fx %6.2fx | %6.2f %4.0f%%\n', ...
            pattern, n, round (nnz (L) / n), nnz (L), 1e3 * t_mex, 1e3 * t_full, 1e3 * t_tril, ...
            t_full / t_mex, t_tril / t_mex, gbps, 100 * gbps / bw);
    clear L S;
  end
end

function L = affinity_lower (n, per_col)
  % Lower triangle of the affinity pattern of two random graphs of about
  % sqrt(n) nodes each, every node pair a candidate, numbered column-major:
  % candidates (i1,i2) and (j1,j2) interact when i1~j1 and i2~j2, which is
  % the pattern of kron(A2, A1). Diagonal present, values random.
  n1 = round (sqrt (n));
  n2 = round (n / n1);
  d = sqrt (2 * per_col);    % node degree giving about per_col entries per column
  W = kron (random_graph (n2, d), random_graph (n1, d));
  [i, j] = find (tril (W, -1));
  n = n1 * n2;
  L = sparse ([i; (1:n).'], [j; (1:n).'], [rand(numel (i), 1); 1 + rand(n, 1)], n, n);
end

function A = random_graph (m, d)
  % Symmetric pattern of a random graph with m nodes of mean degree d.
  e = round (m * d / 2);
  i = randi (m, e, 1);
  j = randi (m, e, 1);
  keep = i != j;
  A = sparse ([i(keep); j(keep)], [j(keep); i(keep)], 1, m, m) != 0;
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

function t = best_time (f)
  % Best of several runs, at least five and about half a second in all.
  t = Inf;
  total = 0;
  runs = 0;
  while (runs < 5 || total < 0.5)
    tic;
    f ();
    e = toc;
    t = min (t, e);
    total += e;
    runs++;
  end
end
