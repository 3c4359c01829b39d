function x = candidate_indicator (caller, problem, assignment)
  % X = candidate_indicator (CALLER, PROBLEM, ASSIGNMENT): the matching
  % ASSIGNMENT (n1 x 1, 0 for none) as the n12 x 1 indicator of PROBLEM's
  % candidates; an error of CALLER when a matched pair is no candidate.
  a = find (assignment > 0);
  ind = a + problem.n1 * (assignment(a) - 1);
  pos = zeros (problem.n1, problem.n2);
  pos(problem.mask) = 1:problem.n12;
  k = pos(ind);
  if (any (k == 0))
    bad = find (k == 0, 1);
    bad_input (caller, 'the matching pairs graph-1 node %d with graph-2 node %d, which is no candidate of the problem', ...
               a(bad), assignment(a(bad)));
  end
  x = zeros (problem.n12, 1);
  x(k) = 1;
end
