function op = one_to_one_operator (n1, n2, sides, operator)
  % OP = one_to_one_operator (N1, N2, SIDES, OPERATOR)
  % The projector onto the candidate vectors x of an n1 x n2 grid (x(a,b),
  % column-major) whose row sums are all equal (SIDES 'one': each graph-1 node
  % matched equally often) or whose row sums and column sums are all equal
  % (SIDES 'both': one-to-one on both graphs' sides). That set is the null
  % space of the constraint rows plus the uniform vector, so the relaxation
  % keeps the affine constraint "every sum is 1" up to scale.
  % OPERATOR 'constrained': the struct of mex_constrained_product,
  %   K = I - B'*inv(B*B')*B + u*u', u = ones/sqrt(n12), with B the row-sum
  %   (and column-sum) constraints; the grid's n1 + n2 constraints have rank
  %   n1 + n2 - 1, so the last one is dropped before B*B' is inverted.
  % OPERATOR 'projected': {C, R} of mex_projected_product, P = I - C*inv(R'*R)*C',
  %   with C' the differences of each constraint from the last one of its
  %   side (full rank) and R = chol(C'*C).
  n12 = n1 * n2;
  row_sums = kron (ones (1, n2), speye (n1));
  col_sums = kron (speye (n2), ones (1, n1));
  switch (operator)
    case 'constrained'
      B = row_sums;
      if (strcmp (sides, 'both'))
        B = [B; col_sums(1:end-1,:)];
      end
      Ainv = inv (full (B * B.'));
      Ainv = (Ainv + Ainv.') / 2;
      u = ones (n12, 1) / sqrt (n12);
      op = struct ('B', B, 'Ainv', sparse (tril (Ainv)), 'L1', [-u zeros(n12, 1)], ...
                   'L2', [u zeros(n12, 1)]);
    case 'projected'
      D = differences (row_sums);
      if (strcmp (sides, 'both'))
        D = [D; differences(col_sums)];
      end
      op = struct ('C', D.', 'R', chol (D * D.'));
    otherwise
      error ('one_to_one_operator: unknown operator ''%s''', operator);
  end
end

function D = differences (S)
  % every constraint row minus the last one
  D = S(1:end-1,:) - repmat (S(end,:), rows (S) - 1, 1);
end
