function [prob, opts] = solver_setup (name, W, I12, n1, n2, rest, table)
  % The checked problem and options of solver NAME, called with W, I12,
  % n1, n2 and the further inputs REST (the options or nothing); the first
  % failed check raises the solver's error.
  if (numel (rest) > 1)
    bad_input (name, 'too many inputs: W, I12, n1, n2 and options');
  end
  options = [];
  if (~isempty (rest))
    options = rest{1};
  end
  prob = problem (name, W, I12, n1, n2);
  opts = option_values (name, options, table, prob.n12);
end

function prob = problem (name, W, I12, n1, n2)
  % The problem of solver NAME: the sizes, the position ind(k)
  % of candidate k in the n1 x n2 grid and its position sq(k) in the
  % square grid of side max(n1, n2) (both column-major).
  if (~(is_count (n1) && is_count (n2)))
    bad_input (name, 'the graph sizes n1 and n2 must be positive integers');
  end
  n1 = double (n1);
  n2 = double (n2);
  if (~(isnumeric (I12) && isreal (I12) && ismatrix (I12) && size (I12, 2) == 2))
    bad_input (name, 'the candidate list I12 must be a real n12 x 2 array');
  end
  I12 = double (I12);
  if (any (I12(:) ~= fix (I12(:))) || any (I12(:,1) < 1 | I12(:,1) > n1) ...
      || any (I12(:,2) < 1 | I12(:,2) > n2))
    bad_input (name, 'every row of I12 must hold a node of graph 1 (1..n1) and a node of graph 2 (1..n2)');
  end
  n12 = size (I12, 1);
  ind = I12(:,1) + n1 * (I12(:,2) - 1);
  if (numel (unique (ind)) ~= n12)
    bad_input (name, 'I12 lists a candidate pair twice');
  end
  if (~(issparse (W) && isreal (W) && isa (W, 'double') && all (size (W) == [n12 n12])))
    bad_input (name, sprintf ('W must be a real sparse double n12 x n12 matrix (n12 = %d candidates)', n12));
  end
  if (~mex_lower_check (W))
    bad_input (name, 'W must be stored as its lower triangle (tril): it holds entries above the diagonal');
  end
  sq = I12(:,1) + max (n1, n2) * (I12(:,2) - 1);
  prob = struct ('n1', n1, 'n2', n2, 'n12', n12, 'ind', ind, 'sq', sq);
end

function t = is_count (v)
  t = isnumeric (v) && isreal (v) && isscalar (v) && v >= 1 && v == fix (v) && isfinite (v);
end

function bad_input (name, text)
  error ('graph_matching:solver:badInput', '%s: %s', name, text);
end

function opts = option_values (name, options, table, n12)
  % The options of solver NAME: OPTIONS (a struct, or [] for the defaults)
  % checked against TABLE, rows {key, default, kind}, and completed with the
  % defaults. Kinds: 'count' (positive integer), 'positive' (finite, > 0),
  % 'nonnegative' (finite, >= 0), 'fraction' (in [0, 1]), 'growth'
  % (finite, > 1), 'start' ([] or a nonnegative vector of N12 elements).
  if (isempty (options) && isnumeric (options))
    options = struct ();
  end
  if (~(isstruct (options) && isscalar (options)))
    bad_option (name, 'options must be a scalar struct');
  end
  keys = table(:,1);
  given = fieldnames (options);
  for k = 1:numel (given)
    if (~any (strcmp (given{k}, keys)))
      bad_option (name, sprintf ('unknown option ''%s'' (known: %s)', given{k}, strjoin (keys', ', ')));
    end
  end
  opts = struct ();
  for k = 1:size (table, 1)
    [key, value, kind] = table{k,:};
    if (isfield (options, key))
      value = options.(key);
      [ok, requirement] = check (value, kind, n12);
      if (~ok)
        bad_option (name, sprintf ('option ''%s'' must be %s', key, requirement));
      end
    end
    opts.(key) = double (value);
  end
end

function [ok, requirement] = check (v, kind, n12)
  scalar = isnumeric (v) && isreal (v) && isscalar (v) && isfinite (v);
  switch (kind)
    case 'count'
      ok = scalar && v >= 1 && v == fix (v);
      requirement = 'a positive integer';
    case 'positive'
      ok = scalar && v > 0;
      requirement = 'a finite real scalar above 0';
    case 'nonnegative'
      ok = scalar && v >= 0;
      requirement = 'a finite real scalar of at least 0';
    case 'fraction'
      ok = scalar && v >= 0 && v <= 1;
      requirement = 'a real scalar in [0, 1]';
    case 'growth'
      ok = scalar && v > 1;
      requirement = 'a finite real scalar above 1';
    case 'start'
      ok = (isnumeric (v) && isempty (v)) || (isnumeric (v) && isreal (v) && isvector (v) ...
           && numel (v) == n12 && all (isfinite (v)) && all (v >= 0));
      requirement = sprintf ('[] or a vector of n12 = %d finite values of at least 0', n12);
  end
end

function bad_option (name, text)
  error ('graph_matching:solver:badOption', '%s: %s', name, text);
end
