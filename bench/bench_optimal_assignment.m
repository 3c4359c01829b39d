function bench_optimal_assignment (sizes, literal_max)
  % bench_optimal_assignment (SIZES, LITERAL_MAX)
  % Times mex_optimal_assignment against scipy's linear_sum_assignment and
  % against the literal full-matrix steps (mex_literal_assignment) on the same
  % matrices: uniform and integer costs, square (n x n), wide (n x 2n) and
  % tall (2n x n). scipy runs in its own /usr/bin/python3 process on the
  % matrices written to a file and times itself. Best of 3 runs for the module
  % and scipy, one run for the literal steps, which are skipped above
  % n = LITERAL_MAX. Defaults: SIZES = [200 500 1000 2000], LITERAL_MAX = Inf.
  % Run from the repository root after building:
  %   octave-cli --no-history --eval "addpath('bench'); bench_optimal_assignment"
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'build', 'bench', 'mex'));
  if (nargin < 1)
    sizes = [200 500 1000 2000];
  end
  if (nargin < 2)
    literal_max = Inf;
  end
  repeats = 3;
  rand ('state', 42);
  shapes = {'square', [1 1]; 'wide', [1 2]; 'tall', [2 1]};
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

  printf ('%-7s %-8s %5s  %10s %10s %10s  %9s %9s  %s\n', 'shape', 'costs', 'n', ...
          'module s', 'scipy s', 'literal s', 'mod/scipy', 'lit/mod', 'checks');
  for i = 1:rows (cases)
    C = cases{i,4};
    t_mod = Inf;
    for r = 1:repeats
      tic;
      [a, cost] = mex_optimal_assignment (C);
      t_mod = min (t_mod, toc);
    end
    checks = 'cost=scipy';
    if (abs (cost - peer(i,2)) > 1e-9 * max (1, abs (peer(i,2))))
      checks = sprintf ('COST DIFFERS FROM SCIPY (%.17g vs %.17g)', cost, peer(i,2));
    end
    if (cases{i,3} <= literal_max)
      tic;
      a_lit = mex_literal_assignment (C);
      t_lit = toc;
      if (isequal (a, a_lit))
        checks = [checks ', same as literal'];
      elseif (strcmp (cases{i,2}, 'integer'))
        checks = [checks ', DIFFERS FROM LITERAL'];
      else
        checks = [checks ', other tie-break than literal'];
      end
      lit = sprintf ('%10.4f', t_lit);
      ratio = sprintf ('%9.1f', t_lit / t_mod);
    else
      lit = sprintf ('%10s', '-');
      ratio = sprintf ('%9s', '-');
    end
    printf ('%-7s %-8s %5d  %10.4f %10.4f %s  %9.2f %s  %s\n', cases{i,1}, cases{i,2}, ...
            cases{i,3}, t_mod, peer(i,1), lit, t_mod / peer(i,1), ratio, checks);
    fflush (stdout);
  end
end
