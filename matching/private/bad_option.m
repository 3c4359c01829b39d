function bad_option (caller, varargin)
  % bad_option (CALLER, FORMAT, ...): raises the matching layer's error for an
  % option of CALLER that is unknown or holds a value it cannot use.
  error ('graph_matching:matching:badOption', '%s: %s', caller, sprintf (varargin{:}));
end
