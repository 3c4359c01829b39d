function bench_build_affinity (cases)
  % bench_build_affinity (CASES)
  % Times mex_build_affinity against the vectorized Octave construction of
  % the same W that a user would otherwise write (affinity_vectorized: edge
  % pairs from find and ndgrid, the pair terms, sparse, lower triangle) and
  % against the literal steps (mex_literal_build_affinity), on point-set
  % problems (point_set_problem: every pair a candidate, symmetric
  % k-nearest-neighbour graphs, distance and angle features, normalization
  % "none"). Checks in the same run that all three give the same W (the
  % literal one bit for bit). Prints each time (best of several runs,
  % best_time), the speedups (other time / module time: above 1 the module
  % is faster), the module's entries per second, and the peak extra memory
  % of each construction, measured in a fresh octave-cli per measurement
  % (affinity_peak_memory), beside W's size and the limit 2 W + 4 bytes per
  % entry (Octave copies the W a module returns).
  % CASES: rows {n, k, potential}; by default n = 100, 200, 300 with k = 10
  % and 20, "log_linear" and "L1". Runs about 8 minutes, nearly all in the
  % vectorized construction. Run from the repository root after a build:
  %   octave-cli --no-history --eval "addpath('bench'); bench_build_affinity"
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'build', 'bench', 'mex'));
  if (nargin < 1)
    cases = {};
    for potential = {'log_linear', 'L1'}
      for n = [100 200 300]
        for k = [10 20]
          cases(end+1,:) = {n, k, potential{1}};
        end
      end
    end
  end
  printf ('%4s %3s %-10s %9s | %8s %8s %8s | %8s %8s | %6s | %7s %7s %7s %7s %7s | %s\n', ...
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
