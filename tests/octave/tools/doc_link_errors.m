function errors = doc_link_errors (files)
  % ERRORS = doc_link_errors (FILES)
  % Checks every link [text](target) of the Markdown files in the cell FILES:
  % a relative target must name an existing file or folder, and a '#anchor'
  % must be the anchor of a heading of its target (the file itself when the
  % target is only '#anchor'). Web and mail addresses are not followed; links
  % inside code blocks and code spans are not links. Returns one line
  % 'file: target (reason)' per bad link.
  errors = {};
  for k = 1:numel (files)
    text = prose (files{k});
    targets = regexp (text, '\]\(([^)\s]+)\)', 'tokens');
    folder = fileparts (files{k});
    for t = 1:numel (targets)
      target = targets{t}{1};
      if (! isempty (regexp (target, '^[a-zA-Z][a-zA-Z0-9+.-]*:', 'once')))
        continue;
      end
      hash = find (target == '#', 1);
      if (isempty (hash))
        path = target;
        anchor = '';
      else
        path = target(1:hash-1);
        anchor = target(hash+1:end);
      end
      if (isempty (path))
        path = files{k};
      else
        path = fullfile (folder, path);
      end
      if (! exist (path, 'file'))
        errors{end+1} = sprintf ('%s: %s (no such file)', files{k}, target);
      elseif (! isempty (anchor) && ! any (strcmp (anchor, heading_anchors (path))))
        errors{end+1} = sprintf ('%s: %s (no such heading)', files{k}, target);
      end
    end
  end
end

function text = prose (file)
  % The text of FILE outside fenced code blocks, code spans removed.
  lines = strsplit (fileread (file), "\n");
  text = regexprep (strjoin (lines(outside_fences (lines)), "\n"), '`[^`]*`', '');
end

function anchors = heading_anchors (file)
  % The anchor of every heading of FILE: lower case, punctuation dropped
  % (letters, digits, spaces, '-' and '_' kept), spaces turned into hyphens.
  lines = strsplit (fileread (file), "\n");
  titles = regexp (lines(outside_fences (lines)), '^#{1,6} +(.*\S)', 'tokens', 'once');
  titles = [titles{:}];
  anchors = strrep (regexprep (lower (titles), '[^a-z0-9 _-]', ''), ' ', '-');
end

function keep = outside_fences (lines)
  % True for the lines outside fenced code blocks (the fence lines excluded).
  fence = strncmp (strtrim (lines), '```', 3);
  keep = ! fence & mod (cumsum (fence), 2) == 0;
end
