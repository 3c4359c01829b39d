function assert_plain_error (f, message, label)
  % Runs f, which must raise a module's own plain error: no identifier and
  % exactly the message given (with the module's "<name>: " prefix).
  if (nargin < 3)
    label = '';
  end
  try
    f ();
  catch err
    if (! isempty (err.identifier) || ! strcmp (err.message, message))
      error ('assert_plain_error: %s: expected [] %s, got [%s] %s', ...
             label, message, err.identifier, err.message);
    end
    return;
  end
  error ('assert_plain_error: %s: no error raised, expected %s', label, message);
end
