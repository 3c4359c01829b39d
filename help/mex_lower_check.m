% mex_lower_check  Test that a sparse matrix stores nothing above its diagonal.
%   t = mex_lower_check(A)
%
%   Returns 1 when no stored entry of the sparse matrix A lies above its
%   diagonal (row < column), else 0: the precondition of the lower-triangle
%   storage that mex_symmetric_lower_product and the other symmetric-matrix
%   modules read. Only the stored pattern is looked at: an explicitly stored
%   zero above the diagonal gives 0. A need not be square.
%
%   Inputs:
%     A   sparse matrix of any class.
%
%   Outputs:
%     t   double scalar, 1 or 0.
%
%   Errors:
%     A full A raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file.
%
%   Example:
%     mex_lower_check(sparse([1 0; 2 3]))   % 1
%     mex_lower_check(sparse([1 5; 0 3]))   % 0
%
%   See also mex_symmetric_lower_product, tril, istril.
