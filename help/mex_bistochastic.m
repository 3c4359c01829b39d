% mex_bistochastic  Sinkhorn scaling: alternate row and column normalization.
%   B = mex_bistochastic(A, tol, max_iter)
%   [B, h] = mex_bistochastic(A, tol, max_iter)
%
%   Scales the rows of A to sum 1, then its columns, and repeats (the
%   Sinkhorn iteration) until an iteration changes the matrix by less than
%   tol (Frobenius norm of the change) or max_iter iterations have run.
%   Rows are scaled before columns, so B's columns sum to 1 (up to rounding)
%   after any iteration; its rows do so only at convergence. A row or
%   column summing to exactly 0 is multiplied by 0. Nothing requires the
%   entries to be nonnegative, but the iteration is meant for nonnegative A.
%
%   Inputs (all three are required):
%     A         m x n full array of class double, single, logical, uint8,
%               uint16, int32 or uint32 (dimensions after the first count as
%               columns); converted to double.
%     tol       scalar: stop after the first iteration whose change is below
%               tol (tol = 0 always runs max_iter iterations).
%     max_iter  scalar: the largest number of iterations, truncated to an
%               integer (0 or less: none).
%
%   Outputs:
%     B   m x n double, the scaled matrix.
%     h   k x 1 double (when requested): the change made by each of the k
%         iterations run.
%
%   Errors:
%     A sparse A, A of another class, or A with more than 2^31 - 1 rows,
%     columns or elements raises an error with identifier 'MATLAB:error'
%     whose message names the failed check and its source file.
%
%   Example:
%     [B, h] = mex_bistochastic(ones(3), 1e-9, 100)   % B = ones(3)/3, h = [2; 0]
%     B = mex_bistochastic([1 2; 3 4], 1e-12, 1000);
%     sum(B, 1), sum(B, 2)                             % all 1 up to rounding
%
%   See also mex_optimal_assignment, mex_unit_columns.
