function W = affinity_vectorized (F1, G1, F2, G2, F12, E12, fG, potential)
  % W = affinity_vectorized (F1, G1, F2, G2, F12, E12, fG, potential): the
  % affinity matrix as a user writes it in vectorized Octave, for graphs
  % without self-loops (no same or conflicting matches): every pair of
  % edges (j1 ~ i1 in G1, j2 ~ i2 in G2) from find and ndgrid, its
  % candidates' numbers from E12, the lower triangle kept, the "log_linear"
  % or "L1" pair term over the edge features, times both candidates' node
  % products (F12 indexed by candidate: every pair a candidate), sparse.
  n1 = rows (G1);
  n2 = rows (G2);
  n12 = max (E12(:));
  [j1, i1] = find (G1);
  [j2, i2] = find (G2);
  [p1, p2] = ndgrid (1:numel (j1), 1:numel (j2));
  row = E12(j1(p1) + n1 * (j2(p2) - 1));
  col = E12(i1(p1) + n1 * (i2(p2) - 1));
  keep = row > 0 & col > 0 & row >= col;
  p1 = p1(keep);
  p2 = p2(keep);
  row = row(keep);
  col = col(keep);
  clear keep;
  ji1 = j1(p1) + n1 * (i1(p1) - 1);
  ij1 = i1(p1) + n1 * (j1(p1) - 1);
  ji2 = j2(p2) + n2 * (i2(p2) - 1);
  ij2 = i2(p2) + n2 * (j2(p2) - 1);
  clear p1 p2;
  T = 0;
  for f = 1:size (F1, 3)
    a = F1(ji1 + n1 * n1 * (f - 1)) - F2(ji2 + n2 * n2 * (f - 1));
    b = F1(ij1 + n1 * n1 * (f - 1)) - F2(ij2 + n2 * n2 * (f - 1));
    if (strcmp (potential, 'log_linear'))
      T = T + fG(f) * (a.^2 + b.^2);
    else
      T = T + exp (-fG(f) * (abs (a) + abs (b)));
    end
  end
  if (strcmp (potential, 'log_linear'))
    T = exp (-T);
  end
  W = sparse (row, col, T .* F12(row) .* F12(col), n12, n12);
end
