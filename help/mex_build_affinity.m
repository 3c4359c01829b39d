% mex_build_affinity  Sparse affinity matrix of two graphs, normalized.
%   W = mex_build_affinity(F1, G1, F2, G2, F12, I12, E12, params, options)
%   [W, entryNodes, entryPositions] = mex_build_affinity(...)
%
%   Builds the affinity matrix W between the n12 candidate matches of two
%   graphs: two matches interact when their graph-1 nodes are neighbours in
%   graph 1 and their graph-2 nodes are neighbours in graph 2, with a value
%   from the clique potential that options selects. W is then divided by
%   its marginals as options.normalization says. Each stored off-diagonal
%   entry stands for itself and its mirror: with the candidates in the
%   column-major order of the n1 x n2 grid (below) that is the lower
%   triangle, the storage that mex_symmetric_lower_product and the other
%   modules read. matching_problem builds the inputs from two graphs and
%   keeps that order whatever order the candidates come in.
%
%   Inputs (all nine are required):
%     F1       n1 x n1 x nF double: edge features of graph 1; F1(a,b,f) is
%              feature f of the node pair (a,b).
%     G1       n1 x n1 sparse: graph 1; a stored entry (j,i) makes j a
%              neighbour of i (only the pattern is read).
%     F2, G2   the same for graph 2 (n2 nodes, as many feature layers).
%     F12      n1 x n2 x nF12 double: node-pair features. The product P of
%              a candidate's layers is a factor of every entry of its row
%              and of its column (below), not a term added to the diagonal:
%              ones(n1, n2) leaves the pair terms as they are.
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
%   The potentials: for the row match (j1, j2) and the column match
%   (i1, i2), with a_f = F1(j1,i1,f), b_f = F2(j2,i2,f) (the edges one way),
%   a'_f = F1(i1,j1,f), b'_f = F2(i2,j2,f) (the other way) and w_f = fG(f):
%     'log_linear'  exp(-sum_f w_f*((a_f - b_f)^2 + (a'_f - b'_f)^2)); with
%                   one symmetric feature d and w = 1/(2*sigma^2) this is
%                   the Gaussian exp(-(d1 - d2)^2/sigma^2)
%     'L1'          sum_f exp(-w_f*(|a_f - b_f| + |a'_f - b'_f|)): one
%                   exponential per feature, added
%     'edges'       exp(-(w_1*t_1 + w_2*t_2 + w_4*t_4)), one way only:
%                   t_1 = (2*(a_1 - b_1)/(a_1 + b_1 + 0.0001))^2, the
%                   relative difference of layer 1 (lengths),
%                   t_2 = (1 - cos(a_2 - b_2))^2 and t_4 = (1 - cos(a_4 - b_4))^2,
%                   layers 2 and 4 compared as angles (directions); layer 3
%                   and layers above 4 add nothing
%     'binary'      1, or -0.1 when some feature differs by at least its
%                   threshold w_f one way or the other (|a_f - b_f| >= w_f
%                   or |a'_f - b'_f| >= w_f; NaN never differs): the weights
%                   are thresholds, and a mismatch is negative
%     'additive'    sum of w_f over the features that agree exactly one way
%                   or the other (a_f == b_f or a'_f == b'_f): for measured
%                   features almost always 0
%   The entry is that value times P_row*P_col, the node products of F12 at
%   (j1,j2) and at (i1,i2). Two matches that share a node of one graph
%   (conflicting) get 0, and 0.1 for 'binary'; a match with itself (the
%   diagonal) gets P^2. Both arise only where a graph stores self-loops
%   (G(a,a)): without them W has no diagonal and no conflicting entries.
%   Entries whose value is 0 are stored all the same.
%
%   The normalizations: D1(a,b) is 2^-52 plus the sum of |W| over the
%   entries of both triangles whose graph-1 nodes are a and b, D2 the same
%   over graph-2 nodes. 'D1' divides each entry by D1(j1,i1), 'D2' by
%   D2(j2,i2), 'D1D2' by D1(j1,i1)*D2(j2,i2) (both from the undivided W),
%   'iterative' repeats D1 then D2 nbIter times, each recomputed.
%
%   The candidate order is the caller's obligation: I12 sorted by graph-2
%   node, then by graph-1 node, and E12 numbering exactly those rows. The
%   module refuses only what would corrupt the sparse W: an E12 number
%   outside 1..n12, or an order that puts a column's rows out of
%   increasing order. Another order that keeps every column's rows
%   increasing is accepted, and its W holds entries above the diagonal,
%   which the readers of the lower triangle then misread: for instance the
%   candidates [1 1; 2 2; 3 3; 1 2] of two triangles (E12 numbering them in
%   that order). mex_lower_check(W) tells.
%
%   Outputs:
%     W               n12 x n12 sparse double, normalized.
%     entryNodes      nnz(W) x 4 int32 (when requested): for each stored
%                     entry, in storage order, the graph-1 and graph-2 nodes
%                     of its row match, then those of its column match.
%     entryPositions  nnz(W) x 2 int32 (when requested): the row and the
%                     column of each stored entry.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file: params without 'fG' (also
%     params and options given the other way round), I12 neither double nor
%     int32, a node number above the size of its graph, an option of the
%     wrong class or size, an unknown potential, 'iterative' without
%     'nbIter', a missing or unknown normalization (a location failure
%     naming the line in affinity/GraphMatching.cpp). Input that would be
%     read out of bounds or give a corrupt sparse W is refused too: fewer
%     than nine inputs, graphs not sparse and square, feature arrays
%     smaller than their sizes, fewer weights than features, a candidate
%     node below 1 or not below the sizes 'n1n2' sets, E12 smaller than
%     the graphs or naming a row outside I12, a candidate order that would
%     leave a column's rows not increasing, sizes or counts past the int
%     range. matching_problem names the argument instead.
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
%   See also matching_problem, mex_normalize_affinity,
%   mex_symmetric_lower_product, mex_constrained_product, mex_lower_check.
