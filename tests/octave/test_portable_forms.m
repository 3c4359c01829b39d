% The shipped .m files (the help texts, solvers and matching functions that
% cmake --install and the package ship, and build_mex.m) and the examples a
% user runs from a checkout use only forms that both Octave and MATLAB read; the scanner octave_only_forms
% (tests/octave/tools) finds the Octave-only ones.

%!test
%! % {source line, the forms found}: each Octave-only form is found, in code
%! % only, and the portable lines around it are not
%! cases = {
%!   'if (a != b)',                       {'line 1: !='}
%!   'if (! isempty (x))',                {'line 1: ! (not)'}
%!   'k++;',                              {'line 1: ++ or --'}
%!   'n += 2;',                           {'line 1: an assignment operator such as +='}
%!   'y = x ** 2;',                       {'line 1: ** (power)'}
%!   'printf (''%d\n'', 3);',             {'line 1: printf'}
%!   'n = rows (A);',                     {'line 1: an Octave-only function'}
%!   'endif',                             {'line 1: an Octave-only keyword'}
%!   'v = f (x)(2);',                     {'line 1: chained indexing f(x)(k)'}
%!   'v = x''(1);',                       {'line 1: indexing a transpose'}
%!   'x = 1;  # note',                    {'line 1: # comment'}
%!   's = "text";',                       {'line 1: a double-quoted string'}
%!   'x = 1;  % a != b, rows (A), k++',   {}
%!   's = ''a != b # printf'';',          {}
%!   's = ''it''''s'';  t = x'' * y.'';',  {}
%!   'fprintf (''%d\n'', sprintf (''x''));', {}
%!   'if (a ~= b && ~c), y = x.^2; end',  {}
%!   'rows = 3;',                         {}   % a variable of that name
%! };
%! for k = 1:rows (cases)
%!   found = octave_only_forms (cases{k,1});
%!   assert (isequal (found, cases{k,2}), '%s: found %s', cases{k,1}, strjoin (found, ', '));
%! end
%! assert (octave_only_forms (sprintf ('x = 1;\nif (x != 2)\nend')), {'line 2: !='});

%!test
%! root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%! folders = {'help', 'solvers', 'solvers/private', 'matching', 'matching/private', ...
%!            'examples', 'examples/matching', 'examples/matching/private'};
%! files = {fullfile(root, 'build_mex.m')};
%! for f = folders
%!   listing = dir (fullfile (root, f{1}, '*.m'));
%!   assert (! isempty (listing), f{1});
%!   files = [files, strcat([fullfile(root, f{1}) filesep], {listing.name})];
%! end
%! problems = {};
%! for f = files
%!   found = octave_only_forms (fileread (f{1}));
%!   if (! isempty (found))
%!     problems{end+1} = sprintf ('%s: %s', strrep (f{1}, [root filesep], ''), strjoin (found, ', '));
%!   end
%! end
%! assert (isempty (problems), strjoin (problems, '\n'));
