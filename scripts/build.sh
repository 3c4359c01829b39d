#!/usr/bin/env bash
# Sets up the machine (the build's Debian packages) and builds the modules
# into build/mex. Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build "$@"
cmake --build build -j "$(nproc)"
