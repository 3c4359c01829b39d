#!/usr/bin/env bash
# Sets up a fresh machine (the build's and the tests' packages), builds the
# modules and runs every test: C++ unit tests and Octave tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
