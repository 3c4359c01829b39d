function text = describe (v)
  % TEXT = describe (V): what V is, in the words of an error message
  % ("a 2 x 30 double array", "the text 'rrwm'", "a struct with fields ...").
  dims = strjoin (arrayfun (@(d) sprintf ('%d', d), size (v), 'UniformOutput', false), ' x ');
  if (ischar (v) && (isempty (v) || size (v, 1) == 1))
    text = sprintf ('the text ''%s''', v);
  elseif (isstring (v) && isscalar (v))
    text = sprintf ('the string "%s"', char (v));
  elseif (isstruct (v))
    if (isscalar (v))
      names = fieldnames (v);
      if (isempty (names))
        text = 'a struct without fields';
      else
        text = sprintf ('a struct with the fields %s', strjoin (names(:).', ', '));
      end
    else
      text = sprintf ('a %s struct array', dims);
    end
  elseif (iscell (v))
    text = sprintf ('a %s cell array', dims);
  elseif (isa (v, 'function_handle'))
    text = sprintf ('the function handle %s', func2str (v));
  else
    kind = class (v);
    if (issparse (v))
      kind = ['sparse ' kind];
    end
    if (isnumeric (v) && ~isreal (v))
      kind = ['complex ' kind];
    end
    if (isnumeric (v) && isscalar (v))
      text = sprintf ('the %s %s', kind, num2str (v));
    else
      text = sprintf ('a %s %s array', dims, kind);
    end
  end
end
