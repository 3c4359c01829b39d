function [opts, given] = name_value_options (caller, args, defaults)
  % [OPTS, GIVEN] = name_value_options (CALLER, ARGS, DEFAULTS): the struct
  % DEFAULTS with the name/value pairs of the cell array ARGS applied, and
  % the names given (as DEFAULTS spells them). Names match
  % DEFAULTS' fields whatever their letter case; MATLAB string scalars are
  % taken as char, names and values alike. An odd count, a name that is not
  % text, and an unknown name are errors of CALLER.
  opts = defaults;
  given = {};
  known = fieldnames (defaults);
  if (mod (numel (args), 2) ~= 0)
    bad_option (caller, ['options come as name/value pairs, such as ''%s'', %s: ' ...
                         'the last one, %s, has no value'], known{1}, ...
                example_value (defaults.(known{1})), describe (text_of (args{end})));
  end
  for k = 1:2:numel (args)
    name = text_of (args{k});
    if (~(ischar (name) && size (name, 1) <= 1))
      bad_option (caller, 'option names are text (known: %s); got %s where a name belongs', ...
                  strjoin (known(:).', ', '), describe (name));
    end
    hit = find (strcmpi (name, known));
    if (isempty (hit))
      bad_option (caller, 'unknown option ''%s'' (known: %s)', name, strjoin (known(:).', ', '));
    end
    opts.(known{hit}) = text_of (args{k+1});
    given{end+1} = known{hit};
  end
end

function v = text_of (v)
  % a MATLAB string scalar as char; anything else as it is
  if (~ischar (v) && isstring (v) && isscalar (v))
    v = char (v);
  end
end

function text = example_value (v)
  if (ischar (v))
    text = ['''' v ''''];
  elseif (islogical (v) && isscalar (v))
    text = mat2str (v);
  elseif (isnumeric (v) && isscalar (v))
    text = num2str (v);
  else
    text = '...';
  end
end
