function assert_same (got, want, label)
  % assert (got, want), with the name of the case in the message.
  try
    assert (got, want);
  catch err
    error ('%s: %s', label, err.message);
  end
end
