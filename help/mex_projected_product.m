% mex_projected_product  P*W*P*x for a projector P given by a triangular factor.
%   y = mex_projected_product(x, W, C, R)
%
%   Computes y = P*W*P*x for the symmetric sparse matrix W, given as its
%   lower triangle, and
%       P = I - C*inv(R'*R)*C',
%   without forming P: each application is a product with C', a forward
%   substitution with R', a back substitution with R and a product with C.
%   When R is the Cholesky factor of C'*C (R = chol(C'*C)), P is the
%   orthogonal projector onto the null space of C', so C'*y = 0. Factor once
%   and pass R to every call (for instance from the function handle given
%   to eigs); one_to_one_operator gives C and R for the one-to-one
%   constraints of matching. No input is changed.
%
%   Inputs:
%     x   full real double with at least n elements (the first n are used).
%     W   n x n sparse double, the lower triangle of the symmetric matrix.
%     C   n x m sparse double.
%     R   m x m sparse double, upper triangular, with every diagonal entry
%         stored.
%
%   Outputs:
%     y   n x 1 full double, P*W*P*x. A zero on the diagonal of R gives
%         Inf or NaN components, not an error.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file.
%
%   Example:
%     W = tril(sparse([2 1 0; 1 2 1; 0 1 2]));
%     C = sparse(ones(3, 1));
%     R = chol(C' * C);                        % R'*R = C'*C
%     y = mex_projected_product([1; 0; 0], W, C, R);
%     C' * y    % 0 up to rounding
%
%   See also one_to_one_operator, mex_constrained_product,
%   mex_symmetric_lower_product, chol, eigs.
