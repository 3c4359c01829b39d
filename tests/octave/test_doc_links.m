% The links of README.md and docs/*.md: every relative file exists and every
% #anchor names a heading of its target.

%!function check (files, expected)
%!  errors = doc_link_errors (files);
%!  report = strjoin (errors, "\n");
%!  if (numel (errors) != numel (expected))
%!    error ('%d bad links, expected %d:\n%s', numel (errors), numel (expected), report);
%!  end
%!  for k = 1:numel (expected)
%!    if (all (cellfun (@isempty, strfind (errors, expected{k}))))
%!      error ('no error for %s in:\n%s', expected{k}, report);
%!    end
%!  end
%!endfunction

%!test
%! % a fixture of two files: which links are bad, and the anchor rule
%! folder = tempname ();
%! mkdir (fullfile (folder, 'docs'));
%! unwind_protect
%!   fid = fopen (fullfile (folder, 'docs', 'b.md'), 'w');
%!   fprintf (fid, '# B\n\n## Build and output slots\n\n### `build_mex.m`: the mex command (MATLAB)\n\n```\n## Not a heading\n```\n');
%!   fclose (fid);
%!   fid = fopen (fullfile (folder, 'a.md'), 'w');
%!   fprintf (fid, '# A\n\n## Quick start\n\n');
%!   fprintf (fid, '[ok](docs/b.md) [ok](docs/b.md#build-and-output-slots) [ok](#quick-start)\n');
%!   fprintf (fid, '[ok](docs/b.md#build_mexm-the-mex-command-matlab) ![ok](docs) [web](https://x.org/#y)\n');
%!   fprintf (fid, '[bad](docs/c.md) [bad](docs/b.md#build-and-output) [bad](#quick-start-)\n');
%!   fprintf (fid, '[bad](docs/b.md#not-a-heading) `[code](missing.md)`\n\n```\n[code](missing.md)\n```\n');
%!   fclose (fid);
%!   check ({fullfile(folder, 'a.md')}, {'docs/c.md (no such file)', 'docs/b.md#build-and-output (', ...
%!                                   '#quick-start- (', 'docs/b.md#not-a-heading ('});
%! unwind_protect_cleanup
%!   confirm_recursive_rmdir (false, 'local');
%!   rmdir (folder, 's');
%! end_unwind_protect

%!test
%! root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%! docs = dir (fullfile (root, 'docs', '*.md'));
%! files = [{fullfile(root, 'README.md')}, strcat([fullfile(root, 'docs') filesep], {docs.name})];
%! assert (numel (files) > 1);
%! check (files, {});
