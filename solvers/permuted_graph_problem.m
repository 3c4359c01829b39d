function [W, I12, n1, n2, truth] = permuted_graph_problem (n, degree, noise, outliers, seed)
  % [W, I12, n1, n2, truth] = permuted_graph_problem (n, degree, noise, outliers, seed):
  % a matching problem between a random graph and a permuted copy of it.
  % Graph 1 has n nodes, random edges of mean degree DEGREE and edge weights
  % uniform in [0, 1]. Graph 2 is graph 1 with its nodes shuffled, NOISE
  % times a standard normal added to every edge weight, and OUTLIERS extra
  % nodes joined to random nodes at the same density. Every pair is a
  % candidate, numbered column-major (n12 = n1 * n2). W is the lower
  % triangle of the edge affinity: candidates (i1, i2) and (j1, j2) interact
  % when i1 ~ j1 and i2 ~ j2, with value exp(-(w1 - w2)^2 / 0.05) for the
  % edge weights w1 of (i1, j1) and w2 of (i2, j2); the diagonal is empty.
  % TRUTH (n12 x 1 logical) marks the true match of every node of graph 1.
  rand ('state', seed);
  randn ('state', seed);
  n1 = n;
  n2 = n + outliers;
  [G1, F1] = random_graph (n1, degree);
  [G0, F0] = random_graph (n2, degree);    % outliers' edges come from here
  p = randperm (n2);                       % node i of graph 1 is node p(i) of graph 2
  G0(1:n1, 1:n1) = G1;
  F0(1:n1, 1:n1) = F1 + noise * triu (randn (n1), 1) .* G1;
  F0 = triu (F0, 1) + triu (F0, 1).';
  G2 = G0;
  G2(p, p) = G0;
  F2 = F0;
  F2(p, p) = F0;

  [j1, i1] = find (G1);
  w1 = F1(j1 + n1 * (i1 - 1));
  [j2, i2] = find (G2);
  w2 = F2(j2 + n2 * (i2 - 1));
  % every pair of directed edges (i1 -> j1, i2 -> j2) gives the entry at
  % row (j1, j2), column (i1, i2); of an entry and its mirror keep the lower
  rows = cell (numel (j2), 1);
  cols = rows;
  vals = rows;
  for e = 1:numel (j2)
    r = j1 + n1 * (j2(e) - 1);
    c = i1 + n1 * (i2(e) - 1);
    keep = r > c;
    rows{e} = r(keep);
    cols{e} = c(keep);
    vals{e} = exp (-(w1(keep) - w2(e)).^2 / 0.05);
  end
  n12 = n1 * n2;
  W = sparse (vertcat (rows{:}), vertcat (cols{:}), vertcat (vals{:}), n12, n12);
  [a, b] = ndgrid (1:n1, 1:n2);
  I12 = [a(:) b(:)];
  truth = false (n12, 1);
  truth((1:n1)' + n1 * (p(1:n1)' - 1)) = true;
end

function [G, F] = random_graph (m, degree)
  % Symmetric random graph without self-loops, weights uniform in [0, 1].
  e = round (m * degree / 2);
  i = randi (m, e, 1);
  j = randi (m, e, 1);
  keep = i ~= j;
  G = sparse ([i(keep); j(keep)], [j(keep); i(keep)], 1, m, m) ~= 0;
  F = rand (m);
  F = (triu (F, 1) + triu (F, 1).') .* G;
end
