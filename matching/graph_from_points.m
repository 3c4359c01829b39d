function G = graph_from_points (P, kind, varargin)
  % graph_from_points  A graph on a point set, with the edge features of matching.
  %   G = graph_from_points(P, 'delaunay')
  %   G = graph_from_points(P, 'knn', k)
  %   G = graph_from_points(P, 'radius', r)
  %   G = graph_from_points(P, 'full')
  %   G = graph_from_points(..., 'lengths', 'relative')
  %
  %   Joins the points P by edges of the chosen kind and gives every edge
  %   its length and, for points in the plane, its direction: the graph
  %   that matching_problem compares with another.
  %
  %   Inputs:
  %     P        n x d real double, one point per row (d = 2 for image
  %              points), finite.
  %     kind     'delaunay'  the edges of the Delaunay triangulation (d = 2;
  %                          collinear points are joined along their line)
  %              'knn'       each point joined to its k nearest points, and
  %                          each of those to it (the graph is symmetric, so
  %                          a point may have more than k neighbours); ties
  %                          go to the lower point number
  %              'radius'    every pair at most r apart
  %              'full'      every pair
  %   Options (name/value pairs):
  %     'lengths'  'absolute' (default): Euclidean lengths; 'relative': over
  %                the graph's mean edge length, so that a common scale of
  %                the points cancels.
  %
  %   Outputs:
  %     G   struct with the fields
  %           points      P
  %           n           the number of points (nodes)
  %           kind        the kind of the graph
  %           adjacency   n x n sparse logical, symmetric, no self-loops:
  %                       adjacency(a, b) is true when a and b are joined
  %           lengths     n x n sparse double: lengths(a, b) is the length
  %                       of the edge a-b (symmetric)
  %           directions  n x n sparse double for d = 2: directions(a, b)
  %                       is the angle atan2 of P(b,:) - P(a,:) in radians,
  %                       in (-pi, pi]; [] for d ~= 2
  %         Zero lengths or angles are not stored; adjacency holds the
  %         pattern.
  %
  %   Errors (identifier graph_matching:matching:badInput for P, k and r,
  %   graph_matching:matching:badOption for kind and the options): P not an
  %   n x d finite real double array (a P of more than 3 columns with
  %   fewer rows than columns is taken for a transposed point set, with a
  %   hint to give P.'; an integer P gets the hint double(P)), 'delaunay'
  %   for d ~= 2, k not a positive integer, r not a positive finite
  %   scalar, an unknown kind or option.
  %
  %   Example:
  %     P = [0 0; 1 0; 0 1; 1 1; 0.5 0.4];
  %     G = graph_from_points(P, 'delaunay');
  %     full(G.adjacency(5, :))     % the centre point has 4 neighbours
  %     full(G.lengths(1, 2))       % 1
  %     G = graph_from_points(P, 'knn', 1);
  %     nnz(G.adjacency) / 2        % 4 edges: each corner with the centre
  %
  %   See also graph_from_adjacency, matching_problem, delaunay.

  me = 'graph_from_points';
  if (nargin < 2)
    bad_input (me, 'the calling form is graph_from_points(P, kind, ...), kind ''delaunay'', ''knn'', ''radius'' or ''full''');
  end
  check_points (me, 'P', P);
  kind = choose (me, 'kind', kind, {'delaunay', 'knn', 'radius', 'full'});
  args = varargin;
  parameter = [];
  if (any (strcmp (kind, {'knn', 'radius'})))
    if (isempty (args) || ~isnumeric (args{1}))
      if (strcmp (kind, 'knn'))
        bad_input (me, 'a ''knn'' graph needs k, the number of neighbours: graph_from_points(P, ''knn'', k)');
      else
        bad_input (me, 'a ''radius'' graph needs r, the largest edge length: graph_from_points(P, ''radius'', r)');
      end
    end
    parameter = args{1};
    args = args(2:end);
  end
  opts = name_value_options (me, args, struct ('lengths', 'absolute'));
  opts.lengths = choose (me, 'option ''lengths''', opts.lengths, {'absolute', 'relative'});
  [n, d] = size (P);
  switch (kind)
    case 'delaunay'
      if (d ~= 2)
        bad_input (me, 'a ''delaunay'' graph needs points in the plane, P of 2 columns; got %s', describe (P));
      end
      A = delaunay_edges (P);
    case 'knn'
      if (~(isreal (parameter) && isscalar (parameter) && parameter >= 1 && parameter == fix (parameter)))
        bad_input (me, 'k, the number of neighbours, must be a positive integer; got %s', describe (parameter));
      end
      D = distances (P);
      D(1:n+1:end) = Inf;
      k = min (double (parameter), n - 1);
      [~, order] = sort (D, 2);
      A = sparse (repmat ((1:n).', 1, k), order(:,1:k), true, n, n);
      A = A | A.';
    case 'radius'
      if (~(isreal (parameter) && isscalar (parameter) && parameter > 0 && isfinite (parameter)))
        bad_input (me, 'r, the largest edge length, must be a positive finite scalar; got %s', describe (parameter));
      end
      D = distances (P);
      D(1:n+1:end) = Inf;
      A = sparse (D <= parameter);
    case 'full'
      A = sparse (~eye (n));
  end
  G = graph_struct (P, A, kind, opts.lengths);
end

function A = delaunay_edges (P)
  % The edges of the Delaunay triangulation of P, as a symmetric sparse
  % logical matrix. Points on one line have no triangulation: their 1-D
  % Delaunay graph joins each to the next along the line.
  n = size (P, 1);
  centred = bsxfun (@minus, P, sum (P, 1) / n);
  if (n < 3 || rank (centred) < 2)
    [~, ~, V] = svd (centred, 0);
    [~, order] = sort (centred * V(:,1));
    i = order(1:end-1);
    j = order(2:end);
  else
    T = delaunay (P(:,1), P(:,2));
    i = T(:, [1 2 3]);
    j = T(:, [2 3 1]);
  end
  A = sparse ([i(:); j(:)], [j(:); i(:)], true, n, n);
end

function D = distances (P)
  % the Euclidean distance of every pair of points
  n = size (P, 1);
  S = zeros (n);
  for c = 1:size (P, 2)
    delta = repmat (P(:,c).', n, 1) - repmat (P(:,c), 1, n);
    S = S + delta .^ 2;
  end
  D = sqrt (S);
end
