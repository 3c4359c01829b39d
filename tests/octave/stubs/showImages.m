function showImages (varargin)
  % Test stand-in: records the call in the global stub_calls.
  record_stub_call ('showImages', varargin);
end
