% mex_linear_to_subs  Row and column subscripts of linear indices.
%   [rows, cols] = mex_linear_to_subs(pq, ind)
%
%   Turns the 1-based linear indices ind into a matrix of p rows into 1-based
%   row and column subscripts, like [rows, cols] = ind2sub(pq, ind), keeping
%   the class and the shape of ind. Only p = pq(1) is used: indices beyond
%   p*q give column subscripts beyond q, and are not rejected. A fractional
%   index is truncated: ind - 1 is rounded toward zero before the division.
%
%   Inputs:
%     pq    [p q], exactly two elements, full double, single, logical, uint8,
%           uint16, int32 or uint32; p >= 1.
%     ind   full double, single or int32 array of any shape.
%
%   Outputs (both are always made; request two):
%     rows  row subscripts, the class and size of ind.
%     cols  column subscripts, the class and size of ind.
%
%   Errors:
%     Bad input (pq sparse, of another class or without two elements, p
%     below 1; ind sparse or of another class) raises an error with
%     identifier 'MATLAB:error' whose message names the failed check and its
%     source file.
%
%   Example:
%     [rows, cols] = mex_linear_to_subs([3 4], [1 3 4 12])
%     % rows = [1 3 1 3], cols = [1 1 2 4]
%     [r, c] = mex_linear_to_subs([3 4], int32([2 6; 7 9]));  % int32 2 x 2 results
%
%   See also ind2sub, mex_group_members.
