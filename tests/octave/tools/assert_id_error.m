function assert_id_error (f, identifier, message, label)
  % Runs f, which must raise a module's own error with exactly the identifier
  % and the message given (with the module's "<name>: " prefix).
  if (nargin < 4)
    label = '';
  end
  try
    f ();
  catch err
    if (! strcmp (err.identifier, identifier) || ! strcmp (err.message, message))
      error ('assert_id_error: %s: expected [%s] %s, got [%s] %s', ...
             label, identifier, message, err.identifier, err.message);
    end
    return;
  end
  error ('assert_id_error: %s: no error raised, expected [%s] %s', label, identifier, message);
end
