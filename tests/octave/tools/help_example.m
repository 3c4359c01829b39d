function code = help_example (name)
  % The code of the Example section of NAME's help text: the lines after
  % "Example:" that are blank or indented as code (five spaces or more).
  lines = strsplit (get_help_text (name), "\n");
  start = find (! cellfun (@isempty, regexp (lines, '^\s*Example:\s*$', 'once')), 1);
  if (isempty (start))
    error ('help_example: the help of %s has no Example section', name);
  end
  stop = start;
  while (stop < numel (lines) && ! isempty (regexp (lines{stop+1}, '^(\s*|     .*)$', 'once')))
    stop++;
  end
  code = strjoin (lines(start+1:stop), "\n");
end
