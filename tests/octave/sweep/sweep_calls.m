function [calls, well_formed] = sweep_calls (t)
  % The calls of a module's sweep, as rows {label, args, nout}, from its table
  % T (its fields are described in run_sweep): each well-formed form with 0
  % to outputs+1 outputs; too few and too many inputs; each input replaced by
  % each of its variants (sweep_variants); the table's own malformed calls.
  % Every malformed argument list is called with one output and with all
  % outputs. WELL_FORMED marks the calls that must return: the forms with at
  % most outputs outputs.
  state = warning ('off', 'all');
  restore = onCleanup (@() warning (state));
  calls = cell (0, 3);
  well_formed = false (0, 1);
  malformed = cell (0, 2);
  for f = 1:numel (t.forms)
    args = t.forms{f};
    form = sprintf ('form %d', f);
    for nout = 0:t.outputs+1
      calls(end+1,:) = {sprintf('%s, %d outputs', form, nout), args, nout};
      well_formed(end+1,1) = nout <= t.outputs;
    end
    for m = 0:numel (args)-1
      if (! any (cellfun (@(g) isequal (g, args(1:m)), t.forms)))
        malformed(end+1,:) = {sprintf('%s, first %d inputs only', form, m), args(1:m)};
      end
    end
    malformed(end+1,:) = {sprintf('%s, one input more', form), [args {1}]};
    malformed(end+1,:) = {sprintf('%s, last input twice', form), [args args(end)]};
    malformed(end+1,:) = {sprintf('%s, three inputs more', form), [args {[], 'x', {}}]};
    for i = 1:numel (args)
      variants = sweep_variants (args{i});
      for k = 1:rows (variants)
        bad = args;
        bad{i} = variants{k,2};
        malformed(end+1,:) = {sprintf('%s, %s <- %s', form, t.inputs{i}, variants{k,1}), bad};
      end
    end
  end
  if (isfield (t, 'extra'))
    malformed = [malformed; t.extra];
  end
  for k = 1:rows (malformed)
    for nout = unique ([1 t.outputs])
      calls(end+1,:) = {sprintf('%s, %d outputs', malformed{k,1}, nout), malformed{k,2}, nout};
      well_formed(end+1,1) = false;
    end
  end
end
