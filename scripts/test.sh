#!/usr/bin/env bash
# Installs what is needed, builds, checks that the install brings every header
# the build read, and runs every test (windows on the offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
# Everything: the program, the tests, benchmarks and tools (a new warning in the
# project's own code fails the build).
bash scripts/build.sh
# Every system header the build read comes with a package the install script brings.
bash scripts/check-build-deps.sh build
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
