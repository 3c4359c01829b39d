function check_solvers_folder (folder)
  % check_solvers_folder (FOLDER): the solvers shipped in FOLDER, beside the
  % modules, resolve there and match a graph with its permuted copy.
  saved_path = path ();
  restore = onCleanup (@() path (saved_path));
  addpath (folder, '-begin');
  solvers = matching_solvers ();
  [W, I12, n1, n2, truth] = permuted_graph_problem (12, 4, 0, 0, 3);
  for s = solvers
    where = which (func2str (s.solve));
    if (! strncmp (where, folder, numel (folder)))
      error ('check_solvers_folder: %s runs %s, not from %s', s.name, where, folder);
    end
    X = s.solve (W, I12, n1, n2, s.options);
    if (! isequal (logical (X(:)), truth(:)))
      error ('check_solvers_folder: %s does not recover the permutation', s.name);
    end
  end
end
