% mex_symmetric_row_sums  Row sums of a symmetric S from its lower triangle.
%   s = mex_symmetric_row_sums(A)
%
%   For a sparse A, returns the row sums (equally the column sums) of the
%   symmetric matrix whose lower triangle, diagonal included, is A: every
%   stored entry below the diagonal adds to both of its rows, a diagonal
%   entry once, and entries above the diagonal are ignored, so storing both
%   triangles or only the lower one gives the same result. For a full A,
%   returns sum(A, 2), the ordinary row sums (a full A is not read as a
%   lower triangle).
%
%   Inputs:
%     A   n x n sparse double (only the real part is read), or any array
%         that sum(A, 2) accepts.
%
%   Outputs:
%     s   sparse A: n x 1 full double; full A: sum(A, 2).
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file; an error of sum(A, 2)
%     reaches the caller as it is.
%
%   Example:
%     L = tril(sparse([4 1 0; 1 3 2; 0 2 5]));
%     s = mex_symmetric_row_sums(L)   % [5; 6; 7], the row sums of L + L' - diag(diag(L))
%
%   See also mex_symmetric_lower_product, mex_normalize_affinity.
