function [prob, opts] = literal_setup (method, I12, n1, n2, options)
  % The problem of a literal solver and its options, unchecked (the
  % references trust their inputs): the sizes, the position ind(k) of
  % candidate k in the n1 x n2 grid and its position sq(k) in the square
  % grid of side max(n1, n2), both column-major; the defaults of METHOD
  % (mex_matching_solver (method), the solvers' own) overridden by the
  % fields of OPTIONS (a struct, or [] or nothing).
  n12 = rows (I12);
  ind = I12(:,1) + n1 * (I12(:,2) - 1);
  sq = I12(:,1) + max (n1, n2) * (I12(:,2) - 1);
  prob = struct ('n1', n1, 'n2', n2, 'n12', n12, 'ind', ind, 'sq', sq);
  opts = mex_matching_solver (method);
  if (isstruct (options))
    for key = fieldnames (options)'
      opts.(key{1}) = options.(key{1});
    end
  end
end
