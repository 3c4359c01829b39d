% mex_unit_columns  Columns scaled to unit Euclidean norm, optionally in place.
%   B = mex_unit_columns(A)
%   mex_unit_columns(A)
%
%   Divides every column of A by its 2-norm: B(:,j) = A(:,j) * (1/norm(A(:,j))),
%   the reciprocal taken once and then multiplied (so [3; 4] gives
%   [0.6000000000000001; 0.8]). An all-zero column becomes NaN; a column
%   with an Inf entry gets 0 at its finite entries and NaN at the infinite
%   ones.
%
%   Called without an output, the module scales A's own data in place and
%   allocates nothing: the caller's variable holds the scaled columns
%   afterwards. Octave shares one copy of data between variables, and with
%   the constants written in a function, so every sharer sees the change:
%     A = [3; 4];  B = A;  mex_unit_columns(A);   % B is [0.6; 0.8] too
%   and in a function file, A = [3; 4]; mex_unit_columns(A) scales the
%   function's own constant: its next call starts from [0.6; 0.8]. Use the
%   in-place form only on an array that nothing else shares, one just
%   computed (A = rand(4, 3), or A = B + 0 for a copy of B's data), and
%   otherwise the safe form, which copies:
%     A = mex_unit_columns(A);
%   MATLAB shares data between variables too (not tested here). Ctrl-C
%   during the in-place form leaves A partly scaled.
%
%   Inputs:
%     A   m x N full double (dimensions after the first count as columns);
%         only the real part is read and written.
%
%   Outputs:
%     B   m x N double with unit columns (when requested).
%
%   Errors:
%     A sparse A, or A of a class other than double, raises an error with
%     identifier 'MATLAB:error' whose message names the failed check and its
%     source file.
%
%   Example:
%     B = mex_unit_columns([3 1; 4 0])   % [0.6 1; 0.8 0]
%     A = rand(4, 3);
%     mex_unit_columns(A);               % in place
%     sqrt(sum(A.^2))                    % 1 1 1 up to rounding
%
%   See also mex_bistochastic, vecnorm.
