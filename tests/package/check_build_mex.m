function check_build_mex (outdir, reference, help_dir)
  % check_build_mex (OUTDIR, REFERENCE, HELP_DIR): build_mex compiles into the
  % empty folder OUTDIR every module of REFERENCE, each working with its help
  % and giving the same results as REFERENCE's (check_module_folder).
  fresh_folder (outdir);
  build_mex (outdir);
  check_module_folder (outdir, help_dir, reference);
end
