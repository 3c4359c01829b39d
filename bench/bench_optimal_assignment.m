function bench_optimal_assignment (sizes, literal_max, near_tie_sizes)
  % bench_optimal_assignment (SIZES, LITERAL_MAX, NEAR_TIE_SIZES)
  % Times mex_optimal_assignment against scipy's linear_sum_assignment, the
  % searches alone (the module without its unique-optimum shortcut, run
  % through the bench-only mex_assignment_probe) and the literal full-matrix
  % steps (mex_literal_assignment) on the same matrices: uniform and integer
  % costs, square (n x n), wide (n x 2n, n x 4n) and tall (2n x n, 4n x n);
  % then near ties, a(i) + b(j) plus 0 to 8 units in the last place, at the
  % sizes NEAR_TIE_SIZES. scipy runs in its own /usr/bin/python3 process on
  % the matrices written to a file and times itself. Best of 3 runs for the
  % module, the search and scipy (the module and the search run in turns,
  % each for at least a third of a second); one run of the literal steps,
  % skipped above n = LITERAL_MAX. Speedups are the other's time over the
  % module's (above 1: the module is faster). path: which way the module went
  % (unique = the shortcut, search = the Hungarian search on exact costs,
  % certified = that search with its optimum proved unique, steps = the steps
  % on the working matrix); peak MB: the most memory the core held at once,
  % the module's way and the search's.
  % Defaults: SIZES = [200 500 1000 2000], LITERAL_MAX = 500,
  % NEAR_TIE_SIZES = [] (none; [200 500 1000] adds about two minutes).
  % Run from the repository root after a build with -DBUILD_BENCHMARKS=ON:
  %   octave-cli --no-history --eval "addpath('bench'); bench_optimal_assignment"
  root = bench_paths ();
  if (nargin < 1)
    sizes = [200 500 1000 2000];
  end
  if (nargin < 2)
    literal_max = 500;
  end
  if (nargin < 3)
    near_tie_sizes = [];
  end
  repeats = 3;
  rand ('state', 42);
  shapes = {'square', [1 1]; 'wide', [1 2]; 'tall', [2 1]; 'wide4', [1 4]; 'tall4', [4 1]};
  kinds = {'uniform', 'integer'};

  cases = {};
  for s = 1:rows (shapes)
    for k = 1:numel (kinds)
      for n = sizes
        dims = n * shapes{s,2};
        if (strcmp (kinds{k}, 'uniform'))
          C = rand (dims);
        else
          C = randi ([0 999], dims);
        end
        cases(end+1,:) = {shapes{s,1}, kinds{k}, n, C};
      end
    end
  end
  % a and b on a grid of 2^-24, so that a(i) + b(j) is exact before the noise.
  for s = 1:rows (shapes)
    for n = near_tie_sizes
      dims = n * shapes{s,2};
      C = floor (rand (dims(1), 1) * 2^24) / 2^24 + floor (rand (1, dims(2)) * 2^24) / 2^24;
      C = C + randi ([0 8], dims) .* eps (C);
      cases(end+1,:) = {shapes{s,1}, 'neartie', n, C};
    end
  end

  matrices = [tempname() '.bin'];
  results = [tempname() '.txt'];
  fid = fopen (matrices, 'w');
  fwrite (fid, rows (cases), 'int64');
  for i = 1:rows (cases)
    fwrite (fid, size (cases{i,4}), 'int64');
    fwrite (fid, cases{i,4}, 'double');
  end
  fclose (fid);
  script = fullfile (fileparts (mfilename ('fullpath')), 'lsa_timing.py');
  status = system (sprintf ('/usr/bin/python3 "%s" "%s" "%s" %d', script, matrices, results, repeats));
  delete (matrices);
  if (status != 0)
    error ('bench_optimal_assignment: the scipy timing failed');
  end
  peer = load (results);
  delete (results);

  paths = {'-', 'unique', 'search', 'certified', 'steps'};
  printf ('%-6s %-7s %4s  %8s %8s %8s %9s  %-23s  %-6s  %-13s  %s\n', '', '', '', ...
          '', '', '', '', '     speedup: other/module', '', '   peak MB', '');
  printf ('%-6s %-7s %4s  %8s %8s %8s %9s  %7s %7s %7s  %-6s  %6s %6s  %s\n', 'shape', 'costs', ...
          'n', 'module s', 'search s', 'scipy s', 'literal s', 'scipy', 'search', 'literal', ...
          'path', 'module', 'search', 'checks');
  for i = 1:rows (cases)
    C = cases{i,4};
    [t_mod, t_search, a, cost, a_search] = best_of (@() mex_optimal_assignment (C), ...
                                                    @() mex_assignment_probe (C, true), repeats);
    [~, ~, path, peak_module] = mex_assignment_probe (C, false);
    [~, ~, ~, peak_search] = mex_assignment_probe (C, true);
    checks = 'cost=scipy';
    if (abs (cost - peer(i,2)) > 1e-9 * max (1, abs (peer(i,2))))
      checks = sprintf ('COST DIFFERS FROM SCIPY (%.17g vs %.17g)', cost, peer(i,2));
    end
    if (isequal (a, a_search))
      checks = [checks ', same as search'];
    else
      checks = [checks ', DIFFERS FROM SEARCH'];
    end
    if (cases{i,3} <= literal_max)
      tic;
      a_lit = mex_literal_assignment (C);
      t_lit = toc;
      if (isequal (a, a_lit))
        checks = [checks ', same as literal'];
      else
        checks = [checks ', DIFFERS FROM LITERAL'];
      end
      lit = sprintf ('%9.4f', t_lit);
      lit_speedup = sprintf ('%7.1f', t_lit / t_mod);
    else
      lit = sprintf ('%9s', '-');
      lit_speedup = sprintf ('%7s', '-');
    end
    printf ('%-6s %-7s %4d  %8.4f %8.4f %8.4f %s  %7.2f %7.2f %s  %-6s  %6.1f %6.1f  %s\n', ...
            cases{i,1}, cases{i,2}, cases{i,3}, t_mod, t_search, peer(i,1), lit, ...
            peer(i,1) / t_mod, t_search / t_mod, lit_speedup, paths{path + 1}, ...
            peak_module / 1e6, peak_search / 1e6, checks);
    fflush (stdout);
  end
end

% Best times of f () and g (), run in turns (so that both meet the same load
% of a shared machine) at least the given number of times and for about a
% third of a second each (small cases run often enough to be stable), and
% their outputs.
function [tf, tg, a, cost, b] = best_of (f, g, repeats)
  tf = tg = Inf;
  total = 0;
  runs = 0;
  while (runs < repeats || total < 0.6)
    tic;
    [a, cost] = f ();
    e = toc;
    tf = min (tf, e);
    tic;
    b = g ();
    total += e + toc;
    tg = min (tg, toc);
    runs++;
  end
end
