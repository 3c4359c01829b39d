function bench_operators (cases)
  % bench_operators (CASES)
  % Times mex_constrained_product (K*W*K*x, K = I - L1*L2' - B'*Ainv*B) and
  % mex_projected_product (P*W*P*x, P = I - C*inv(R'*R)*C') against the same
  % operators written in Octave, on graph-matching problems: the one-to-one
  % constraints of an n1 x n2 grid of candidates (row and column sums, one
  % redundant constraint dropped, so b = n1 + n2 - 1; Ainv = inv(B*B') is
  % dense and passed sparse; C = B', R = chol(C'*C)), a random rank-2 term
  % L1*L2', and W with the affinity pattern (affinity_lower). The Octave side
  % uses the full symmetric W and Ainv:
  %   Kx = @(v) v - L1*(L2.'*v) - B.'*(Ainv*(B*v));  y = Kx(W*Kx(x))
  %   Px = @(v) v - C*(R\(R.'\(C.'*v)));              y = Px(W*Px(x))
  % and the results are checked to agree within rounding. Prints, per
  % module, the speedup (Octave time / module time), the time of each step
  % (bench_operator_steps, summed over both applications of K or P), and the
  % bandwidth of the W product beside the single-core read bandwidth (a W
  % that fits in the last-level cache, as at n12 = 1e4, may exceed it).
  % The Octave side runs with the BLAS threads Octave starts with; set
  % OPENBLAS_NUM_THREADS=1 to time it on one core like the modules.
  %
  % Run from the repository root after a build with -DBUILD_BENCHMARKS=ON
  % (about half a minute):
  %   octave-cli --no-history --eval "addpath('bench'); bench_operators"
  % CASES is an optional cell array of {n12, stored entries per column of
  % the lower triangle of W}.
  root = bench_paths ();
  if (nargin < 1)
    cases = {1e4, 10; 1e4, 50; 4e4, 10; 4e4, 50; 1e5, 10; 1e5, 50};
  end
  rand ('seed', 1);
  randn ('seed', 1);
  bw = memory_bandwidth ();

  kw = {};
  pw = {};
  for k = 1:rows (cases)
    [n, per_col] = cases{k,:};
    [L, B] = problem (n, per_col);
    [b, c] = size (B);
    S = L + L.' - diag (diag (L));
    x = randn (c, 1);
    W_bytes = 16 * nnz (L) + 8 * (c + 1) + 16 * c;

    Ainv = inv (full (B * B.'));
    Ainv = (Ainv + Ainv.') / 2;
    P = struct ('B', B, 'Ainv', sparse (tril (Ainv)), 'L1', randn (c, 2) / sqrt (c), ...
                'L2', randn (c, 2) / sqrt (c));
    Af = sparse (Ainv);
    Kx = @(v) v - P.L1*(P.L2.'*v) - B.'*(Af*(B*v));
    t_mex = best_time (@() mex_constrained_product (x, L, P));
    t_oct = best_time (@() Kx(S*Kx(x)));
    check (mex_constrained_product (x, L, P), Kx(S*Kx(x)), 'mex_constrained_product');
    s = bench_operator_steps ('constrained', step_runs (t_mex), x, L, P);
    % steps: low-rank term, B*x, Ainv*v, B'*w, adding the correction, W*x
    kw(end+1,:) = {c, nnz(L), b, t_mex, t_oct, [s(6) s(2) s(3) s(4) s(1)+s(5)], W_bytes / s(6)};
    clear Af P Ainv;

    C = B.';
    R = chol (C.' * C);
    Px = @(v) v - C*(R\(R.'\(C.'*v)));
    t_mex = best_time (@() mex_projected_product (x, L, C, R));
    t_oct = best_time (@() Px(S*Px(x)));
    check (mex_projected_product (x, L, C, R), Px(S*Px(x)), 'mex_projected_product');
    s = bench_operator_steps ('projected', step_runs (t_mex), x, L, C, R);
    % steps: W*p, C'*x, R' solve, R solve, copy and C*w
    pw(end+1,:) = {c, nnz(L), b, t_mex, t_oct, [s(6) s(7) s(8) s(9) s(10)], W_bytes / s(6)};
    clear L S B C R;
  end

  print_table ('mex_constrained_product: K*W*K*x', {'W*x', 'B*x', 'Ainv*v', 'B''*w', 'L1L2''+x'}, kw, bw);
  print_table ('mex_projected_product: P*W*P*x', {'W*p', 'C''*x', 'R''\g', 'R\z', 'x-C*w'}, pw, bw);
end

function [L, B] = problem (n, per_col)
  % W's lower triangle with the affinity pattern of an n1 x n2 grid of
  % candidates (numbered column-major, as affinity_lower numbers them), and
  % the row-sum and column-sum constraints of the grid without the last one.
  L = affinity_lower (n, per_col);
  n1 = round (sqrt (n));
  n2 = round (n / n1);
  assert (rows (L) == n1 * n2);
  B = [kron(ones (1, n2), speye (n1)); kron(speye (n2), ones (1, n1))];
  B = B(1:end-1,:);
end

function runs = step_runs (t)
  % As many runs as best_time makes: at least 20, about half a second in all.
  runs = max (20, ceil (0.5 / t));
end

function check (y, expected, name)
  err = norm (y - expected, Inf) / max (norm (expected, Inf), realmin);
  if (err > 1e-10)
    error ('bench:mismatch', '%s differs from the Octave expression by %g', name, err);
  end
end

function print_table (title, steps, rows_, bw)
  printf ('\n%s\n', title);
  printf ('%7s %9s %4s | %9s %9s %8s |', 'n12', 'nnz(L)', 'b', 'module ms', 'Octave ms', 'speedup');
  printf (' %7s', steps{:});
  printf (' | %6s %5s\n', 'W GB/s', '% bw');
  for r = 1:rows (rows_)
    [c, nz, b, t_mex, t_oct, split, Wbw] = rows_{r,:};
    printf ('%7d %9d %4d | %9.2f %9.2f %7.2fx |', c, nz, b, 1e3 * t_mex, 1e3 * t_oct, t_oct / t_mex);
    printf (' %7.3f', 1e3 * split);
    printf (' | %6.2f %4.0f%%\n', Wbw / 1e9, 100 * Wbw / 1e9 / bw);
  end
  printf ('(step times in ms, each the best of at least 20 runs, summed over both applications of the operator)\n');
end
