% The CMU House benchmark with the defaults of house_benchmark, which reads
% the label files house1 ... house111 and writes its plot and table into
% build/house. Run from the repository root after a build:
%   octave-cli --no-history examples/cmu_house.m
% Another copy of the labels, or a part of the benchmark (help
% house_benchmark lists the options):
%   addpath('examples/matching'); house_benchmark ('data', 'house/label', 'gaps', [10 50 90])
addpath (fullfile (fileparts (mfilename ('fullpath')), 'matching'));
house_benchmark ();
