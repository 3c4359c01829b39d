#!/usr/bin/env bash
# Sanitizer runs, each from a build folder of its own:
#   asan  build-asan: AddressSanitizer and UndefinedBehaviorSanitizer over the
#         modules and the C++ tests; every test runs, the Octave tests and the
#         robustness sweep with the runtime preloaded into octave-cli.
#   tsan  build-tsan: ThreadSanitizer over the unit tests of the threaded cores.
#   scripts/sanitize.sh [asan|tsan]...   (both when none is named)
# The compiler is g++ unless CXX names another (clang++ links the shared
# runtime into the modules). Test timeouts are scaled by 5.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --reliability
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(asan tsan)
jobs=$(nproc)
for run in "${runs[@]}"; do
  case "$run" in
    asan)
      cmake -S . -B build-asan -DSANITIZE=address,undefined -DTEST_TIMEOUT_SCALE=5 \
        -DCMAKE_REQUIRE_FIND_PACKAGE_GTest=ON
      cmake --build build-asan -j "$jobs"
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
      ;;
    tsan)
      cmake -S . -B build-tsan -DSANITIZE=thread -DTEST_TIMEOUT_SCALE=5
      cmake --build build-tsan -j "$jobs" --target threaded_unit_tests
      ctest --test-dir build-tsan --output-on-failure -j "$jobs" -L threads
      ;;
    *) echo "usage: scripts/sanitize.sh [asan|tsan]..." >&2; exit 2 ;;
  esac
done
