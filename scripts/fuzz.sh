#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang into build-fuzz, runs each
# on its seed corpus, then fuzzes each for a bounded time:
#   scripts/fuzz.sh [seconds per harness, default 60] [harness name...]
# The mutations follow the seed FUZZ_SEED (1 unless set), so a run from the
# same corpus explores the same inputs, as far as its time lets it.
# New inputs collect in build-fuzz/corpus/<name> (fuzz/corpus stays as it is);
# an input that fails is saved as build-fuzz/artifacts/<name>-crash-<hash>,
# replayed with build-fuzz/fuzz/<name>_fuzz <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --reliability
seconds=${1:-60}
shift || true
CXX=clang++ cmake -S . -B build-fuzz -DFUZZ=ON -DBUILD_TESTING=OFF
cmake --build build-fuzz -j "$(nproc)" --target fuzzers
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do names+=("$(basename "$seeds")"); done
fi
mkdir -p build-fuzz/artifacts
for name in "${names[@]}"; do
  harness=build-fuzz/fuzz/${name}_fuzz
  mkdir -p "build-fuzz/corpus/$name"
  "$harness" -runs=0 "fuzz/corpus/$name" > "build-fuzz/$name.seeds.log" 2>&1 ||
    { cat "build-fuzz/$name.seeds.log"; echo "fuzz $name: a seed fails"; exit 1; }
  if ! "$harness" -max_total_time="$seconds" -seed="${FUZZ_SEED:-1}" -print_final_stats=1 \
         -artifact_prefix="build-fuzz/artifacts/$name-" \
         "build-fuzz/corpus/$name" "fuzz/corpus/$name" > "build-fuzz/$name.log" 2>&1; then
    tail -n 60 "build-fuzz/$name.log"
    echo "fuzz $name: failed, input in build-fuzz/artifacts/"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log")
  echo "fuzz $name: $runs executions in ${seconds} s, clean"
done
