function [W, I12, n1, n2, truth] = variant_problem (kind, W, I12, n1, n2, truth, k)
  % [W, I12, n1, n2, truth] = variant_problem (kind, W, I12, n1, n2, truth, k):
  % another form of a matching problem of permuted_graph_problem:
  %   'padded'   k nodes without edges appended to graph 2: their candidates
  %              come last in the column-major order and have no affinity
  %   'swapped'  the graphs' roles exchanged, candidates renumbered
  %              column-major in the n2 x n1 grid
  %   'thinned'  the true pairs and about 40% of the others as candidates
  %              (rand, from the caller's state)
  switch (kind)
    case 'padded'
      [a, b] = ndgrid (1:n1, n2+1:n2+k);
      I12 = [I12; a(:) b(:)];
      n2 += k;
      W(n1 * n2, n1 * n2) = 0;
      truth(n1 * n2) = false;
    case 'swapped'
      [~, q] = sort (I12(:,1) * n2 + I12(:,2));
      S = W + W.' - diag (diag (W));
      W = tril (S(q, q));
      I12 = I12(q, [2 1]);
      [n1, n2] = deal (n2, n1);
      truth = truth(q);
    case 'thinned'
      keep = truth | rand (rows (I12), 1) < 0.4;
      W = W(keep, keep);
      I12 = I12(keep, :);
      truth = truth(keep);
    otherwise
      error ('variant_problem: unknown kind ''%s''', kind);
  end
end
