function prob = solver_problem (name, W, I12, n1, n2)
  % The checked problem of solver NAME: the sizes, W, the position ind(k)
  % of candidate k in the n1 x n2 grid and its position sq(k) in the
  % square grid of side max(n1, n2) (both column-major).
  if (! (is_count (n1) && is_count (n2)))
    bad_input (name, 'the graph sizes n1 and n2 must be positive integers');
  end
  n1 = double (n1);
  n2 = double (n2);
  if (! (isnumeric (I12) && isreal (I12) && ismatrix (I12) && columns (I12) == 2))
    bad_input (name, 'the candidate list I12 must be a real n12 x 2 array');
  end
  I12 = double (I12);
  if (any (I12(:) != fix (I12(:))) || any (I12(:,1) < 1 | I12(:,1) > n1) ...
      || any (I12(:,2) < 1 | I12(:,2) > n2))
    bad_input (name, 'every row of I12 must hold a node of graph 1 (1..n1) and a node of graph 2 (1..n2)');
  end
  n12 = rows (I12);
  ind = I12(:,1) + n1 * (I12(:,2) - 1);
  if (numel (unique (ind)) != n12)
    bad_input (name, 'I12 lists a candidate pair twice');
  end
  if (! (issparse (W) && isreal (W) && isa (W, 'double') && all (size (W) == [n12 n12])))
    bad_input (name, sprintf ('W must be a real sparse double n12 x n12 matrix (n12 = %d candidates)', n12));
  end
  if (! mex_lower_check (W))
    bad_input (name, 'W must be stored as its lower triangle (tril): it holds entries above the diagonal');
  end
  sq = I12(:,1) + max (n1, n2) * (I12(:,2) - 1);
  prob = struct ('n1', n1, 'n2', n2, 'n12', n12, 'ind', ind, 'sq', sq, 'W', W);
end

function t = is_count (v)
  t = isnumeric (v) && isreal (v) && isscalar (v) && v >= 1 && v == fix (v) && isfinite (v);
end

function bad_input (name, text)
  error ('graph_matching:solver:badInput', '%s: %s', name, text);
end
