function check_matching_folder (folder, readme)
  % check_matching_folder (FOLDER, README): the matching functions shipped
  % in FOLDER, beside the modules and the solvers, resolve there and match a
  % point set with its shuffled copy, before and after ICM, through a solver
  % and the relaxation; the example of the README file runs as printed;
  % run_batch runs them there over two workers as in this process, its
  % progress bar (a private function of the folder) drawn.
  saved_path = path ();
  restore = onCleanup (@() path (saved_path));
  addpath (folder, '-begin');
  names = {'graph_from_points', 'graph_from_adjacency', 'matching_problem', 'match_graphs', ...
           'matching_accuracy', 'matching_score', 'one_to_one_operator', 'plot_matching', ...
           'run_batch', 'merge_batch', 'load_cmu_house'};
  for k = 1:numel (names)
    where = which (names{k});
    if (! strncmp (where, folder, numel (folder)))
      error ('check_matching_folder: %s is %s, not from %s', names{k}, where, folder);
    end
  end
  rand ('state', 4);
  P1 = rand (15, 2);
  perm = randperm (15);
  truth(perm) = 1:15;
  problem = matching_problem (graph_from_points (P1, 'delaunay'), ...
                              graph_from_points (P1(perm,:), 'delaunay'), 'sigma', 0.1);
  for method = {'RRWM', 'eig'}
    result = match_graphs (problem, method{1}, 'refine', true);
    if (matching_accuracy (result, truth) != 1 || matching_accuracy (result.initial_assignment, truth) != 1)
      error ('check_matching_folder: %s does not recover the permutation', method{1});
    end
  end
  [~, scratch] = run_readme_example (readme);
  confirm_recursive_rmdir (false, 'local');
  rmdir (scratch, 's');
  solve = @(seed) getfield (match_graphs (matching_problem (graph_from_points (rand (12, 2), 'delaunay'), ...
                                                            graph_from_points (rand (12, 2), 'delaunay')), ...
                                          'IPFP'), 'assignment');
  batch = run_batch (solve, {1, 2, 3}, 'workers', 2);
  if (! isequal (batch, run_batch (solve, {1, 2, 3}, 'workers', 0, 'progress', false)))
    error ('check_matching_folder: run_batch gives other results over workers than in this process');
  end
end
