function G = graph_struct (P, A, kind, lengths)
  % G = graph_struct (P, A, KIND, LENGTHS): the graph of the points P (n x d,
  % or [] for none) with the symmetric sparse logical adjacency A (no
  % self-loops), as graph_from_points returns it. With points the edge
  % features are the lengths (over the mean edge length when LENGTHS is
  % 'relative') and, for d = 2, the directions; without points LENGTHS is
  % the n x n sparse matrix of the edge lengths itself.
  n = size (A, 1);
  [i, j] = find (A);
  if (isempty (P))
    L = lengths;
    directions = [];
  else
    delta = P(j,:) - P(i,:);
    len = sqrt (sum (delta .^ 2, 2));
    if (strcmp (lengths, 'relative') && sum (len) > 0)
      len = len / (sum (len) / numel (len));   % over the mean edge length
    end
    L = sparse (i, j, len, n, n);
    if (size (P, 2) == 2)
      directions = sparse (i, j, atan2 (delta(:,2), delta(:,1)), n, n);
    else
      directions = [];
    end
  end
  G = struct ('points', P, 'n', n, 'kind', kind, 'adjacency', A, 'lengths', L, ...
              'directions', directions);
end
