function check_class_table (table)
  % Runs every operation of TABLE on the sample of every class (class_samples).
  % A row is {label, f, accepted, expected, condition, file, overrides}:
  %   f(A)        the operation on the sample A;
  %   accepted    the class names whose sample f reads: f(A) must equal expected(A);
  %   condition, file   the failure every other class raises ([] condition:
  %               the location failure);
  %   overrides   rows {class name, condition, file} of classes that fail
  %               otherwise, checked before the two rules above.
  samples = class_samples ();
  for r = 1:rows (table)
    [label, f, accepted, expected, condition, file, overrides] = table{r,:};
    for s = 1:rows (samples)
      [name, A] = samples{s,:};
      where = sprintf ('%s on %s', label, name);
      k = find (strcmp (overrides(:,1), name));
      if (! isempty (k))
        assert_mex_error (@() f (A), overrides{k,2}, overrides{k,3}, where);
      elseif (any (strcmp (accepted, name)))
        assert_same (f (A), expected (A), where);
      else
        assert_mex_error (@() f (A), condition, file, where);
      end
    end
  end
end
