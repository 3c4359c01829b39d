function solver_agreement (sets)
  % solver_agreement (SETS)
  % The solvers (their loops in mex_matching_solver) against their Octave
  % loops (reference/match_*_literal.m) at default options on the problems
  % of the experiment and of the House benchmark (study_problems), one line
  % per set and solver: the problems, those whose matchings differ, those
  % whose iteration counts differ by one and by more, and the largest
  % relative differences of the objectives (over the common iterations,
  % against the largest objective of the run) and of x (against its
  % largest entry). The Octave loops' dot products are BLAS sums, the
  % module's sums of a fixed order, so objectives and the x of spectral
  % matching and of the fixed point method agree up to rounding, and a
  % stopping test within rounding of its threshold may end one iteration
  % earlier or later; the x of RRWM and GA is the same bit for bit while
  % the iterations are. Default SETS: {'experiment', 'house'}; about five
  % minutes, nearly all in the Octave loops. Run from the repository root
  % after a build:
  %   octave-cli --no-history --eval "addpath('bench'); solver_agreement"
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'solvers'), fullfile (root, 'reference'));
  if (nargin < 1)
    sets = {'experiment', 'house'};
  end
  solvers = matching_solvers ();
  methods = {'spectral', 'ipfp', 'rrwm', 'graduated_assignment'};
  printf ('%-10s %-5s %8s %9s %11s %11s %12s %12s\n', 'problems', 'solver', 'count', 'matching', ...
          'iter +-1', 'iter more', 'objective', 'x');
  for set = sets
    problems = study_problems (set{1}, root);
    for s = 1:numel (solvers)
      literal = str2func (['match_' methods{s} '_literal']);
      counts = zeros (1, 3);
      largest = [0 0];
      for p = problems
        [X, x, it, objective] = solvers(s).solve (p.W, p.I12, p.n1, p.n2);
        [X0, x0, it0, objective0] = literal (p.W, p.I12, p.n1, p.n2);
        counts(1) += ! isequal (X, X0);
        counts(2) += abs (it - it0) == 1;
        counts(3) += abs (it - it0) > 1;
        common = 1:min (it, it0);
        if (! isempty (common))
          largest(1) = max (largest(1), max (abs (objective(common) - objective0(common))) ...
                            / max (abs (objective0)));
        end
        if (it == it0 && ! isempty (x0))
          largest(2) = max (largest(2), max (abs (x - x0)) / max (max (abs (x0)), realmin));
        end
      end
      printf ('%-10s %-5s %8d %9d %11d %11d %12.2e %12.2e\n', set{1}, solvers(s).name, numel (problems), ...
              counts, largest);
      fflush (stdout);
    end
  end
end
