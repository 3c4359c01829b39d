function assert_mex_error (f, condition, file, label)
  % Runs f, which must raise the support library's assertion error: the
  % identifier MATLAB:error and a message naming the failed condition, exactly
  % as written in the source, and the source file. An empty condition expects
  % the location failure, which names only the line and the file.
  if (nargin < 4)
    label = '';
  end
  if (isempty (condition))
    pattern = ['^\w+: line \d+ in file ''' regexptranslate('escape', file) '''$'];
  else
    pattern = ['^\w+: !! Assert ''' regexptranslate('escape', condition) ...
               ''' failed on line \d+ in file ''' regexptranslate('escape', file) '''$'];
  end
  try
    f ();
  catch err
    if (! strcmp (err.identifier, 'MATLAB:error') || isempty (regexp (err.message, pattern, 'once')))
      error ('assert_mex_error: %s: expected /%s/, got [%s] %s', ...
             label, pattern, err.identifier, err.message);
    end
    return;
  end
  error ('assert_mex_error: %s: no error raised, expected /%s/', label, pattern);
end
