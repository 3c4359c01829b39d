function s = matching_score (W, X)
  % matching_score  Score of a matching under an affinity in lower-triangle storage.
  %   s = matching_score(W, X)
  %
  %   s = X'*S*X for the symmetric S whose lower triangle (diagonal
  %   included) is the sparse W, by one product with
  %   mex_symmetric_lower_product; S is never formed. Columns of X are
  %   scored one by one.
  %
  %   Inputs:
  %     W   n12 x n12 sparse double, the lower triangle of S.
  %     X   n12 x m double: indicators of matchings (the X of the solvers)
  %         or soft scores.
  %
  %   Outputs:
  %     s   1 x m double: the score of each column of X.
  %
  %   Example:
  %     W = sparse([4 3], [1 2], [1 0.2], 4, 4);
  %     matching_score(W, [1 0; 0 1; 0 1; 1 0])   % [2 0.4]: each entry counts twice
  %
  %   See also matching_solvers, mex_symmetric_lower_product.

  s = zeros (1, size (X, 2));
  for k = 1:size (X, 2)
    s(k) = X(:,k)' * mex_symmetric_lower_product (X(:,k), W);
  end
end
