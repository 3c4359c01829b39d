function check_points (caller, name, P)
  % check_points (CALLER, NAME, P): P must be an n x d finite real double
  % array of points, one per row; an error of CALLER naming NAME otherwise,
  % with a hint for an integer class and for a transposed point set.
  [n, d] = size (P);
  if (isa (P, 'double') && isreal (P) && ~issparse (P) && ndims (P) == 2 && n > 0 && d > 0 ...
      && ~(d > 3 && n < d) && all (isfinite (P(:))))
    return;
  end
  expect = sprintf ('%s must be an n x d real double array of points, one per row', name);
  if (isnumeric (P) && isreal (P) && ~isa (P, 'double'))
    bad_input (caller, '%s; got %s: convert it with double(%s)', expect, describe (P), name);
  end
  if (~(isa (P, 'double') && isreal (P) && ~issparse (P) && ndims (P) == 2 && ~isempty (P)))
    bad_input (caller, '%s; got %s', expect, describe (P));
  end
  if (d > 3 && n < d)
    bad_input (caller, '%s; got %d points of %d coordinates: if these are %d points of %d coordinates, give %s.''', ...
               expect, n, d, d, n, name);
  end
  bad_input (caller, '%s, every coordinate finite; %s holds NaN or Inf', expect, name);
end
