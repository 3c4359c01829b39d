function found = octave_only_forms (text)
  % FOUND = octave_only_forms (TEXT): the forms of the .m source TEXT that
  % Octave reads and MATLAB does not, as a cell array of 'line N: form'
  % entries (empty when the source is portable). Strings and comments are
  % left out before the code is searched; a '#' comment, a double-quoted
  % string and a block comment of Octave's own count as forms themselves.
  forms = {
    '!=',                           '!='
    '!(?!=)',                       '! (not)'
    '(\+\+|--)(?!-)',               '++ or --'
    '[-+*/^]=(?!=)',                'an assignment operator such as +='
    '\*\*',                         '** (power)'
    '\<printf\>',                   'printf'
    '',                             'an Octave-only function'
    '\<(endif|endwhile|endfor|endfunction|endswitch|end_try_catch|end_unwind_protect|unwind_protect|until)\>', 'an Octave-only keyword'
    '\)\(',                         'chained indexing f(x)(k)'
    '''\(',                         'indexing a transpose'
  };
  found = {};
  lines = regexp (text, '\r?\n', 'split');
  codes = cell (size (lines));
  owns = codes;
  for n = 1:numel (lines)
    [codes{n}, owns{n}] = code_part (lines{n});
  end
  % Octave's own functions, but for a name the file assigns to: a variable
  functions = {'puts', 'fputs', 'fdisp', 'rows', 'columns', 'nthargout', 'isargout', 'print_usage'};
  all_code = strjoin (codes, char (10));
  assigned = cellfun (@(f) ! isempty (regexp (all_code, ['\<' f '\s*=[^=]'], 'once')), functions);
  forms{7,1} = ['\<(' strjoin(functions(! assigned), '|') ')\>'];
  for n = 1:numel (lines)
    for f = owns{n}
      found{end+1} = sprintf ('line %d: %s', n, f{1});
    end
    for k = 1:size (forms, 1)
      if (! isempty (regexp (codes{n}, forms{k,1}, 'once')))
        found{end+1} = sprintf ('line %d: %s', n, forms{k,2});
      end
    end
  end
end

function [code, own] = code_part (line)
  % LINE without its strings (each replaced by '') and its comment; OWN
  % lists a '#' comment or a double-quoted string found on the way.
  own = {};
  code = '';
  k = 1;
  while (k <= numel (line))
    c = line(k);
    if (c == '%')
      break;
    elseif (c == '#')
      own{end+1} = '# comment';
      break;
    elseif (c == '"')
      own{end+1} = 'a double-quoted string';
      stop = regexp (line(k+1:end), '(?<!\\)"', 'once');
      if (isempty (stop))
        break;
      end
      code = [code ''''''];
      k = k + stop + 1;
    elseif (c == '''' && ! transposes (code))
      % a string: up to the next single quote that is not doubled
      j = k + 1;
      while (j <= numel (line))
        if (line(j) == '''')
          if (j < numel (line) && line(j+1) == '''')
            j = j + 2;
            continue;
          end
          break;
        end
        j = j + 1;
      end
      code = [code ''''''];
      k = j + 1;
    else
      code(end+1) = c;
      k = k + 1;
    end
  end
end

function t = transposes (code)
  % a quote right after a name, a closing bracket, a number, a dot or
  % another quote transposes; anywhere else it starts a string
  t = ! isempty (regexp (code, '[\w)\]}.'']$', 'once'));
end
