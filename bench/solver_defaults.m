function solver_defaults (sets)
  % solver_defaults (SETS)
  % Each solver's iteration cap and tolerance against what its matchings
  % need, on the problems of the experiment and of the House benchmark
  % (study_problems): per set, solver and variant of the options (the
  % solver's defaults first), the mean and the largest iteration count,
  % the runs that stopped at the cap, the problems whose matching differs
  % from the defaults' one, the mean accuracy (the share of graph 1's
  % nodes with a partner matched to it) and the mean score x'*W*x of the
  % matching over the defaults' one. Default SETS: {'experiment',
  % 'house'}; about two minutes. Run from the repository root after a
  % build:
  %   octave-cli --no-history --eval "addpath('bench'); solver_defaults"
  root = fileparts (fileparts (mfilename ('fullpath')));
  addpath (fullfile (root, 'build', 'mex'), fullfile (root, 'solvers'));
  if (nargin < 1)
    sets = {'experiment', 'house'};
  end
  % {solver, options of each variant}; [] the defaults
  variants = {
    @match_spectral,             {[], struct('maxIter', 50), struct('maxIter', 100), struct('maxIter', 200), ...
                                  struct('tol', 1e-6), struct('tol', 1e-5), struct('tol', 1e-4)}
    @match_ipfp,                 {[], struct('maxIter', 10), struct('maxIter', 20), struct('tol', 1e-6)}
    @match_rrwm,                 {[], struct('maxIter', 50), struct('maxIter', 100), struct('tol', 1e-6), ...
                                  struct('tol', 1e-5), struct('tol', 1e-4)}
    @match_graduated_assignment, {[], struct('innerIter', 2), struct('innerIter', 8), struct('innerTol', 1e-2), ...
                                  struct('innerTol', 1e-4)}};
  printf ('%-10s %-26s %-22s %8s %6s %6s %8s %8s %8s\n', 'problems', 'solver', 'options', 'iter', 'max', ...
          'capped', 'differ', 'accuracy', 'score');
  for set = sets
    problems = study_problems (set{1}, root);
    for s = 1:rows (variants)
      solve = variants{s,1};
      options = variants{s,2};
      reference = {};
      reference_score = zeros (1, numel (problems));
      for v = 1:numel (options)
        o = options{v};
        cap = cap_of (func2str (solve), o);
        iterations = zeros (1, numel (problems));
        accuracy = iterations;
        score = iterations;
        differ = 0;
        for k = 1:numel (problems)
          p = problems(k);
          [X, ~, iterations(k)] = solve (p.W, p.I12, p.n1, p.n2, o);
          matched = p.I12(X == 1, :);
          partner = zeros (p.n1, 1);
          partner(matched(:,1)) = matched(:,2);
          accuracy(k) = mean (partner(p.truth > 0) == p.truth(p.truth > 0));
          score(k) = X' * mex_symmetric_lower_product (X, p.W);
          if (v == 1)
            reference{k} = X;
            reference_score(k) = score(k);
          else
            differ += ! isequal (X, reference{k});
          end
        end
        printf ('%-10s %-26s %-22s %8.1f %6d %6d %8d %8.4f %8.5f\n', set{1}, func2str (solve), describe (o), ...
                mean (iterations), max (iterations), sum (iterations >= cap), differ, mean (accuracy), ...
                mean (score) / mean (reference_score));
        fflush (stdout);
      end
    end
  end
end

function cap = cap_of (solver, o)
  % the largest iteration count of the solver under the options o
  defaults = mex_matching_solver (regexprep (solver, '^match_', ''));
  if (isstruct (o))
    for key = fieldnames (o)'
      defaults.(key{1}) = o.(key{1});
    end
  end
  if (isfield (defaults, 'maxIter'))
    cap = defaults.maxIter;
  else
    betas = 1 + floor (log (defaults.betaMax / defaults.betaStart) / log (defaults.betaRate));
    cap = betas * defaults.innerIter;
  end
end

function text = describe (o)
  if (isempty (o))
    text = 'defaults';
    return;
  end
  keys = fieldnames (o);
  parts = cellfun (@(k) sprintf ('%s %g', k, o.(k)), keys, 'UniformOutput', false);
  text = strjoin (parts', ', ');
end
