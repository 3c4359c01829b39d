function figure2 (varargin)
  % Test stand-in: records the call in the global stub_calls.
  record_stub_call ('figure2', varargin);
end
