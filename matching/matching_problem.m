function problem = matching_problem (G1, G2, varargin)
  % matching_problem  The affinity matrix of two graphs over their candidate matches.
  %   problem = matching_problem(G1, G2)
  %   problem = matching_problem(G1, G2, 'name', value, ...)
  %
  %   Chooses the candidate matches (pairs of a graph-1 node and a graph-2
  %   node), builds the affinity of every two candidates with
  %   mex_build_affinity and returns it with everything match_graphs needs.
  %   Two candidates (i1, i2) and (j1, j2) have an affinity when i1-j1 is
  %   an edge of graph 1 and i2-j2 an edge of graph 2; its value compares
  %   the two edges' features. A candidate's own (diagonal) entry is its
  %   node affinity, when one is given.
  %
  %   Inputs:
  %     G1, G2   graphs from graph_from_points or graph_from_adjacency.
  %   Options (name/value pairs; names and text values in any letter case):
  %     'candidates'     'all' (default): every pair; an n1 x n2 logical
  %                      mask, true at the allowed pairs; or an m x 2 list
  %                      of 1-based node pairs [graph-1 node, graph-2 node],
  %                      in any order.
  %     'best'           k: of each graph-1 node's candidates keep the k
  %                      whose node affinity is largest (ties to the lower
  %                      graph-2 node); needs 'node_affinity' ([]: keep all).
  %     'affinity'       the value of two candidates whose edges have the
  %                      lengths d1 (graph 1) and d2 (graph 2) and the
  %                      features a_f, b_f (the layers of 'features'):
  %                        'gaussian'   exp(-(d1 - d2)^2 / sigma^2)
  %                                     (default)
  %                      and the potentials of mex_build_affinity, whose
  %                      help gives their formulas, with 'weights':
  %                        'log_linear' exp(-sum_f w_f*((a_f-b_f)^2 + ...))
  %                        'L1', 'edges', 'binary', 'additive'
  %     'sigma'          the width of 'gaussian', in the units of the
  %                      lengths (default: half the mean edge length of
  %                      both graphs).
  %     'features'       the edge features the potentials compare, a cell
  %                      array of 'lengths' and 'directions' (default: both
  %                      when both graphs have directions, else lengths;
  %                      'gaussian' compares the lengths).
  %     'weights'        one weight (a threshold for 'binary') per feature
  %                      (default: all 1).
  %     'node_affinity'  n1 x n2 double: the affinity of candidate (a, b)
  %                      with itself, added on the diagonal of W (default
  %                      [], none).
  %     'normalization'  'none' (default), 'D1', 'D2', 'D1D2' or
  %                      'iterative': W divided by its marginals over
  %                      graph-1 node pairs, graph-2 node pairs, both, or
  %                      alternately (mex_normalize_affinity), after the
  %                      node affinity is added.
  %     'iterations'     rounds of 'iterative' (default 10).
  %
  %   Outputs:
  %     problem  struct with the fields
  %       W           n12 x n12 sparse double: the affinity matrix, stored
  %                   as its lower triangle (each off-diagonal entry stands
  %                   for itself and its mirror)
  %       I12         n12 x 2: the candidates [graph-1 node, graph-2 node],
  %                   in the column-major order of the n1 x n2 grid (by
  %                   graph-2 node, then graph-1 node), whatever order they
  %                   were given in; row k is the k-th row and column of W
  %       mask        n1 x n2 logical: the candidates on the grid
  %       n1, n2, n12 the graphs' sizes and the number of candidates
  %       G1, G2      the graphs
  %       affinity, sigma, features, weights, node_affinity,
  %       normalization, iterations   the settings W was built with
  %
  %   Errors (identifier graph_matching:matching:badInput or :badOption,
  %   the message naming the argument or option): G1 or G2 not a graph (a
  %   point array or an adjacency matrix gets the function that makes
  %   one), a mask not n1 x n2 logical (a numeric 0/1 mask gets the hint
  %   logical()), a list whose nodes are not 1-based integers in range (a
  %   0 gets the hint that nodes count from 1) or that lists a pair twice,
  %   no candidate left, an unknown affinity or normalization (the valid
  %   ones are listed), 'weights' for 'gaussian' or not one per feature,
  %   'directions' for a graph without them, a node affinity not n1 x n2,
  %   'best' without a node affinity.
  %
  %   Example:
  %     P = [0 0; 1 0; 0 1; 1 1; 0.5 0.4];
  %     G1 = graph_from_points(P, 'delaunay');
  %     G2 = graph_from_points(P([2 1 3 4 5], :), 'delaunay');
  %     problem = matching_problem(G1, G2, 'sigma', 0.1);
  %     [problem.n12, nnz(problem.W)]         % 25 candidates, 128 entries
  %     problem = matching_problem(G1, G2, 'candidates', [1 2; 2 1; 5 5]);
  %     problem.I12                          % [2 1; 1 2; 5 5], by graph 2
  %
  %   See also graph_from_points, match_graphs, mex_build_affinity,
  %   mex_normalize_affinity.

  me = 'matching_problem';
  if (nargin < 2)
    bad_input (me, 'the calling form is matching_problem(G1, G2, ...), G1 and G2 from graph_from_points');
  end
  check_graph (me, 'G1', G1);
  check_graph (me, 'G2', G2);
  n1 = G1.n;
  n2 = G2.n;
  defaults = struct ('candidates', 'all', 'best', [], 'affinity', 'gaussian', 'sigma', [], ...
                     'features', [], 'weights', [], 'node_affinity', [], ...
                     'normalization', 'none', 'iterations', 10);
  opts = name_value_options (me, varargin, defaults);
  potentials = {'log_linear', 'L1', 'edges', 'binary', 'additive'};
  opts.affinity = choose (me, 'option ''affinity''', opts.affinity, [{'gaussian'}, potentials]);
  opts.normalization = choose (me, 'option ''normalization''', opts.normalization, ...
                               {'none', 'D1', 'D2', 'D1D2', 'iterative'});
  if (~(isnumeric (opts.iterations) && isreal (opts.iterations) && isscalar (opts.iterations) ...
        && opts.iterations >= 0 && opts.iterations == fix (opts.iterations)))
    bad_option (me, 'option ''iterations'' must be a nonnegative integer; got %s', describe (opts.iterations));
  end
  node = check_node_affinity (me, opts.node_affinity, n1, n2);
  mask = candidate_mask (me, opts.candidates, n1, n2);
  if (~isempty (opts.best))
    mask = best_candidates (me, mask, opts.best, node);
  end
  if (~any (mask(:)))
    bad_input (me, 'no candidate match is left: the candidates must allow at least one pair');
  end
  [features, weights, sigma] = edge_terms (me, opts, G1, G2);

  [a, b] = find (mask);
  I12 = [a b];
  n12 = numel (a);
  E12 = zeros (n1, n2);
  E12(mask) = 1:n12;
  F1 = feature_layers (G1, features);
  F2 = feature_layers (G2, features);
  if (strcmp (opts.affinity, 'gaussian'))
    % log_linear on the symmetric lengths sums w*((d1-d2)^2 + (d1-d2)^2)
    potential = 'log_linear';
    fG = 1 / (2 * sigma ^ 2);
  else
    potential = opts.affinity;
    fG = weights;
  end
  normalization = opts.normalization;
  if (~isempty (node))
    normalization = 'none';
  end
  W = mex_build_affinity (F1, double (G1.adjacency), F2, double (G2.adjacency), ones (n1, n2), ...
                          I12, E12, struct ('fG', fG), ...
                          struct ('normalization', normalization, 'nbIter', opts.iterations, ...
                                  'cliqueModeString', potential));
  if (~isempty (node))
    % the graphs have no self-loops, so W has no diagonal of its own
    W = W + sparse (1:n12, 1:n12, node(mask), n12, n12);
    if (~strcmp (opts.normalization, 'none'))
      W = mex_normalize_affinity (W, I12, struct ('n1n2', [n1 n2], 'normalization', opts.normalization, ...
                                                  'nbIter', opts.iterations));
    end
  end
  problem = struct ('W', W, 'I12', I12, 'mask', mask, 'n1', n1, 'n2', n2, 'n12', n12, ...
                    'G1', G1, 'G2', G2, 'affinity', opts.affinity, 'sigma', sigma, ...
                    'features', {features}, 'weights', weights, 'node_affinity', node, ...
                    'normalization', opts.normalization, 'iterations', opts.iterations);
end

function check_graph (me, name, G)
  fields = {'adjacency', 'lengths', 'directions', 'n'};
  if (isstruct (G) && isscalar (G) && all (isfield (G, fields)))
    return;
  end
  expect = sprintf ('%s must be a graph from graph_from_points or graph_from_adjacency', name);
  hint = '';
  if (isnumeric (G) && ndims (G) == 2 && ~isempty (G))
    if (size (G, 1) == size (G, 2))
      hint = ': for an adjacency matrix A give graph_from_adjacency(A, P)';
    elseif (size (G, 2) <= 3)
      hint = ': for points P give graph_from_points(P, ''delaunay'')';
    end
  end
  bad_input (me, '%s; got %s%s', expect, describe (G), hint);
end

function node = check_node_affinity (me, node, n1, n2)
  if (isempty (node) && isnumeric (node))
    node = [];
    return;
  end
  expect = sprintf ('option ''node_affinity'' must be an n1 x n2 = %d x %d finite real double matrix', n1, n2);
  if (~(isa (node, 'double') && isreal (node) && ndims (node) == 2))
    bad_option (me, '%s; got %s', expect, describe (node));
  end
  if (~isequal (size (node), [n1 n2]))
    hint = '';
    if (isequal (size (node), [n2 n1]))
      hint = ': transposed? give it the rows of graph 1';
    end
    bad_option (me, '%s; got %s%s', expect, describe (node), hint);
  end
  node = full (node);
  if (~all (isfinite (node(:))))
    bad_option (me, '%s; it holds NaN or Inf', expect);
  end
end

function mask = candidate_mask (me, c, n1, n2)
  % the candidates as an n1 x n2 logical mask
  if (isstring (c) && isscalar (c))
    c = char (c);
  end
  if (ischar (c))
    choose (me, 'option ''candidates''', c, {'all'});
    mask = true (n1, n2);
    return;
  end
  if (islogical (c) && isequal (size (c), [n1 n2]))
    mask = full (c);
    return;
  end
  if (~(isnumeric (c) && isreal (c) && ndims (c) == 2 && size (c, 2) == 2 && ~isempty (c)))
    hint = '';
    if (islogical (c) && isequal (size (c), [n2 n1]))
      hint = ': transposed? its rows are the nodes of graph 1';
    elseif (isnumeric (c) && isequal (size (c), [n1 n2]))
      hint = ': a mask of 0 and 1 must be logical, logical(M)';
    end
    bad_option (me, ['option ''candidates'' must be ''all'', an n1 x n2 = %d x %d logical mask or an ' ...
                     'm x 2 list of node pairs; got %s%s'], n1, n2, describe (c), hint);
  end
  c = double (c);
  if (any (c(:) ~= fix (c(:))) || ~all (isfinite (c(:))))
    bad_option (me, 'the candidate list must hold whole node numbers');
  end
  if (any (c(:) == 0) && all (c(:) >= 0))
    bad_option (me, 'the candidate list holds node 0, but nodes count from 1: a 0-based list needs list + 1');
  end
  if (any (c(:,1) < 1 | c(:,1) > n1) || any (c(:,2) < 1 | c(:,2) > n2))
    bad_option (me, ['every row of the candidate list must hold a node of graph 1 (1..%d) and a node of ' ...
                     'graph 2 (1..%d)'], n1, n2);
  end
  ind = c(:,1) + n1 * (c(:,2) - 1);
  if (numel (unique (ind)) < numel (ind))
    bad_option (me, 'the candidate list holds a pair twice');
  end
  mask = false (n1, n2);
  mask(ind) = true;
end

function mask = best_candidates (me, mask, k, node)
  if (~(isnumeric (k) && isreal (k) && isscalar (k) && k >= 1 && k == fix (k)))
    bad_option (me, 'option ''best'' must be a positive integer k; got %s', describe (k));
  end
  if (isempty (node))
    bad_option (me, 'option ''best'' keeps the candidates of largest node affinity: give ''node_affinity'' too');
  end
  score = node;
  score(~mask) = -Inf;
  [~, order] = sort (score, 2, 'descend');
  keep = false (size (mask));
  n1 = size (mask, 1);
  k = min (k, size (mask, 2));
  keep(repmat ((1:n1).', 1, k) + n1 * (order(:,1:k) - 1)) = true;
  mask = mask & keep;
end

function [features, weights, sigma] = edge_terms (me, opts, G1, G2)
  % the feature layers the potential compares, their weights and sigma
  gaussian = strcmp (opts.affinity, 'gaussian');
  has_directions = ~isempty (G1.directions) && ~isempty (G2.directions);
  features = opts.features;
  if (isempty (features))
    if (gaussian || ~has_directions)
      features = {'lengths'};
    else
      features = {'lengths', 'directions'};
    end
  end
  if (ischar (features) || (isstring (features) && isscalar (features)))
    features = {char(features)};
  end
  if (~iscell (features))
    bad_option (me, 'option ''features'' must be a cell array of ''lengths'' and ''directions''; got %s', ...
                describe (features));
  end
  for f = 1:numel (features)
    features{f} = choose (me, 'each of the ''features''', features{f}, {'lengths', 'directions'});
    if (strcmp (features{f}, 'directions') && ~has_directions)
      bad_option (me, 'the feature ''directions'' needs graphs of points in the plane; G1 or G2 has none');
    end
  end
  features = features(:).';
  if (gaussian && numel (features) ~= 1)
    bad_option (me, 'the ''gaussian'' affinity compares one feature; got %d', numel (features));
  end
  sigma = opts.sigma;
  weights = opts.weights;
  if (gaussian)
    if (~isempty (weights))
      bad_option (me, 'the ''gaussian'' affinity takes ''sigma'', not ''weights''');
    end
    if (isempty (sigma))
      lengths = [nonzeros(G1.(features{1})); nonzeros(G2.(features{1}))];
      sigma = sum (abs (lengths)) / max (1, numel (lengths)) / 2;
      if (~(sigma > 0))
        sigma = 1;
      end
    elseif (~(isnumeric (sigma) && isreal (sigma) && isscalar (sigma) && sigma > 0 && isfinite (sigma)))
      bad_option (me, 'option ''sigma'' must be a positive finite scalar; got %s', describe (sigma));
    end
    sigma = double (sigma);
  else
    if (~isempty (sigma))
      bad_option (me, 'option ''sigma'' belongs to the ''gaussian'' affinity; ''%s'' takes ''weights''', ...
                  opts.affinity);
    end
    if (isempty (weights))
      weights = ones (1, numel (features));
    elseif (~(isnumeric (weights) && isreal (weights) && isvector (weights) && all (isfinite (weights))))
      bad_option (me, 'option ''weights'' must be a finite real vector, one weight per feature; got %s', ...
                  describe (weights));
    elseif (numel (weights) ~= numel (features))
      bad_option (me, 'option ''weights'' needs one weight per feature (%s): %d; got %d', ...
                  strjoin (features, ', '), numel (features), numel (weights));
    end
    weights = double (weights(:).');
  end
end

function F = feature_layers (G, features)
  % the n x n x nF edge features that mex_build_affinity reads
  F = zeros (G.n, G.n, numel (features));
  for f = 1:numel (features)
    F(:,:,f) = full (G.(features{f}));
  end
end
