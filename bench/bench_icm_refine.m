function bench_icm_refine (large_full)
  % bench_icm_refine (LARGE_FULL)
  % Times mex_icm_refine against the literal steps (mex_literal_icm_refine:
  % every gain scans all pairs) and against the same steps written in plain
  % Octave (icm_refine_literal, one vectorized sum per gain) on random
  % problems with every pair allowed: n = 50 nodes with k = 50 and 100 labels
  % (nbPairs 2,500 and 5,000; W with 5% stored entries, full and sparse), and
  % n = 100, k = 200 (nbPairs 20,000) with a sparse W of 1% density. Its full
  % storage (3.2 GB) is timed only with LARGE_FULL = true. The values are
  % dyadic, so every sum is exact and all versions must return the same X and
  % score history, which the table checks, also across the two storages.
  % Best of at least five runs for the module and the literal steps, one run
  % of the plain Octave steps. About a minute and a half, nearly all of it in
  % the plain Octave steps.
  % Run from the repository root after a build with -DBUILD_BENCHMARKS=ON:
  %   octave-cli --no-history --eval "addpath('bench'); bench_icm_refine"
  root = bench_paths ('reference');
  if (nargin < 1)
    large_full = false;
  end
  % {n, k, density of W, storages}
  problems = {50, 50, 0.05, {'full', 'sparse'}
              50, 100, 0.05, {'full', 'sparse'}
              100, 200, 0.01, {'sparse'}};
  if (large_full)
    problems{3,4} = {'sparse', 'full'};
  end
  rand ('state', 42);

  printf ('%4s %4s %7s %-6s %9s %6s | %10s %10s %10s | %12s %12s | %s\n', 'n', 'k', ...
          'nbPairs', 'W', 'nnz(W)', 'sweeps', 'module ms', 'literal ms', 'Octave ms', ...
          'speedup lit', 'speedup Oct', 'checks');
  for c = 1:rows (problems)
    [n, k, density, storages] = problems{c,:};
    N = n * k;
    mask = true (n, k);
    X0 = zeros (n, k);
    X0(sub2ind ([n k], 1:n, randperm (k, n))) = 1;
    unary = randi ([-8 8], N, 1) / 4;
    W = random_affinity (N, density);
    first = {};
    for s = 1:numel (storages)
      if (strcmp (storages{s}, 'full'))
        Ws = full (W);
      else
        Ws = W;
      end
      t_mod = best_time (@() mex_icm_refine (X0, mask, Ws, unary));
      t_lit = best_time (@() mex_literal_icm_refine (X0, mask, Ws, unary));
      [X, h] = mex_icm_refine (X0, mask, Ws, unary);
      [X_lit, h_lit] = mex_literal_icm_refine (X0, mask, Ws, unary);
      checks = {};
      checks{end+1} = same_or_not ({X, h}, {X_lit, h_lit}, 'literal');
      if (strcmp (storages{s}, 'sparse') || N <= 5000)  % the 20,000-pair full W would take minutes
        tic;
        [X_oct, h_oct] = icm_refine_literal (X0, mask, Ws, unary);
        t_oct = toc;
        checks{end+1} = same_or_not ({X, h}, {X_oct, h_oct}, 'Octave');
        oct = sprintf ('%10.1f', 1e3 * t_oct);
        oct_ratio = sprintf ('%12.1f', t_oct / t_mod);
      else
        oct = sprintf ('%10s', '-');
        oct_ratio = sprintf ('%12s', '-');
      end
      if (isempty (first))
        first = {X, h, storages{s}};
      else
        checks{end+1} = same_or_not ({X, h}, first(1:2), [first{3} ' W']);
      end
      printf ('%4d %4d %7d %-6s %9d %6d | %10.2f %10.1f %s | %12.1f %s | %s\n', n, k, N, ...
              storages{s}, nnz (W), numel (h), 1e3 * t_mod, 1e3 * t_lit, oct, t_lit / t_mod, ...
              oct_ratio, strjoin (checks, ', '));
      fflush (stdout);
      clear Ws;
    end
  end
end

function W = random_affinity (N, density)
  % Symmetric N x N sparse W with about density*N^2 stored entries at
  % uniformly random places, values multiples of 1/8 in [-1, 1].
  m = round (density * N * N / 2);
  i = randi (N, m, 1);
  j = randi (N, m, 1);
  v = randi ([1 8], m, 1) / 8 .* (2 * (rand (m, 1) < 0.5) - 1);
  W = sparse ([i; j], [j; i], [v; v], N, N);
end

function text = same_or_not (got, want, peer)
  if (isequal (got, want))
    text = ['same as ' peer];
  else
    text = ['DIFFERS FROM ' upper(peer)];
  end
end
