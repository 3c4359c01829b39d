% mex_symmetric_lower_product  S*x from the lower triangle of a symmetric S.
%   y = mex_symmetric_lower_product(x, L)
%
%   Computes y = S*x for the symmetric matrix S whose lower triangle,
%   diagonal included, is the sparse matrix L (L = tril(S)). The upper
%   triangle is never formed, so a large symmetric matrix costs about half
%   the memory. Each stored off-diagonal entry L(i,j) stands for S(i,j) and
%   S(j,i); a stored diagonal entry counts once, a missing one is 0.
%   The sums follow a fixed order, so results are reproducible bit for bit.
%
%   Inputs:
%     x   full real double with at least n elements, any shape; the first n
%         are used.
%     L   n x n sparse real double, the lower triangle of S. An entry stored
%         above the diagonal is mirrored too (L holding both triangles of S
%         gives (2*S - diag(diag(S)))*x).
%
%   Outputs:
%     y   n x 1 full double, S*x.
%
%   Errors:
%     Bad input (fewer than two inputs, L not sparse double, L with fewer
%     columns than rows, x sparse, not double or shorter than n) raises an
%     error with identifier 'MATLAB:error' whose message names the failed
%     check and its source file.
%
%   Example:
%     S = sparse([4 1 0; 1 3 2; 0 2 5]);
%     y = mex_symmetric_lower_product([1; 2; 3], tril(S))   % S*[1; 2; 3] = [6; 13; 19]
%
%   See also mex_symmetric_row_sums, mex_lower_check, mex_constrained_product,
%   mex_projected_product.
