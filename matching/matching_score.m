function s = matching_score (W, X)
  % matching_score  Score x'*W*x of a matching under an affinity in lower-triangle storage.
  %   s = matching_score(problem, result)
  %   s = matching_score(problem, assignment)
  %   s = matching_score(W, X)
  %
  %   s = x'*S*x for the symmetric affinity matrix S whose lower triangle
  %   (diagonal included) is the sparse W, x the 0/1 indicator of the
  %   matched candidates: every pair of matched candidates counts twice,
  %   each match's own (diagonal) entry once. One product with
  %   mex_symmetric_lower_product; S is never formed.
  %
  %   Inputs:
  %     problem     a problem of matching_problem (its W and candidates), and
  %     result      a result of match_graphs, or
  %     assignment  n1 x 1, the graph-2 node of each graph-1 node (0 for
  %                 none), or an n1 x n2 logical matching; every matched
  %                 pair must be a candidate of the problem.
  %   or:
  %     W   n12 x n12 sparse double, the lower triangle of S, and
  %     X   n12 x m double: indicators of matchings over the candidates (the
  %         X of the solvers) or soft scores, one per column.
  %
  %   Outputs:
  %     s   the score; 1 x m, one per column of X.
  %
  %   Errors (identifier graph_matching:matching:badInput): a problem or
  %   matching of another form (see match_graphs and matching_accuracy), a
  %   matched pair that is no candidate.
  %
  %   Example:
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);  % candidates of a 2 x 2 grid
  %     matching_score(W, [1 0; 0 1; 0 1; 1 0])   % [2 0.4]: each entry counts twice
  %     problem = struct('W', W, 'I12', [1 1; 2 1; 1 2; 2 2], 'n1', 2, 'n2', 2);
  %     matching_score(problem, [1; 2])           % 2: nodes 1-1 and 2-2
  %
  %   See also match_graphs, matching_accuracy, mex_symmetric_lower_product.

  if (isstruct (W))
    me = 'matching_score';
    problem = check_problem (me, W);
    assignment = assignment_of (me, 'the matching', X, problem.n1, problem.n2);
    X = candidate_indicator (me, problem, assignment);
    W = problem.W;
  end
  s = zeros (1, size (X, 2));
  for k = 1:size (X, 2)
    s(k) = X(:,k)' * mex_symmetric_lower_product (X(:,k), W);
  end
end
