% mex_next_selected  Next position along a list of indices whose flag is set.
%   p = mex_next_selected(flags, order, s)
%
%   Returns the first position p >= s with flags(order(p)) set. The start
%   position itself is tested first, so it is returned when its flag is set.
%
%   Inputs:
%     flags  logical, int8 or uint8 array of any shape; an element is set
%            when it is nonzero.
%     order  int32 array of 1-based linear indices into flags.
%     s      scalar, the 1-based start position in order (truncated to an
%            integer); s >= 1.
%
%   Outputs:
%     p      double scalar, the position found.
%
%   Errors:
%     Bad input raises an error with identifier 'MATLAB:error' whose message
%     names the failed check and its source file: s below 1, no set flag
%     from s to the end of order, an element of order outside
%     1..numel(flags) that the scan reaches, flags or order of another class.
%
%   Example:
%     flags = logical([0 1 0 1]);
%     mex_next_selected(flags, int32([1 2 3 4]), 1)   % 2
%     mex_next_selected(flags, int32([1 2 3 4]), 3)   % 4
%     mex_next_selected(flags, int32([4 3 2 1]), 2)   % 3: flags(order(3)) is set
%
%   See also find, mex_group_members.
