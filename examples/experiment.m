% The accuracy experiment, the relaxations and the solvers of solvers/, with
% the defaults of matching_experiment, which writes its curves and figures
% into build/experiment, over every core. Run from the repository root
% after a build (about ten seconds on 15 cores, two minutes on one):
%   octave-cli --no-history examples/experiment.m
% Other sizes (help matching_experiment lists the options):
%   addpath('examples/matching'); matching_experiment ('trials', 5)
addpath (fullfile (fileparts (mfilename ('fullpath')), 'matching'));
matching_experiment ();
