function disp (varargin)
  % Test stand-in for disp on double arrays (Octave's built-in disp cannot be
  % shadowed by name): records the call in the global stub_calls.
  record_stub_call ('disp', varargin);
end
