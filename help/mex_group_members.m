% mex_group_members  Positions of an array grouped by the label they hold.
%   [groups, counts] = mex_group_members(labels)
%   [groups, counts] = mex_group_members(labels, K)
%
%   For every label k = 1..K, lists the linear positions of labels that hold
%   k, in increasing order, and counts them. Positions holding 0 or a
%   negative label belong to no group.
%
%   Inputs:
%     labels  full array of any shape, class double, single, logical, uint8,
%             uint16, int32 or uint32; values are truncated to integers.
%     K       scalar, the number of labels (truncated to an integer); no
%             label may exceed it. Default: the largest label.
%
%   Outputs (both are always made; request two):
%     groups  K x 1 cell: groups{k} is a column of the positions (double,
%             1-based) holding label k, 0 x 1 when there are none.
%     counts  K x 1 double: the number of positions of each label.
%
%   Errors:
%     Bad input (labels sparse or of another class, labels empty without K,
%     a negative K, a label above the given K) raises an error with
%     identifier 'MATLAB:error' whose message names the failed check and its
%     source file.
%
%   Example:
%     [groups, counts] = mex_group_members([2 1 2 0 3])
%     % groups = {[2]; [1; 3]; [5]}, counts = [1; 2; 1]
%     [groups, counts] = mex_group_members([2 1 2 0 3], 5);   % groups{4}, groups{5} empty
%
%   See also accumarray, mex_linear_to_subs.
