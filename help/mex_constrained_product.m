% mex_constrained_product  K*W*K*x under an affine-constraint operator K.
%   y = mex_constrained_product(x, W, P)
%
%   Computes y = K*W*K*x for the symmetric sparse matrix W, given as its
%   lower triangle, and the operator
%       K = I - L1*L2' - B'*Ainv*B,
%   without forming K. When Ainv is the inverse of B*B' and L1, L2 are zero,
%   K is the orthogonal projector onto the null space of B, so y is the
%   product of W restricted to the vectors that satisfy B*x = 0: the step of
%   a power or Lanczos iteration (eigs with a function handle) for the
%   leading eigenvector of W under the linear constraints B*x = 0. Building
%   B, Ainv, L1 and L2 is the caller's business (one_to_one_operator builds
%   them for the one-to-one constraints of matching); x is not changed.
%
%   Inputs:
%     x   full real double with at least c elements (the first c are used).
%     W   c x c sparse double, the lower triangle of the symmetric matrix.
%     P   struct with the fields
%           'B'     b x c sparse double, the constraint matrix
%           'Ainv'  b x b sparse double, the lower triangle of a symmetric
%                   matrix, normally inv(B*B')
%           'L1'    c x 2 full double, a correction term (zeros for none)
%           'L2'    c x 2 full double
%
%   Outputs:
%     y   c x 1 full double, K*W*K*x.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file.
%
%   Example:
%     W = tril(sparse([2 1 0; 1 2 1; 0 1 2]));
%     B = sparse(ones(1, 3));                     % one constraint: sum(x) = 0
%     P = struct('B', B, 'Ainv', sparse(inv(full(B*B'))), ...
%                'L1', zeros(3, 2), 'L2', zeros(3, 2));
%     y = mex_constrained_product([1; 0; 0], W, P);
%     sum(y)    % 0 up to rounding: y satisfies the constraint
%
%   See also one_to_one_operator, mex_projected_product,
%   mex_symmetric_lower_product, eigs.
