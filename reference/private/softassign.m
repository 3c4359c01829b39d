function x = softassign (q, beta, prob, tol, max_iter)
  % exp(beta * q) over the candidates (non-candidates 0), brought towards a
  % doubly stochastic matrix by mex_bistochastic. When n1 ~= n2 the smaller
  % side gets slack rows or columns of score 0: a node left unmatched
  % scores 0. Each row is divided by its largest entry first, which the
  % scaling's first row step undoes, so nothing overflows; and no entry is
  % kept below exp(-600) times its row's largest, since a row or column of
  % subnormal entries would scale to Inf and NaN.
  n = max (prob.n1, prob.n2);
  E = -Inf (n);
  E(prob.n1+1:n, :) = 0;
  E(:, prob.n2+1:n) = 0;
  E(prob.sq) = beta * q;
  top = max (E, [], 2);
  top(top == -Inf) = 0;     % a row without candidates stays 0
  E = E - top;
  E(E < -600 & E > -Inf) = -600;
  B = mex_bistochastic (exp (E), tol, max_iter);
  x = B(prob.sq);
end
