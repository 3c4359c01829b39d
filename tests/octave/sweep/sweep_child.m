function sweep_child (module, mex_dir, first, last, progress_file)
  % Runs calls FIRST to LAST of the sweep of MODULE (sweep_calls builds the
  % same list as in run_sweep: the tables are deterministic), each inside
  % try/catch, and logs "start k" before and "end k returned|error" after
  % each one, flushed, so that a crash or hang leaves the call's number last
  % in PROGRESS_FILE. "done" ends a batch that ran through.
  calls = sweep_calls (feval (['sweep_' module]));
  addpath (mex_dir);
  fid = fopen (progress_file, 'a');
  for k = first:last
    [~, args, nout] = calls{k,:};
    fprintf (fid, 'start %d\n', k);
    fflush (fid);
    outcome = 'error';
    if (sweep_call (module, args, nout))
      outcome = 'returned';
    end
    fprintf (fid, 'end %d %s\n', k, outcome);
    fflush (fid);
  end
  fprintf (fid, 'done\n');
  fclose (fid);
end
