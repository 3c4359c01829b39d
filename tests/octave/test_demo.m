% The graph-matching demo (matching_demo) and the accuracy experiment
% (matching_experiment) of examples/, end to end on small problems.

%!function folder = examples_folder ()
%!  root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%!  folder = fullfile (root, 'examples', 'matching');
%!endfunction

%!function r = easy_demo (varargin)
%!  % no noise, no outliers, a scale and a shift: the edge features (lengths
%!  % over the mean edge length, directions) of both graphs are the same
%!  addpath (examples_folder ());
%!  r = matching_demo ('inliers', 20, 'outliers', 0, 'noise', 0, 'rotation', 0, 'scale', 1.5, ...
%!                     'picture', '', 'quiet', true, varargin{:});
%!endfunction

%!test
%! % every relaxation matches every point of the easy problem, before and
%! % after ICM, through either operator
%! for seed = 1:2
%!   for constraints = {'none', 'one', 'both'}
%!     for normalization = {'none', 'D1', 'D2', 'D1D2', 'iterative'}
%!       for operator = {'constrained', 'projected'}
%!         if (strcmp (constraints{1}, 'none') && strcmp (operator{1}, 'projected'))
%!           continue;
%!         end
%!         r = easy_demo ('seed', seed, 'constraints', constraints{1}, ...
%!                        'normalization', normalization{1}, 'operator', operator{1});
%!         label = sprintf ('seed %d, %s, %s, %s', seed, constraints{1}, normalization{1}, operator{1});
%!         assert (r.accuracy_relaxed, 1, label);
%!         assert (r.accuracy, 1, label);
%!         assert (r.assignment, r.truth, label);
%!       end
%!     end
%!   end
%! end

%!test
%! % on a hard problem (noise, outliers, rotation) mex_constrained_product
%! % and mex_projected_product apply the same projector, so they give the
%! % same relaxation and the same matching; ICM's gains add up to the change
%! % of the score x'*S*x from the assignment to the refined matching
%! addpath (examples_folder ());
%! hard = {'inliers', 25, 'outliers', 8, 'noise', 0.03, 'seed', 3, 'picture', '', 'quiet', true};
%! for sides = {'one', 'both'}
%!   a = matching_demo (hard{:}, 'constraints', sides{1}, 'operator', 'constrained');
%!   b = matching_demo (hard{:}, 'constraints', sides{1}, 'operator', 'projected');
%!   assert (b.matching.soft, a.matching.soft, 1e-6);
%!   assert (b.relaxed_assignment, a.relaxed_assignment);
%!   assert (b.assignment, a.assignment);
%!   assert (a.accuracy_relaxed < 1);  % really a hard problem
%!   gains = a.matching.icm_gains;
%!   assert (numel (gains) > 1 && all (gains(1:end-1) > 0) && gains(end) == 0);
%!   score = @(m) matching_score (a.problem, m);
%!   assert (score (a.assignment) - score (a.relaxed_assignment), sum (gains), 1e-9 * sum (gains));
%! end

%!test
%! % the default run prints every stage with its time and the accuracy, and
%! % writes the picture: point sets above, the two matrices below
%! addpath (examples_folder ());
%! file = [tempname() '.png'];
%! unwind_protect
%!   out = evalc ('r = matching_demo (''picture'', file);');
%!   for stage = 1:6
%!     assert (! isempty (regexp (out, sprintf ('\\[%d\\] [^\\n]* \\d+\\.\\d{3} s', stage), 'once')), ...
%!             'stage %d', stage);
%!   end
%!   assert (! isempty (strfind (out, sprintf ('%d of 60 inliers matched correctly', ...
%!                                             round (60 * r.accuracy_relaxed)))));
%!   assert (r.accuracy > 0.8);
%!   img = imread (file);
%!   assert (isa (img, 'uint8') && isequal (size (img), [1060 1000 3]));
%!   assert (numel (unique (reshape (img, [], 3), 'rows')) > 30);  % not blank
%! unwind_protect_cleanup
%!   unlink (file);
%! end_unwind_protect

%!error <unknown option 'inlier'> addpath (examples_folder ()); matching_demo ('inlier', 5)
%!error <'constraints' is one of none, one, both> addpath (examples_folder ()); matching_demo ('constraints', 'two')

%!test
%! % the experiment at a tiny size writes its plots and the CSV; with no
%! % noise and no outliers every variant, the solvers included, matches
%! % everything
%! addpath (examples_folder ());
%! folder = tempname ();
%! unwind_protect
%!   r = matching_experiment ('trials', 2, 'inliers', 10, 'noise', [0 0.03], 'outliers', [0 3], ...
%!                            'outlier_noise', 0, 'output', folder, 'quiet', true);
%!   files = {'accuracy_noise.png', 'accuracy_outliers.png', 'objective_noise.png', ...
%!            'objective_outliers.png', 'time.png', 'accuracy.csv'};
%!   for f = files
%!     info = dir (fullfile (folder, f{1}));
%!     assert (numel (info) == 1 && info.bytes > 0, f{1});
%!   end
%!   assert ({r.name}, {'noise', 'outliers'});
%!   solvers = {matching_solvers().name};
%!   assert (r(1).variants(9:12), solvers);
%!   for e = 1:2
%!     assert (size (r(e).accuracy), [2 12 2 2]);
%!     assert (size (r(e).score), [2 12 2 2]);
%!     assert (all (r(e).accuracy(1,:,:,:)(:) == 1), r(e).name);
%!     % the true matching, found by all, has the true matching's score
%!     assert (r(e).score(1,:,:,:)(:), repmat (r(e).truth_score(1,:), 24, 1)(:), 1e-12 * max (r(e).truth_score(1,:)));
%!     % ICM's time comes on top of the variant's
%!     assert (all (r(e).time(:) > 0) && all ((r(e).time(:,:,2,:) >= r(e).time(:,:,1,:))(:)));
%!   end
%!   % the scores are x'*S*x of the matchings under the affinity before any
%!   % normalization: the first noisy problem again, through the demo, for
%!   % the plain and the D1-normalized eigenvector, before and after ICM
%!   demo = @(normalization) matching_demo ('seed', 1001, 'inliers', 10, 'outliers', 0, 'noise', 0.03, ...
%!                                          'normalization', normalization, 'constraints', 'none', ...
%!                                          'picture', '', 'quiet', true);
%!   plain = demo ('none');
%!   score = @(m) matching_score (plain.problem, m);
%!   assert (r(1).truth_score(2,1), score (plain.truth), 1e-10);
%!   modes = {'none', 'D1'};  % the normalizations of variants 1 and 2
%!   for v = 1:2
%!     d = demo (modes{v});
%!     assert (squeeze (r(1).score(2,v,:,1)).', [score(d.relaxed_assignment) score(d.assignment)], 1e-10);
%!     assert (squeeze (r(1).accuracy(2,v,:,1)).', [d.accuracy_relaxed d.accuracy]);
%!   end
%!   % the CSV holds the means and deviations of the trials, row by row
%!   fid = fopen (fullfile (folder, 'accuracy.csv'));
%!   header = fgetl (fid);
%!   c = textscan (fid, '%s %f %f %q %s %f %f %f %f %f %f %f %f', 'delimiter', ',');
%!   fclose (fid);
%!   assert (header, ['experiment,noise,outliers,variant,refinement,accuracy_mean,accuracy_std,trials,' ...
%!                    'score_mean,score_std,score_over_truth_mean,time_mean,score_over_truth_std']);
%!   assert (numel (c{1}), 2 * 2 * 12 * 2);
%!   assert (c{4}(1:2:24), r(1).variants(:));
%!   by_row = @(m) reshape (permute (mean (m, 4), [3 2 1]), [], 1);  % refinement, variant, level
%!   noise = 1:48;  % the rows of the noise experiment
%!   ratio = r(1).score ./ reshape (r(1).truth_score, 2, 1, 1, 2);
%!   assert (c{6}(noise), by_row (r(1).accuracy), 5e-5);
%!   assert (all (c{8} == 2));
%!   assert (c{9}(noise), by_row (r(1).score), 1e-5 * max (c{9}));
%!   assert (c{11}(noise), by_row (ratio), 5e-5);
%!   assert (c{12}(noise), by_row (r(1).time), 5e-7);
%!   assert (c{13}(noise), reshape (permute (std (ratio, 0, 4), [3 2 1]), [], 1), 5e-5);
%!   % every solver is in the CSV, matching everything without noise
%!   for s = solvers
%!     found = strcmp (c{4}, s{1}) & c{2} == 0 & c{3} == 0;
%!     assert (sum (found), 4, s{1});  % both experiments, both refinements
%!     assert (c{6}(found), ones (4, 1), s{1});
%!     assert (c{11}(found), ones (4, 1), s{1});
%!   end
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, 'local');
%!   if (exist (folder, 'dir'))
%!     rmdir (folder, 's');
%!   end
%! end_unwind_protect
