function assert_plain_error (f, message, label)
  % Runs f, which must raise a module's own plain error: no identifier and
  % exactly the message given (with the module's "<name>: " prefix).
  if (nargin < 3)
    label = '';
  end
  assert_id_error (f, '', message, label);
end
