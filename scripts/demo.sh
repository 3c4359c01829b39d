#!/usr/bin/env bash
# Sets up a fresh machine, builds the modules and runs a short example in Octave.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build
cmake --build build -j "$(nproc)"
octave-cli --norc --no-window-system --quiet --eval "addpath(fullfile(pwd, 'build', 'mex')); run(fullfile(pwd, 'examples', 'demo.m'))"
