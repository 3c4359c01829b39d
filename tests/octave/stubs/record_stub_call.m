function record_stub_call (name, args)
  % Appends {name, args} to the global stub_calls of the display tests.
  global stub_calls
  stub_calls(end+1, :) = {name, args};
end
