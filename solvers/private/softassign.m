function x = softassign (q, beta, prob, tol, max_iter)
  % exp(beta * q) over the candidates (non-candidates 0), brought towards a
  % doubly stochastic matrix by mex_bistochastic. When n1 != n2 the smaller
  % side gets slack rows or columns, each entry exp(beta * 0): a node left
  % unmatched scores 0. Shifted by max(q, 0), so no entry is above 1.
  top = max ([q; 0]);
  n = max (prob.n1, prob.n2);
  M = zeros (n);
  M(prob.n1+1:n, :) = exp (-beta * top);
  M(:, prob.n2+1:n) = exp (-beta * top);
  M(prob.sq) = exp (beta * (q - top));
  B = mex_bistochastic (M, tol, max_iter);
  x = B(prob.sq);
end
