#!/usr/bin/env bash
# Installs the Debian packages the toolbox needs to build, test and benchmark,
# and for the sanitizer, fuzzing and Valgrind runs (scripts/sanitize.sh,
# scripts/fuzz.sh, scripts/valgrind.sh).
set -euo pipefail
packages=(octave octave-dev cmake g++ make libgtest-dev libmatio-dev python3-scipy
          clang-14 clang libclang-rt-14-dev valgrind octave-parallel)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Octave's plots without a display (the experiment's curves) go through
# gnuplot; any of its packages will do, and they exclude one another.
command -v gnuplot >/dev/null || missing+=(gnuplot-nox)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
