#!/usr/bin/env bash
# Sets up a fresh machine (the build's packages only: no GoogleTest, clang or
# Valgrind), builds the modules and runs a short example in Octave.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
octave-cli --norc --no-window-system --no-history --quiet --eval "addpath(fullfile(pwd, 'build', 'mex')); run(fullfile(pwd, 'examples', 'demo.m'))"
