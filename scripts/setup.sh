#!/usr/bin/env bash
# Installs the Debian packages a job needs, and nothing it does not:
#   scripts/setup.sh                 the build and the demo: Octave and its
#                                    development files, CMake, g++, matio, and
#                                    gnuplot for the pictures
#   scripts/setup.sh --tests         and the tests: GoogleTest, python3 (the
#                                    Ctrl-C test), Octave's parallel package
#   scripts/setup.sh --benchmarks    and the benchmarks' peers: SciPy, the
#                                    parallel package
#   scripts/setup.sh --reliability   the tests' packages and those of the
#                                    sanitizer, fuzzing and Valgrind runs: the
#                                    distribution's clang with its runtime,
#                                    Valgrind
# Options combine. Packages already installed are left as they are.
# --list prints the packages the other options select, one a line, and
# installs nothing.
set -euo pipefail
packages=(octave octave-dev cmake g++ make libmatio-dev)
tests=(libgtest-dev python3 octave-parallel)
runtime_of_clang=false
list=false
for option in "$@"; do
  case "$option" in
    --tests) packages+=("${tests[@]}") ;;
    --benchmarks) packages+=(python3-scipy octave-parallel) ;;
    --reliability)
      # The unversioned names follow the distribution's default clang; where
      # the runtime has no such name, the one of clang's own version.
      packages+=("${tests[@]}" clang valgrind)
      if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
        packages+=(libclang-rt-dev)
      else
        runtime_of_clang=true
      fi
      ;;
    --list) list=true ;;
    *) echo "usage: scripts/setup.sh [--tests] [--benchmarks] [--reliability] [--list]" >&2; exit 2 ;;
  esac
done
if $list; then
  printf '%s\n' "${packages[@]}" gnuplot-nox | sort -u
  exit 0
fi
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
# Octave's plots without a display (the demo's picture, the experiment's
# curves) go through gnuplot; any of its packages will do, and they exclude
# one another.
command -v gnuplot >/dev/null || missing+=(gnuplot-nox)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
# The runtime of clang's own version, once clang is there.
if $runtime_of_clang; then
  runtime="libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
  installed "$runtime" || DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "$runtime"
fi
