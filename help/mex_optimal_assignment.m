% mex_optimal_assignment  Least-cost one-to-one assignment (Hungarian method).
%   [assignment, cost] = mex_optimal_assignment(C)
%
%   Assigns each row of the n_rows x n_cols cost matrix C to a distinct
%   column (or each column to a distinct row, whichever dimension is
%   smaller) so that the total cost is minimal. +Inf and -Inf forbid a
%   pair. Of equally cheap solutions, the one the method reaches first is
%   returned, always the same for the same C: the assignment of the
%   Hungarian steps done one by one on a working copy of C, with their own
%   rounding, so costs whose optima tie up to the last bits give the same
%   answer on every machine too. Such near ties (and real costs with
%   forbidden pairs) take the steps themselves, which is slower on large
%   inputs: about 0.5 s at 1000 x 1000 where a unique optimum takes 10 ms.
%
%   Inputs:
%     C           n_rows x n_cols full real double (dimensions after the
%                 first count as columns; a complex C is read for its real
%                 part). Finite entries must be non-negative.
%
%   Outputs:
%     assignment  n_rows x 1 double: the column given to each row, 1-based,
%                 or 0 for a row left unassigned (more rows than columns, or
%                 only forbidden columns left).
%     cost        total of C(r, assignment(r)) over the assigned rows
%                 (returned when requested).
%
%   Maximizing a similarity:
%     Negative costs are refused, so to maximize the total of a similarity
%     matrix S, give the module max(S(:)) - S: every cost is then at least
%     0, and the assignment of least cost has the largest total similarity.
%     A -Inf similarity becomes an Inf cost and still forbids its pair.
%     The total similarity is sum(S(sub2ind(size(S), r, assignment(r))))
%     with r = find(assignment).
%
%   Errors (plain messages, no identifier):
%     no input                     "One input required."
%     C not a full double array    "Input must be a full double matrix."
%     a negative finite entry      "All matrix elements have to be non-negative."
%     a NaN entry                  "Matrix elements must not be NaN."
%   Of a negative and a NaN entry, the first in storage order is reported.
%
%   Example:
%     [assignment, cost] = mex_optimal_assignment([4 1 3; 2 0 5; 3 2 2])
%     % assignment = [2; 1; 3], cost = 5
%     S = [0.9 0.1; 0.4 0.8];                           % similarities
%     assignment = mex_optimal_assignment(max(S(:)) - S)  % [1; 2]: 0.9 + 0.8
%     mex_optimal_assignment([1 Inf; Inf 1])            % [1; 2]: Inf forbids
%
%   See also mex_icm_refine, mex_bistochastic.
