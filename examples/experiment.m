% The accuracy experiment with the defaults of matching_experiment, which
% writes its curves and figures into build/experiment. Run from the
% repository root after a build (about two and a half minutes):
%   octave-cli --no-history examples/experiment.m
% Other sizes (help matching_experiment lists the options):
%   addpath('build/mex', 'examples/matching'); matching_experiment ('trials', 5)
root = fileparts (fileparts (mfilename ('fullpath')));
addpath (fullfile (root, 'examples', 'matching'));
if (exist (fullfile (root, 'build', 'mex'), 'dir'))
  addpath (fullfile (root, 'build', 'mex'));
end
matching_experiment ();
