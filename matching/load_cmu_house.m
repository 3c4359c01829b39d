function P = load_cmu_house (folder)
  % load_cmu_house  The landmarks of the CMU House sequence, from its label files.
  %   P = load_cmu_house(folder)
  %
  %   Reads the label files house1 ... house111 of the CMU House sequence
  %   (111 frames of a toy house turning in front of the camera, 30
  %   hand-labelled landmarks a frame) in the form they are distributed
  %   with Caetano et al.'s learning-graph-matching data (house.tar.gz,
  %   folder label/): one file per frame, 30 lines of "x y", the pixel
  %   coordinates of the landmarks (x to the right, y downwards). Line p of
  %   every file is the same physical point, so landmark p of frame f
  %   matches landmark p of frame g. The data are not part of the toolbox;
  %   the README says where to get them.
  %
  %   Input:
  %     folder  the folder holding house1 ... house111, or a folder with a
  %             subfolder label/ holding them (the unpacked archive)
  %
  %   Output:
  %     P       30 x 2 x 111 double: P(p, :, f) the x and y of landmark p
  %             in frame f
  %
  %   Errors: graph_matching:matching:badInput for a folder that is not
  %   text; graph_matching:matching:badData for no such folder and for the
  %   first file of house1 ... house111 that is missing, that cannot be
  %   read, that does not hold 30 lines, or whose line does not hold two
  %   finite numbers (the message names the file and the line).
  %   Blank lines at the end of a file and Windows line ends are accepted.
  %
  %   Example (from the repository root, where the tests find their copy):
  %     P = load_cmu_house('../shared/data/cmu_house/label');
  %     size(P)                          % 30 2 111
  %     plot(P(:,1,1), -P(:,2,1), 'o');  % frame 1, y upwards
  frames = 111;
  landmarks = 30;
  if (isstring (folder) && isscalar (folder))
    folder = char (folder);
  end
  if (~(ischar (folder) && size (folder, 1) == 1))
    bad_input ('load_cmu_house', 'folder must be the name of the folder of the label files, got %s', ...
               describe (folder));
  end
  if (~exist (folder, 'dir'))
    bad_file (folder, 'is no folder (the label folder of house.tar.gz, see the README)');
  end
  if (~exist (fullfile (folder, 'house1'), 'file') && exist (fullfile (folder, 'label', 'house1'), 'file'))
    folder = fullfile (folder, 'label');
  end
  P = zeros (landmarks, 2, frames);
  for f = 1:frames
    P(:,:,f) = read_label_file (fullfile (folder, sprintf ('house%d', f)), landmarks);
  end
end

function X = read_label_file (file, landmarks)
  % The LANDMARKS x 2 coordinates of one label file, or an error naming
  % the file and what is wrong with it.
  if (~exist (file, 'file'))
    bad_file (file, 'is missing (111 files house1 ... house111 expected)');
  end
  fid = fopen (file, 'r');
  if (fid < 0)
    bad_file (file, 'cannot be read');
  end
  text = fread (fid, Inf, '*char').';
  fclose (fid);
  lines = strsplit (strrep (text, char (13), ''), char (10), 'CollapseDelimiters', false);
  last = numel (lines);
  while (last > 0 && isempty (strtrim (lines{last})))
    last = last - 1;
  end
  if (last ~= landmarks)
    bad_file (file, sprintf ('holds %d lines, expected %d lines of "x y"', last, landmarks));
  end
  X = zeros (landmarks, 2);
  for p = 1:landmarks
    [values, count, message] = sscanf (lines{p}, '%f');
    if (count ~= 2 || ~isempty (message) || ~all (isfinite (values)))
      bad_file (file, sprintf ('line %d is ''%s'', expected two finite numbers "x y"', p, strtrim (lines{p})));
    end
    X(p,:) = values.';
  end
end

function bad_file (file, what)
  error ('graph_matching:matching:badData', 'load_cmu_house: %s %s', file, what);
end
