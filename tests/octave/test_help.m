% help <module>: every module has a help file of its name, with the calling
% form, inputs, outputs, errors and an example, installed beside the module.

%!function root = source_root ()
%!  root = fileparts (fileparts (fileparts (fileparts (which ("run_octave_test")))));
%!endfunction

%!test
%! % one help file for each module of mex_modules.txt, no other, with every section
%! root = source_root ();
%! rows = regexp (fileread (fullfile (root, 'mex_modules.txt')), '^(\w+)\s*\|', 'tokens', 'lineanchors');
%! names = sort (cellfun (@(t) t{1}, rows, 'UniformOutput', false));
%! files = dir (fullfile (root, 'help', '*.m'));
%! assert (regexprep ({files.name}, '\.m$', ''), names);
%! for k = 1:numel (names)
%!   text = get_help_text_from_file (fullfile (root, 'help', [names{k} '.m']));
%!   assert (! isempty (regexp (text, ['^ ' names{k} '  \S'], 'once')), 'first line of %s', names{k});
%!   assert (! isempty (strfind (text, [names{k} '('])), 'calling form of %s', names{k});
%!   for section = {'Inputs', 'Outputs', 'Errors', 'Example:'}
%!     assert (! isempty (regexp (text, ['^   ' section{1}], 'once', 'lineanchors')), ...
%!             'section %s of %s', section{1}, names{k});
%!   end
%! end

%!test
%! % in the build's module folder: help shows the text, the module is what runs,
%! % the example works
%! check_module_folder (fileparts (which ('mex_optimal_assignment')), fullfile (source_root (), 'help'));
