function [code, expected] = readme_example (readme)
  % [CODE, EXPECTED] = readme_example (README): the example of the README
  % file's section "Match two point sets" as printed (its first indented
  % code block, the indent removed) and the output the README says it
  % prints (the text in backquotes after "prints").
  text = fileread (readme);
  start = strfind (text, sprintf ('\n## Match two point sets\n'));
  if (isempty (start))
    error ('readme_example: %s has no section "Match two point sets"', readme);
  end
  lines = strsplit (text(start(1)+1:end), "\n");
  first = find (strncmp (lines, '    ', 4), 1);
  last = first;
  while (last < numel (lines) && strncmp (lines{last+1}, '    ', 4))
    last++;
  end
  code = strjoin (cellfun (@(l) l(5:end), lines(first:last), 'UniformOutput', false), "\n");
  after = strjoin (lines(last+1:end), "\n");
  expected = regexp (after, '^\s*prints `([^`]*)`', 'tokens', 'once');
  if (isempty (expected))
    error ('readme_example: the example in %s is not followed by what it prints', readme);
  end
  expected = expected{1};
end
