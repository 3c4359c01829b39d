function bench_solvers (sizes, product_case)
  % bench_solvers (SIZES, PRODUCT_CASE)
  % Times the solvers of matching_solvers (solvers/: their loops run in
  % mex_matching_solver) at default options on the experiment's problems
  % (experiment_problem: SIZES(k) inliers in each graph, noise 0.05, no
  % outliers; three problems a size, two at 100 and more), in three tables:
  %  1. Per problem, on one thread (GM_THREADS=1) and on every core: the
  %     solver, its Octave loop (reference/match_*_literal.m, the solvers'
  %     form before mex_matching_solver; up to n = 50), and a plain numpy
  %     implementation of the same algorithms on the dense K
  %     (solvers_numpy.py, timed in its own /usr/bin/python3 process, BLAS
  %     on one thread and on every core); the ratios are the other's time
  %     over the solver's (above 1: the solver is faster), "same" counts the
  %     problems where numpy found the solver's matching, "ties" those where
  %     it found another of the same total soft score (the two assignment
  %     methods break ties their own ways).
  %  2. Per iteration, on one thread: the solver's time (the difference of
  %     two runs that differ in their iteration counts, over the difference
  %     of the counts) against the time of the kernels it runs in them (the
  %     products with W, the softassign steps, the assignments, timed inside
  %     the module's loop by bench_solver_steps), and their ratio; the rest
  %     is the loop's passes over the n12 values (dot products, updates).
  %  3. The products of a solve at PRODUCT_CASE = [n12 stored] (default
  %     [1e5 1e7]: a random lower triangle), on 1, 2, 4, 8 threads and every
  %     core: the time of one product, the speedup over one thread and the
  %     target min(3, 0.4 c); the one-off preparation of the split products
  %     (the row-wise copy of W).
  % Defaults: SIZES = [10 20 30 50 100]. About five minutes, most of it in
  % numpy at n = 100. Run from the repository root after a build with
  % -DBUILD_BENCHMARKS=ON:
  %   octave-cli --no-history --eval "addpath('bench'); bench_solvers"
  root = bench_paths ('solvers', 'reference', fullfile ('tests', 'octave', 'tools'));
  if (nargin < 1)
    sizes = [10 20 30 50 100];
  end
  if (nargin < 2)
    product_case = [1e5 1e7];
  end
  solvers = matching_solvers ();
  methods = {'spectral', 'ipfp', 'rrwm', 'graduated_assignment'};
  saved = getenv ('GM_THREADS');
  restore = onCleanup (@() set_threads (saved));
  printf ('bench_solvers: %d CPUs, load average %s\n', nproc (), load_average ());

  problems = {};
  for n = sizes
    for trial = 1:(3 - (n >= 100))
      seed = 1000 * n + trial;
      rand ('state', seed);
      randn ('state', seed);
      A = experiment_problem (n, 0, 0.05, root);
      problems(end+1,:) = {n, A, A.truth};
    end
  end
  peer = numpy_runs (problems, methods, root);

  printf ('\n1. Per problem, default options (ms; ratios: other / solver)\n');
  printf ('%-5s %4s %6s %7s | %6s %8s %8s | %8s %7s | %8s %7s | %8s %7s | %5s %4s\n', 'solver', ...
          'n', 'n12', 'nnz(W)', 'iter', '1 thread', 'all', 'Octave', 'ratio', 'numpy 1', 'ratio', ...
          'np all', 'ratio', 'same', 'ties');
  for s = 1:numel (solvers)
    f = solvers(s).solve;
    literal = str2func (['match_' methods{s} '_literal']);
    for n = sizes
      rows_n = find ([problems{:,1}] == n);
      t = zeros (numel (rows_n), 4);
      iterations = 0;
      same = 0;
      ties = 0;
      for k = 1:numel (rows_n)
        A = problems{rows_n(k),2};
        [X, x, it] = f (A.W, A.I12, A.n1, A.n2);
        iterations += it / numel (rows_n);
        call = @() f (A.W, A.I12, A.n1, A.n2);
        [t(k,1), t(k,2)] = thread_times (call);
        if (n <= 50)
          set_threads ('1');
          t(k,3) = best_time (@() literal (A.W, A.I12, A.n1, A.n2));
        else
          t(k,3) = NaN;
        end
        p = peer{rows_n(k)}(s);
        Y = zeros (size (X));
        Y(p.matched) = 1;
        same += isequal (X, Y);
        % another matching of the same total soft score: a tie the two
        % assignment methods break their own ways
        ties += ! isequal (X, Y) && abs (x' * (X - Y)) <= 1e-12 * abs (x' * X);
        t(k,4) = p.times(1);
        t(k,5) = p.times(2);
      end
      m = 1e3 * mean (t, 1);
      printf ('%-5s %4d %6d %7d | %6.1f %8.3f %8.3f | %8.3f %7.2f | %8.3f %7.2f | %8.3f %7.2f | %2d/%d %4d\n', ...
              solvers(s).name, n, rows (A.I12), nnz (A.W), iterations, m(1), m(2), m(3), m(3) / m(1), ...
              m(4), m(4) / m(1), m(5), m(5) / m(2), same, numel (rows_n), ties);
      fflush (stdout);
    end
  end

  printf ('\n2. Per iteration, one thread (us; kernels: products, softassign, assignments)\n');
  printf ('%-5s %4s %7s | %9s %9s %6s | %9s %9s %9s\n', 'solver', 'n', 'iter', 'solver', 'kernels', ...
          'ratio', 'products', 'softassgn', 'assign');
  set_threads ('1');
  for s = 1:numel (solvers)
    for n = sizes
      A = problems{find ([problems{:,1}] == n, 1),2};
      runs = iteration_runs (methods{s});
      t = zeros (1, 2);
      it = zeros (1, 2);
      kernels = zeros (2, 3);
      for k = 1:2
        opts = runs{k};
        [~, ~, it(k)] = solvers(s).solve (A.W, A.I12, A.n1, A.n2, opts);
        t(k) = best_time (@() solvers(s).solve (A.W, A.I12, A.n1, A.n2, opts));
        [~, kernels(k,:)] = bench_solver_steps ('solve', 7, methods{s}, A.W, A.I12, A.n1, A.n2, opts);
      end
      d = it(2) - it(1);
      per = 1e6 * (t(2) - t(1)) / d;
      k_per = 1e6 * (kernels(2,:) - kernels(1,:)) / d;
      printf ('%-5s %4d %3d-%-3d | %9.2f %9.2f %6.2f | %9.2f %9.2f %9.2f\n', solvers(s).name, n, it, per, ...
              sum (k_per), per / sum (k_per), k_per);
      fflush (stdout);
    end
  end

  W = random_lower (product_case(1), product_case(2));
  printf ('\n3. The products of a solve: n12 = %d, %d stored entries (ms)\n', rows (W), nnz (W));
  counts = unique ([1 2 4 8 nproc()]);
  counts = counts(counts <= nproc ());
  printf ('%7s %6s %9s %8s %7s %11s\n', 'threads', 'parts', 'product', 'speedup', 'target', 'prepare');
  one = NaN;
  for c = counts
    set_threads (num2str (c));
    [t, parts] = bench_solver_steps ('product', 20, W);
    if (c == 1)
      one = t;
    end
    prepare = bench_solver_steps ('prepare', 3, W);
    printf ('%7d %6d %9.2f %8.2f %7.1f %11.1f\n', c, parts, 1e3 * t, one / t, min (3, 0.4 * c), 1e3 * prepare);
    fflush (stdout);
  end
end

function peer = numpy_runs (problems, methods, root)
  % Each problem's numpy runs, on one BLAS thread and on every core: per
  % problem a struct array (one element per method) with times [one, all]
  % and the matched candidates.
  file = [tempname() '.bin'];
  fid = fopen (file, 'w');
  fwrite (fid, rows (problems), 'int64');
  for k = 1:rows (problems)
    A = problems{k,2};
    [i, j, v] = find (A.W);
    fwrite (fid, [A.n1 A.n2 rows(A.I12) numel(v)], 'int64');
    fwrite (fid, A.I12, 'double');
    fwrite (fid, [i; j] - 1, 'int64');
    fwrite (fid, v, 'double');
  end
  fclose (fid);
  options = struct ();   % the solvers' defaults
  for s = 1:numel (methods)
    options.(methods{s}) = mex_matching_solver (methods{s});
  end
  options.ipfp = rmfield (options.ipfp, 'x0');
  json = [tempname() '.json'];
  fid = fopen (json, 'w');
  fputs (fid, jsonencode (options));
  fclose (fid);
  script = fullfile (root, 'bench', 'solvers_numpy.py');
  envs = {'OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1', ''};
  lines = cell (1, 2);
  for e = 1:2
    out = [tempname() '.txt'];
    status = system (sprintf ('env %s /usr/bin/python3 "%s" "%s" "%s" "%s" 3', envs{e}, script, file, json, out));
    if (status != 0)
      error ('bench_solvers: the numpy runs failed');
    end
    lines{e} = strsplit (strtrim (fileread (out)), "\n");
    delete (out);
  end
  delete (file);
  delete (json);
  peer = cell (rows (problems), 1);
  for k = 1:rows (problems)
    for s = 1:numel (methods)
      one = sscanf (lines{1}{(k - 1) * numel (methods) + s}(numel (methods{s}) + 1:end), '%f');
      all = sscanf (lines{2}{(k - 1) * numel (methods) + s}(numel (methods{s}) + 1:end), '%f');
      peer{k}(s) = struct ('times', [one(1) all(1)], 'iterations', one(2), 'matched', one(3:end));
    end
  end
end

function runs = iteration_runs (method)
  % two option sets of the method that differ in their iteration counts only
  switch (method)
    case 'graduated_assignment'   % one beta, a fixed count at it
      runs = {struct('betaStart', 10, 'betaMax', 10, 'innerIter', 5, 'innerTol', 0), ...
              struct('betaStart', 10, 'betaMax', 10, 'innerIter', 25, 'innerTol', 0)};
    case 'ipfp'                   % one iteration, and as many as it takes
      runs = {struct('maxIter', 1), struct()};
    otherwise
      runs = {struct('maxIter', 5, 'tol', 0), struct('maxIter', 25, 'tol', 0)};
  end
end

function W = random_lower (n, entries)
  % a random n x n lower triangle with about ENTRIES stored entries, its
  % diagonal among them
  rand ('state', 1);
  j = randi (n, 2 * (entries - n), 1);
  i = randi (n, 2 * (entries - n), 1);
  keep = i > j;
  W = sparse (i(keep), j(keep), rand (nnz (keep), 1), n, n) + speye (n);
end

function text = load_average ()
  text = strtrim (fileread ('/proc/loadavg'));
  words = strsplit (text, ' ');
  text = strjoin (words(1:3), ' ');
end
