function value = choose (caller, name, value, choices)
  % VALUE = choose (CALLER, NAME, VALUE, CHOICES): the element of the cell
  % array CHOICES that the text VALUE names, letter case aside; else an error
  % of CALLER naming the argument or option NAME and listing CHOICES.
  if (~ischar (value) && isstring (value) && isscalar (value))
    value = char (value);
  end
  hit = [];
  if (ischar (value) && size (value, 1) <= 1)
    hit = find (strcmpi (value, choices), 1);
  end
  if (isempty (hit))
    bad_option (caller, '%s must be one of %s; got %s', name, ...
                strjoin (strcat ('''', choices, ''''), ', '), describe (value));
  end
  value = choices{hit};
end
