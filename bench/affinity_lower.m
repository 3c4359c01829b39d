function L = affinity_lower (n, per_col)
  % L = affinity_lower (n, per_col): lower triangle of the affinity pattern of two random graphs of about
  % sqrt(n) nodes each, every node pair a candidate, numbered column-major:
  % candidates (i1,i2) and (j1,j2) interact when i1~j1 and i2~j2, which is
  % the pattern of kron(A2, A1). Diagonal present, values random.
  n1 = round (sqrt (n));
  n2 = round (n / n1);
  d = sqrt (2 * per_col);    % node degree giving about per_col entries per column
  W = kron (random_graph (n2, d), random_graph (n1, d));
  [i, j] = find (tril (W, -1));
  n = n1 * n2;
  L = sparse ([i; (1:n).'], [j; (1:n).'], [rand(numel (i), 1); 1 + rand(n, 1)], n, n);
end

function A = random_graph (m, d)
  % Symmetric pattern of a random graph with m nodes of mean degree d.
  e = round (m * d / 2);
  i = randi (m, e, 1);
  j = randi (m, e, 1);
  keep = i != j;
  A = sparse ([i(keep); j(keep)], [j(keep); i(keep)], 1, m, m) != 0;
end
