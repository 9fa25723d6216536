#!/usr/bin/env bash
# Configures and builds everything into build/ (the ready program folder is build/program).
# ORVIX_WERROR=ON (set by the test command) makes every warning in the project's code an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIX_WERROR="${ORVIX_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
