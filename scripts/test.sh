#!/usr/bin/env bash
# Sets up a fresh machine, builds the modules and runs every test: C++ unit
# tests and Octave tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
