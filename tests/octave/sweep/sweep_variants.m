function out = sweep_variants (v)
  % The malformed stand-ins for an argument whose well-formed value is V, as
  % rows {label, value}: other sizes, classes, shapes and values. A variant
  % whose construction fails for V's class is left out.
  s.a = v;
  out = {
    '[]',               []
    'zeros(0,1)',       zeros(0, 1)
    'zeros(1,0)',       zeros(1, 0)
    '0',                0
    '1',                1
    '-1',               -1
    '0.5',              0.5
    'NaN',              NaN
    'Inf',              Inf
    '-Inf',             -Inf
    '2^31',             2^31
    '2^53',             2^53
    '1e300',            1e300
    '-2^63',            -2^63
    'intmax int64',     intmax('int64')
    'intmin int32',     intmin('int32')
    'char',             'abc'
    'empty char',       ''
    'cell of it',       {v}
    'empty cell',       {}
    'struct of it',     s
    'empty struct',     struct([])
    'function handle',  @sin
  };
  if (isnumeric (v) || islogical (v) || ischar (v))
    out = [out; array_variants(v)];
  elseif (isstruct (v))
    out = [out; struct_variants(v)];
  elseif (iscell (v))
    out = [out; cell_variants(v)];
  end
end

function out = array_variants (v)
  out = cell (0, 2);
  for cls = {'logical', 'char', 'double', 'single', 'int8', 'uint8', 'int32', 'uint32', 'int64'}
    if (! isa (v, cls{1}))
      out = add (out, cls{1}, @() cast_to (v, cls{1}));
    end
  end
  out = add (out, 'complex', @() complex (double (v), ones (size (v))));
  if (issparse (v))
    out = add (out, 'full', @() full (v));
    out = add (out, 'sparse logical', @() v != 0);
  else
    out = add (out, 'sparse', @() sparse (double (v)));
  end
  if (isempty (v))
    return;
  end
  % shapes
  out = add (out, 'transposed', @() v.');
  out = add (out, 'as column', @() v(:));
  out = add (out, 'as row', @() v(:).');
  out = add (out, 'first element only', @() v(1));
  out = add (out, 'without last row', @() v(1:end-1,:));
  out = add (out, 'without last column', @() v(:,1:end-1));
  out = add (out, 'extra row', @() [v; v(end,:)]);
  out = add (out, 'extra column', @() [v, v(:,end)]);
  out = add (out, '3-D', @() cat (3, v, v));
  out = add (out, '0 rows of its class', @() v([],:));
  out = add (out, '0 columns of its class', @() v(:,[]));
  if (issparse (v))
    [i, j, x] = find (v);
    out = add (out, '2^48 rows', @() sparse (i, j, x, 2^48, columns (v)));
    out = add (out, 'one more row', @() resize (v, rows (v) + 1, columns (v)));
    out = add (out, 'one more column', @() resize (v, rows (v), columns (v) + 1));
  else
    out = add (out, '0 x 2^40 of its class', @() cast_to (zeros (0, 2^40), class (v)));
    out = add (out, '2^40 x 0 of its class', @() cast_to (zeros (2^40, 0), class (v)));
  end
  % values, the class kept where it can hold them
  specials = {'NaN', NaN; 'Inf', Inf; '-Inf', -Inf; '-1', -1; '0', 0; '0.5', 0.5; ...
              '2^31', 2^31; '2^53', 2^53; '1e300', 1e300; '-2^31', -2^31};
  for k = 1:rows (specials)
    [name, x] = specials{k,:};
    out = add (out, ['first element ' name], @() set_element (v, 1, x));
    out = add (out, ['every element ' name], @() set_every (v, x));
  end
  for k = [1 4 7]
    [name, x] = specials{k,:};
    out = add (out, ['last element ' name], @() set_element (v, numel (v), x));
  end
  out = add (out, 'negated', @() -v);
end

function out = struct_variants (v)
  out = {
    'struct array 2x1', repmat(v, 2, 1)
    '0x0 of its fields', v([])
    'no fields',        struct()
  };
  extra = v;
  extra(1).unknownField = 1;
  out(end+1,:) = {'extra field', extra};
  if (numel (v) != 1)
    return;
  end
  for f = fieldnames (v).'
    out(end+1,:) = {['without field ' f{1}], rmfield(v, f{1})};
    inner = sweep_variants (v.(f{1}));
    for k = 1:rows (inner)
      w = v;
      w.(f{1}) = inner{k,2};
      out(end+1,:) = {sprintf('field %s <- %s', f{1}, inner{k,1}), w};
    end
  end
end

function out = cell_variants (v)
  out = {'cell transposed', v.'};
  if (isempty (v))
    return;
  end
  out(end+1,:) = {'without last element', v(1:end-1)};
  for e = 1:numel (v)
    inner = sweep_variants (v{e});
    for k = 1:rows (inner)
      w = v;
      w{e} = inner{k,2};
      out(end+1,:) = {sprintf('element %d <- %s', e, inner{k,1}), w};
    end
  end
end

function w = cast_to (v, cls)
  if (issparse (v) && ! any (strcmp (cls, {'double', 'logical'})))
    v = full (v);
  end
  if (strcmp (cls, 'logical'))
    w = logical (v);
  else
    w = cast (v, cls);
  end
end

function w = set_element (v, k, x)
  w = v;
  if (issparse (v) && nnz (v) > 0)
    [i, j] = find (v);
    k = sub2ind (size (v), i(min (k, end)), j(min (k, end)));
  end
  w(k) = x;
end

function w = set_every (v, x)
  w = v;
  if (issparse (v))
    w(v != 0) = x;
  else
    w(:) = x;
  end
end

function out = add (out, label, make)
  try
    out(end+1,:) = {label, make()};
  catch
    % not constructible from this class (logical NaN, sparse 3-D, ...)
  end
end
