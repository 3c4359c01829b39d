function acc = matching_accuracy (matching, truth)
  % matching_accuracy  Share of the nodes with a true partner that are matched to it.
  %   acc = matching_accuracy(result, truth)
  %   acc = matching_accuracy(assignment, truth)
  %
  %   The fraction of graph-1 nodes that have a true partner in graph 2 and
  %   are matched to exactly that node. Nodes without a true partner
  %   (outliers, truth 0) do not count, whatever they are matched to.
  %
  %   Inputs:
  %     result      a result of match_graphs (its assignment is read), or
  %     assignment  n1 x 1: the graph-2 node of each graph-1 node, 0 for
  %                 none; or an n1 x n2 logical matching.
  %     truth       the true matching in the same forms: n1 x 1 (0 for a
  %                 node without a true partner) or n1 x n2 logical.
  %
  %   Outputs:
  %     acc   a scalar in [0, 1]; NaN when no node has a true partner.
  %
  %   Errors (identifier graph_matching:matching:badInput): a matching or
  %   truth of none of these forms, of other sizes than each other, with
  %   negative or fractional nodes or a node matched twice; the result and
  %   the truth given the other way round.
  %
  %   Example:
  %     truth = [2; 1; 3; 0];                   % node 4 has no true partner
  %     matching_accuracy([2; 1; 4; 3], truth)   % 2/3: node 3 is matched wrongly
  %     matching_accuracy(logical(eye(4)), truth)  % 1/3: only node 3 is right
  %
  %   See also match_graphs, matching_score.

  me = 'matching_accuracy';
  if (nargin ~= 2)
    bad_input (me, 'the calling form is matching_accuracy(result, truth)');
  end
  if (isstruct (truth) && ~isstruct (matching))
    bad_input (me, 'truth is a struct (%s): the calling form is matching_accuracy(result, truth)', ...
               describe (truth));
  end
  n2 = [];
  if (islogical (truth))
    n2 = size (truth, 2);
  end
  truth = assignment_of (me, 'truth', truth, [], []);
  assignment = assignment_of (me, 'the matching', matching, numel (truth), n2);
  inliers = truth > 0;
  acc = mean (assignment(inliers) == truth(inliers));
end
