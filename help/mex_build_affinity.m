% mex_build_affinity  Sparse affinity matrix of two graphs, normalized.
%   W = mex_build_affinity(F1, G1, F2, G2, F12, I12, E12, params, options)
%   [W, entryNodes, entryPositions] = mex_build_affinity(...)
%
%   Builds the affinity matrix W between the n12 candidate matches of two
%   graphs: two matches interact when their graph-1 nodes are neighbours in
%   graph 1 and their graph-2 nodes are neighbours in graph 2, with a value
%   from the clique potential that options selects. W is then divided by
%   its marginals as options.normalization says. When the candidates are
%   numbered in the column-major order of the n1 x n2 grid (I12 sorted by
%   graph-2 node, then graph-1 node), W comes out as its lower triangle:
%   each stored off-diagonal entry stands for itself and its mirror, the
%   storage that mex_symmetric_lower_product and the other modules read.
%
%   Inputs (all nine are required):
%     F1       n1 x n1 x nF double: edge features of graph 1; F1(a,b,f) is
%              feature f of the node pair (a,b).
%     G1       n1 x n1 sparse: graph 1; a stored entry (j,i) makes j a
%              neighbour of i (only the pattern is read).
%     F2, G2   the same for graph 2 (n2 nodes, as many feature layers).
%     F12      n1 x n2 x nF12 double: node-pair features; a match's node
%              term is the product of its layers.
%     I12      n12 x 2 double or int32: the candidate matches, 1-based;
%              row m holds the graph-1 node and the graph-2 node of match m.
%     E12      n1 x n2 double: E12(a,b) is the row of I12 that holds the
%              pair (a,b), or 0 when (a,b) is no candidate.
%     params   struct whose field 'fG' holds the nF feature weights.
%     options  struct with the fields
%                'normalization'     'none', 'D1', 'D2', 'D1D2' or
%                                    'iterative' (required)
%                'nbIter'            rounds of 'iterative' (required with it)
%                'cliqueModeString'  'log_linear' (default), 'L1', 'edges',
%                                    'binary' or 'additive'
%                'n1n2'              [n1 n2] used to address the feature and
%                                    marginal tables (default: the graphs'
%                                    sizes)
%
%   Outputs:
%     W               n12 x n12 sparse double, normalized, lower triangle.
%     entryNodes      nnz(W) x 4 int32 (when requested): for each stored
%                     entry, in storage order, the graph-1 and graph-2 nodes
%                     of its row match, then those of its column match.
%     entryPositions  nnz(W) x 2 int32 (when requested): the row and the
%                     column of each stored entry.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file: params without 'fG', I12
%     neither double nor int32, a node number above the size of its graph,
%     an option of the wrong class or size, an unknown potential, 'iterative'
%     without 'nbIter', a missing or unknown normalization. Input that would
%     be read out of bounds or give a corrupt sparse W is refused too: fewer
%     than nine inputs, graphs not sparse and square, feature arrays smaller
%     than their sizes, fewer weights than features, a candidate node
%     below 1 or not below the sizes 'n1n2' sets, E12 smaller than the
%     graphs or naming a row outside I12, candidates out of column-major
%     order (a column whose rows would not increase), sizes or counts past
%     the int range.
%
%   Example:
%     G = sparse([0 1; 1 0]);                 % two nodes joined by an edge
%     F1 = [0 1; 1 0];  F2 = [0 1.5; 1.5 0];  % one edge feature: its length
%     I12 = [1 1; 2 1; 1 2; 2 2];             % every pair, column-major
%     E12 = [1 3; 2 4];
%     options = struct('normalization', 'none', 'cliqueModeString', 'log_linear');
%     W = mex_build_affinity(F1, G, F2, G, ones(2), I12, E12, ...
%                            struct('fG', 1), options);
%     full(W)   % W(4,1) = W(3,2) = exp(-0.5): the edges differ by 0.5 both ways
%
%   See also mex_normalize_affinity, mex_symmetric_lower_product,
%   mex_constrained_product, mex_lower_check.
