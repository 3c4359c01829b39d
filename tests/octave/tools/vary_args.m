function args = vary_args (args, change)
  % ARGS with one change of a rejection table's row: {'drop', k} removes
  % argument k, {k1, v1, k2, v2, ...} replaces argument k1 by v1, and so on.
  if (strcmp (change{1}, 'drop'))
    args(change{2}) = [];
  else
    for c = 1:2:numel (change)
      args{change{c}} = change{c+1};
    end
  end
end
