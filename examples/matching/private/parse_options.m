function opts = parse_options (defaults, args, caller)
  % OPTS = parse_options (DEFAULTS, ARGS, CALLER)
  % DEFAULTS with the name/value pairs of the cell array ARGS applied; an
  % unknown name is an error of CALLER.
  opts = defaults;
  if (mod (numel (args), 2) ~= 0)
    error ('%s: options come as name/value pairs', caller);
  end
  for k = 1:2:numel (args)
    name = args{k};
    if (~ischar (name) || ~isfield (defaults, name))
      error ('%s: unknown option ''%s''; the options are: %s', caller, num2str (name), ...
             strjoin (fieldnames (defaults).', ', '));
    end
    opts.(name) = args{k+1};
  end
end
