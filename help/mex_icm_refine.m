% mex_icm_refine  Refine a one-to-one assignment by iterated conditional modes.
%   X = mex_icm_refine(X0, mask, W, unary)
%   [X, h] = mex_icm_refine(X0, mask, W, unary)
%
%   Improves the assignment X0 of n nodes to k labels (n <= k, each node one
%   label, no label twice) under the quadratic score
%       x'*W*x + unary'*x,
%   x being the 0/1 indicator of the allowed pairs in pair order (the
%   diagonal of W does not enter the gains). It sweeps over the nodes
%   and gives each the best improving move, a relabel to a free label or a
%   swap with another node, until a whole sweep changes nothing. Every move
%   raises the score by more than 1e-10, so the iteration cannot cycle; it
%   stops with an error at the 1000th sweep.
%
%   Inputs:
%     X0     n x k full array (double, single, logical, uint8, uint16, int32
%            or uint32): the starting assignment, a 1 at the label of every
%            node and 0 elsewhere, no column used twice, every 1 on an
%            allowed pair. Only part of that is checked (see Errors).
%     mask   n x k full array of the same classes: nonzero where node i may
%            take label a. The allowed pairs, taken in increasing linear
%            position i + (a-1)*n, are numbered 1 to nbPairs.
%     W      nbPairs x nbPairs double, full or sparse: the affinity between
%            allowed pairs, symmetric, with both triangles. From a lower
%            triangle Wl (as mex_build_affinity returns it) give
%            Wl + Wl.' - diag(diag(Wl)), not Wl itself; its diagonal does
%            not enter the gains, so give it in unary (diag(Wl)).
%     unary  at least nbPairs elements (same classes as X0): the linear
%            score of each allowed pair.
%   match_graphs(problem, method, 'refine', true) makes these inputs from a
%   problem's lower triangle, for any n1 x n2 and partial matchings.
%
%   Outputs:
%     X   the refined assignment, double, the size of X0.
%     h   t x 1 double (when requested): for each of the t sweeps, the total
%         gain of its moves; the last entry is 0.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file: a sparse or unreadable
%     X0, mask or unary, a mask of more than 2^31-1 elements or with a
%     value that is NaN or outside -128..127, a mask with more rows than
%     columns (n > k: give the transposed problem, or let match_graphs do
%     it), X0 not of the size of mask, W not an nbPairs x nbPairs double,
%     unary shorter than nbPairs, and a run that reaches 1000 sweeps (its
%     score history is displayed first).
%     Of X0 the module checks that exactly n columns hold a nonzero
%     ('labels_free.size()==k-n': two nodes on one column, or a node with
%     none, fail here), and, as the sweeps revisit the nodes, that each
%     node's first nonzero is exactly 1 ('X[i+a*n]==1', 'X[j+b*n]==1') and
%     that a node has a move ('isValid'). It does not check that a row
%     holds a single 1 or that the 1s lie on allowed pairs: ones(3) as X0
%     on a 3 x 3 mask puts every node on label 1 and is returned unchanged,
%     and a 1 on a pair the mask forbids is not refused (the gains then
%     read the first allowed pair's entries in its place). Such an X0 gives
%     no meaningful result; the caller checks it.
%
%   Example:
%     % one node, two labels: the second has the larger unary score
%     [X, h] = mex_icm_refine([1 0], true(1, 2), zeros(2), [1; 5])
%     % X = [0 1], h = [4; 0]
%
%   See also mex_optimal_assignment, mex_build_affinity.
