function assignment = assignment_of (caller, name, m, n1, n2)
  % ASSIGNMENT = assignment_of (CALLER, NAME, M, N1, N2): the matching M as
  % an n1 x 1 assignment, the graph-2 node of every graph-1 node, 0 for
  % none. M is a result of match_graphs (its assignment), an assignment
  % (a vector of n1 nodes, 0 for none) or an n1 x n2 logical grid (at most
  % one true per row and column). N1 or N2 [] accepts any size. An error of
  % CALLER naming the argument NAME when M is none of these.
  expect = sprintf (['%s must be a result of match_graphs, an n1 x 1 assignment (the graph-2 node ' ...
                     'of each graph-1 node, 0 for none) or an n1 x n2 logical matching'], name);
  if (isstruct (m) && isscalar (m) && isfield (m, 'assignment'))
    m = m.assignment;
  end
  if (islogical (m) && ndims (m) == 2)
    if ((~isempty (n1) && size (m, 1) ~= n1) || (~isempty (n2) && size (m, 2) ~= n2))
      bad_input (caller, '%s; got %s where the graphs have %d and %d nodes', expect, describe (m), n1, n2);
    end
    m = full (m);
    if (any (sum (m, 1) > 1) || any (sum (m, 2) > 1))
      bad_input (caller, '%s; the logical matching %s has a node matched twice', expect, name);
    end
    [a, b] = find (m);
    assignment = zeros (size (m, 1), 1);
    assignment(a) = b;
    return;
  end
  if (~(isnumeric (m) && isreal (m) && (isvector (m) || isempty (m))))
    bad_input (caller, '%s; got %s', expect, describe (m));
  end
  assignment = double (m(:));
  if (~isempty (n1) && numel (assignment) ~= n1)
    bad_input (caller, '%s; got %d nodes where graph 1 has %d', expect, numel (assignment), n1);
  end
  if (any (assignment ~= fix (assignment)) || any (assignment < 0) ...
      || (~isempty (n2) && any (assignment > n2)))
    top = n2;
    if (isempty (top))
      top = Inf;
    end
    bad_input (caller, '%s; every entry must be 0 or a graph-2 node (1..%g)', expect, top);
  end
  if (any (diff (sort (assignment(assignment > 0))) == 0))
    bad_input (caller, '%s; %s gives a graph-2 node to two graph-1 nodes', expect, name);
  end
end
