function bad_input (caller, varargin)
  % bad_input (CALLER, FORMAT, ...): raises the matching layer's error for an
  % input that CALLER cannot use; the message starts with CALLER's name.
  error ('graph_matching:matching:badInput', '%s: %s', caller, sprintf (varargin{:}));
end
