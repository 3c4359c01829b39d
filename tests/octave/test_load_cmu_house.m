% load_cmu_house: the shared copy of the House labels where it is present,
% and every check of the reader on label folders written here.

%!function root = repository_root ()
%!  root = fileparts (fileparts (fileparts (fileparts (which ('run_octave_test')))));
%!endfunction

%!function folder = label_copy (frames)
%!  % a folder of FRAMES label files (default 111), frame f holding the
%!  % points (p + f, 2 p) for p = 1..30
%!  if (nargin < 1)
%!    frames = 111;
%!  end
%!  folder = tempname ();
%!  mkdir (folder);
%!  for f = 1:frames
%!    write_label (folder, f, sprintf ('%d %d\n', [(1:30) + f; 2 * (1:30)]));
%!  end
%!endfunction

%!function write_label (folder, f, text)
%!  fid = fopen (fullfile (folder, sprintf ('house%d', f)), 'w');
%!  fputs (fid, text);
%!  fclose (fid);
%!endfunction

%!test
%! % the shared copy: 111 frames of 30 landmarks inside the 576 x 384 images,
%! % read from the label folder and from the folder above it alike
%! folder = fullfile (repository_root (), '..', 'shared', 'data', 'cmu_house', 'label');
%! if (! exist (folder, 'dir'))
%!   printf ('skipped: no copy of the CMU House labels at %s\n', folder);
%!   return;
%! end
%! P = load_cmu_house (folder);
%! assert (size (P), [30 2 111]);
%! assert (P(1,:,1), [208.66129 341.14516]);
%! assert (all (P(:,1,:)(:) > 0 & P(:,1,:)(:) < 576 & P(:,2,:)(:) > 0 & P(:,2,:)(:) < 384));
%! assert (load_cmu_house (fileparts (folder)), P);

%!test
%! % spaces, tabs, Windows line ends and blank lines at the end are read;
%! % the frames come in numeric order (house10 after house9)
%! folder = label_copy ();
%! write_label (folder, 10, [sprintf('\t%d   %d\r\n', [(1:30) + 10; 2 * (1:30)]), sprintf('\r\n\n  \n')]);
%! P = load_cmu_house (folder);
%! assert (size (P), [30 2 111]);
%! assert (P(:,:,10), [(1:30).' + 10, 2 * (1:30).']);
%! assert (P(:,:,111), [(1:30).' + 111, 2 * (1:30).']);
%! confirm_recursive_rmdir (false, 'local');
%! rmdir (folder, 's');

%!test
%! % {case, frame written, its text, message after the file name}: each is
%! % the first bad file of an otherwise good folder (house90 is bad too)
%! good = sprintf ('%d %d\n', [1:30; 1:30]);
%! lines = @(k) sprintf ('%d %d\n', [1:k; 1:k]);
%! cases = {
%!   'missing file',  17, [],   'is missing (111 files house1 ... house111 expected)'
%!   'short file',    17, lines(29), 'holds 29 lines, expected 30 lines of "x y"'
%!   'long file',     17, lines(31), 'holds 31 lines, expected 30 lines of "x y"'
%!   'empty file',    17, '',   'holds 0 lines, expected 30 lines of "x y"'
%!   'one value',     17, strrep(good, '5 5', '5'),   'line 5 is ''5'', expected two finite numbers "x y"'
%!   'three values',  17, strrep(good, '5 5', '5 5 5'), 'line 5 is ''5 5 5'', expected two finite numbers "x y"'
%!   'text',          17, strrep(good, '5 5', '5 y'), 'line 5 is ''5 y'', expected two finite numbers "x y"'
%!   'NaN',           17, strrep(good, '5 5', 'NaN 5'), 'line 5 is ''NaN 5'', expected two finite numbers "x y"'
%!   'blank inside',  17, strrep(good, sprintf('5 5\n'), sprintf('\n')), 'line 5 is '''', expected two finite numbers "x y"'
%!   'last frame',   111, [],   'is missing (111 files house1 ... house111 expected)'
%! };
%! confirm_recursive_rmdir (false, 'local');
%! for k = 1:rows (cases)
%!   [name, f, text, what] = cases{k,:};
%!   folder = label_copy ();
%!   file = fullfile (folder, sprintf ('house%d', f));
%!   if (isempty (text) && ! ischar (text))
%!     delete (file);
%!   else
%!     write_label (folder, f, text);
%!   end
%!   if (f < 90)
%!     write_label (folder, 90, '');
%!   end
%!   assert_id_error (@() load_cmu_house (folder), 'graph_matching:matching:badData', ...
%!                    ['load_cmu_house: ' file ' ' what], name);
%!   rmdir (folder, 's');
%! end

%!test
%! % the argument: not text, or no such folder
%! missing = fullfile (tempdir (), 'no_such_house_folder');
%! assert_id_error (@() load_cmu_house (5), 'graph_matching:matching:badInput', ...
%!                  'load_cmu_house: folder must be the name of the folder of the label files, got the double 5');
%! assert_id_error (@() load_cmu_house (['ab'; 'cd']), 'graph_matching:matching:badInput', ...
%!                  'load_cmu_house: folder must be the name of the folder of the label files, got a 2 x 2 char array');
%! assert_id_error (@() load_cmu_house (missing), 'graph_matching:matching:badData', ...
%!                  ['load_cmu_house: ' missing ' is no folder (the label folder of house.tar.gz, see the README)']);
