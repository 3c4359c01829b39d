function G = graph_from_adjacency (A, P, varargin)
  % graph_from_adjacency  A graph from the user's own adjacency matrix.
  %   G = graph_from_adjacency(A, P)
  %   G = graph_from_adjacency(A, P, 'lengths', 'relative')
  %   G = graph_from_adjacency(A)
  %
  %   The graph whose edges are the nonzeros of A, in the form of
  %   graph_from_points, for matching_problem. An edge stored one way
  %   counts both ways; the diagonal (self-loops) is left out.
  %
  %   Inputs:
  %     A   n x n real double or logical, full or sparse: a nonzero A(a,b)
  %         or A(b,a) joins a and b.
  %     P   n x d real double, the point of every node (one per row): the
  %         edges then get their lengths and, for d = 2, their directions
  %         from P, and the values of A are not used. Without P (or with
  %         P = []) the values of A are the edge lengths, so A must be
  %         symmetric (a logical A gives every edge the length 1).
  %   Options (name/value pairs, only with P):
  %     'lengths'  'absolute' (default) or 'relative' (over the mean edge
  %                length), as in graph_from_points.
  %
  %   Outputs:
  %     G   struct with the fields of graph_from_points (kind 'adjacency';
  %         points is [] without P).
  %
  %   Errors (identifier graph_matching:matching:badInput): A not a square
  %   real double or logical matrix (an n x 2 A gets the hint that points
  %   go to graph_from_points), P not n x d as for graph_from_points or of
  %   another number of rows than A, A not symmetric without P, a NaN or
  %   Inf in A; badOption for an unknown option or value.
  %
  %   Example:
  %     A = sparse([1 2 3], [2 3 4], true, 4, 4);   % the path 1-2-3-4
  %     G = graph_from_adjacency(A, [0 0; 1 0; 1 1; 3 1]);
  %     full(G.lengths(3, 4))                      % 2
  %     W = [0 5 0; 5 0 2; 0 2 0];                 % weighted edges, no points
  %     G = graph_from_adjacency(W);
  %     full(G.lengths(2, 3))                      % 2
  %
  %   See also graph_from_points, matching_problem.

  me = 'graph_from_adjacency';
  if (nargin < 1)
    bad_input (me, 'the calling form is graph_from_adjacency(A, P), A the n x n adjacency matrix, P the n x d points');
  end
  if (~((isnumeric (A) || islogical (A)) && isreal (A) && ndims (A) == 2))
    bad_input (me, 'A must be an n x n real double or logical adjacency matrix; got %s', describe (A));
  end
  if (isnumeric (A) && ~isa (A, 'double'))
    bad_input (me, 'A must be an n x n real double or logical adjacency matrix; got %s: convert it with double(A)', ...
               describe (A));
  end
  [n, m] = size (A);
  if (n ~= m)
    hint = '';
    if (m == 2 || m == 3)
      hint = ': points go to graph_from_points(P, kind)';
    end
    bad_input (me, 'A must be an n x n adjacency matrix; got %s%s', describe (A), hint);
  end
  if (isnumeric (A) && ~all (isfinite (nonzeros (A))))
    bad_input (me, 'A holds NaN or Inf; an edge is a finite nonzero');
  end
  if (nargin < 2)
    P = [];
  end
  if (isempty (P) && isnumeric (P))
    if (~isempty (varargin))
      bad_option (me, 'the option ''lengths'' needs the points P: graph_from_adjacency(A, P, ''lengths'', ...)');
    end
    if (nnz (A - A.') > 0)
      bad_input (me, ['without points, the values of A are the edge lengths, so A must be symmetric; ' ...
                      'give graph_from_adjacency(A, P) for lengths from points']);
    end
    L = sparse (double (A));
    L(1:n+1:end) = 0;
    G = graph_struct ([], logical (L), 'adjacency', L);
    return;
  end
  check_points (me, 'P', P);
  if (size (P, 1) ~= n)
    bad_input (me, 'P must hold one point per node of A: A has %d nodes, P %d rows', n, size (P, 1));
  end
  opts = name_value_options (me, varargin, struct ('lengths', 'absolute'));
  opts.lengths = choose (me, 'option ''lengths''', opts.lengths, {'absolute', 'relative'});
  E = sparse (A ~= 0);
  E = E | E.';
  E(1:n+1:end) = false;
  G = graph_struct (P, E, 'adjacency', opts.lengths);
end
