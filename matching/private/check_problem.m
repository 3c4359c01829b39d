function problem = check_problem (caller, problem)
  % PROBLEM = check_problem (CALLER, PROBLEM): PROBLEM must be a matching
  % problem, a struct with W, I12, n1 and n2 as matching_problem returns it
  % (or as a user builds it for an affinity of their own); an error of
  % CALLER naming what is wrong otherwise. Adds the fields a user's struct
  % may lack: n12 and the candidate mask.
  expect = 'problem must be a matching problem from matching_problem (a struct with W, I12, n1, n2)';
  if (~(isstruct (problem) && isscalar (problem)))
    hint = '';
    if (ischar (problem) || (isstring (problem) && isscalar (problem)))
      hint = ': the problem comes first, then the method';
    end
    bad_input (caller, '%s; got %s%s', expect, describe (problem), hint);
  end
  fields = {'W', 'I12', 'n1', 'n2'};
  missing = fields(~isfield (problem, fields));
  if (~isempty (missing))
    bad_input (caller, '%s; it lacks %s', expect, strjoin (missing, ', '));
  end
  n1 = problem.n1;
  n2 = problem.n2;
  if (~(is_count (n1) && is_count (n2)))
    bad_input (caller, 'problem.n1 and problem.n2 must be positive integers; got %s and %s', ...
               describe (n1), describe (n2));
  end
  I12 = problem.I12;
  if (~(isnumeric (I12) && isreal (I12) && ndims (I12) == 2 && size (I12, 2) == 2 && ~isempty (I12)))
    bad_input (caller, 'problem.I12 must be the n12 x 2 list of candidates; got %s', describe (I12));
  end
  I12 = double (I12);
  if (any (I12(:) ~= fix (I12(:))) || any (I12(:,1) < 1 | I12(:,1) > n1) ...
      || any (I12(:,2) < 1 | I12(:,2) > n2))
    bad_input (caller, ['every row of problem.I12 must hold a node of graph 1 (1..%d) and a node of ' ...
                        'graph 2 (1..%d), counted from 1'], n1, n2);
  end
  ind = I12(:,1) + n1 * (I12(:,2) - 1);
  if (any (diff (ind) <= 0))
    bad_input (caller, ['problem.I12 must list each candidate once, in the column-major order of the ' ...
                        'n1 x n2 grid (by graph-2 node, then graph-1 node), with W''s rows and columns ' ...
                        'in the same order; matching_problem builds it so']);
  end
  n12 = numel (ind);
  W = problem.W;
  if (~(isa (W, 'double') && isreal (W) && size (W, 1) == n12 && size (W, 2) == n12 && ndims (W) == 2))
    bad_input (caller, 'problem.W must be a real sparse double n12 x n12 matrix (n12 = %d candidates); got %s', ...
               n12, describe (W));
  end
  if (~issparse (W))
    bad_input (caller, 'problem.W must be sparse; got a full matrix: give sparse(tril(W))');
  end
  if (~mex_lower_check (W))
    bad_input (caller, ['problem.W must hold the lower triangle of the affinity matrix (each off-diagonal ' ...
                        'entry once); it holds entries above the diagonal: give tril(W)']);
  end
  mask = false (n1, n2);
  mask(ind) = true;
  problem.I12 = I12;
  problem.n1 = double (n1);
  problem.n2 = double (n2);
  problem.n12 = n12;
  problem.mask = mask;
end

function t = is_count (v)
  t = isnumeric (v) && isreal (v) && isscalar (v) && v >= 1 && v == fix (v) && isfinite (v);
end
