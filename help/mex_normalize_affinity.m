% mex_normalize_affinity  Divide an affinity matrix by its marginals.
%   W = mex_normalize_affinity(W0, I12, options)
%   [W, D1, D2] = mex_normalize_affinity(W0, I12, options)
%
%   Applies to an existing affinity matrix (for instance one built by
%   mex_build_affinity with normalization 'none') the normalizations of
%   mex_build_affinity, and returns the marginal tables of the result.
%   D1(a,b) is eps plus the sum of abs(W) over the entries of the full
%   symmetric matrix whose row match has graph-1 node a and whose column
%   match has graph-1 node b; D2 likewise over graph-2 nodes.
%
%   Inputs:
%     W0       n12 x n12 sparse double in lower-triangle storage (W0(i,j)
%              for i >= j only), rows and columns numbered as I12; unchanged.
%     I12      n12 x 2 double or int32: the candidate matches, 1-based
%              (graph-1 node, graph-2 node), in the order of W0.
%     options  struct with the fields
%                'n1n2'              [n1 n2], the graph sizes (required)
%                'normalization'     'none', 'D1', 'D2', 'D1D2' or
%                                    'iterative' (required)
%                'nbIter'            rounds of 'iterative' (required with it)
%                'cliqueModeString'  checked as in mex_build_affinity,
%                                    otherwise unused
%
%   Outputs:
%     W    n12 x n12 sparse double: a normalized copy of W0, same pattern.
%     D1   n1 x n1 double (when requested): the graph-1 marginals of W.
%     D2   n2 x n2 double (when requested): the graph-2 marginals of W.
%   The marginals are computed from the returned W, after the division.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file: option errors (checked
%     first), I12 neither double nor int32, a node number above n1 or n2,
%     W0 without n12 rows, a missing or unknown normalization. Input that
%     would be read out of bounds is refused too: fewer than three inputs,
%     options without 'n1n2', W0 not a sparse double with at least n12
%     columns, I12 with fewer than two columns or a node below 1, sizes
%     past the int range.
%
%   Example:
%     W0 = sparse([4 3], [1 2], [0.5 0.5], 4, 4);  % two entries, lower triangle
%     I12 = [1 1; 2 1; 1 2; 2 2];
%     options = struct('n1n2', [2 2], 'normalization', 'D1');
%     [W, D1] = mex_normalize_affinity(W0, I12, options);
%     full(W)   % each entry divided by its block's marginal 1 + eps
%     D1        % [eps 1; 1 eps] up to rounding
%
%   See also mex_build_affinity, mex_symmetric_row_sums.
