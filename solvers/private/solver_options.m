function opts = solver_options (name, options, table, n12)
  % The options of solver NAME: OPTIONS (a struct, or [] for the defaults)
  % checked against TABLE, rows {key, default, kind}, and completed with the
  % defaults. Kinds: 'count' (positive integer), 'positive' (finite, > 0),
  % 'nonnegative' (finite, >= 0), 'fraction' (in [0, 1]), 'growth'
  % (finite, > 1), 'start' ([] or a nonnegative vector of N12 elements).
  if (isempty (options) && isnumeric (options))
    options = struct ();
  end
  if (! (isstruct (options) && isscalar (options)))
    bad_option (name, 'options must be a scalar struct');
  end
  keys = table(:,1);
  given = fieldnames (options);
  for k = 1:numel (given)
    if (! any (strcmp (given{k}, keys)))
      bad_option (name, sprintf ('unknown option ''%s'' (known: %s)', given{k}, strjoin (keys', ', ')));
    end
  end
  opts = struct ();
  for k = 1:rows (table)
    [key, value, kind] = table{k,:};
    if (isfield (options, key))
      value = options.(key);
      [ok, requirement] = check (value, kind, n12);
      if (! ok)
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
