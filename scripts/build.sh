#!/usr/bin/env bash
# Configures build/ and builds the targets named (every target when none is):
#   bash scripts/build.sh                  everything (the test command)
#   bash scripts/build.sh Lite_TARN_YE     the program and its shells (the run command)
# Both commands configure the same folder with the same flags, so what one has
# built the other finds built. Every warning in the project's code is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIX_WERROR=ON >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
