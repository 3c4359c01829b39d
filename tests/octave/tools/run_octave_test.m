function status = run_octave_test (file, mex_dir, test_mex_dir)
  % Runs the %!test blocks of FILE with the built modules on the path.
  % Returns 0 only when every block passed and there was at least one.
  addpath (mex_dir);
  addpath (test_mex_dir);
  addpath (fileparts (mfilename ('fullpath')));
  [n_pass, n_total] = test (file, 'normal', stdout);
  printf ('%s: %d of %d passed\n', file, n_pass, n_total);
  status = double (n_total == 0 || n_pass != n_total);
end
