function check_install (cmake, build_dir, prefix, install_dir, reference, help_dir)
  % check_install (CMAKE, BUILD_DIR, PREFIX, INSTALL_DIR, REFERENCE, HELP_DIR):
  % runs cmake --install BUILD_DIR --prefix PREFIX into an empty PREFIX and
  % checks that PREFIX/INSTALL_DIR holds every module of REFERENCE, each
  % working with its help after addpath (check_module_folder), and the
  % solvers and the matching functions beside them
  % (check_solvers_folder, check_matching_folder).
  fresh_folder (prefix);
  [status, output] = system (sprintf ('"%s" --install "%s" --prefix "%s"', cmake, build_dir, prefix));
  if (status != 0)
    error ('check_install: cmake --install failed:\n%s', output);
  end
  check_module_folder (fullfile (prefix, install_dir), help_dir, reference);
  check_solvers_folder (fullfile (prefix, install_dir));
  check_matching_folder (fullfile (prefix, install_dir), fullfile (fileparts (help_dir), 'README.md'));
end
