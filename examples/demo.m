% The main job's example: graph matching end to end on synthetic point sets
% with the defaults of matching_demo, which writes build/matching_demo.png.
% Run from the repository root after a build:
%   octave-cli --no-history examples/demo.m
% Other seeds and sizes (help matching_demo lists the options):
%   addpath('examples/matching'); matching_demo ('seed', 2, 'inliers', 100)
addpath (fullfile (fileparts (mfilename ('fullpath')), 'matching'));
matching_demo ();
