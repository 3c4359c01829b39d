#!/usr/bin/env bash
# Runs every C++ unit test under Valgrind's memcheck, each test case in a
# process of its own, from its own build folder (build-valgrind, with debug
# information). Any invalid access, use of uninitialised memory or leak fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --reliability
cmake -S . -B build-valgrind -DCMAKE_CXX_FLAGS=-g -DTEST_TIMEOUT_SCALE=20 \
  "-DMEMORYCHECK_COMMAND_OPTIONS=--error-exitcode=1 --leak-check=full --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes --num-callers=30 -q"
cmake --build build-valgrind -j "$(nproc)" --target unit_tests
if ! ctest --test-dir build-valgrind -T memcheck -L unit --output-on-failure -j "$(nproc)"; then
  for log in build-valgrind/Testing/Temporary/MemoryChecker.*.log; do
    if [ -s "$log" ]; then echo "== $log"; cat "$log"; fi
  done
  exit 1
fi
