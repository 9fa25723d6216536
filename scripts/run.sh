#!/usr/bin/env bash
# Installs what is needed, builds the program with its shells (no tests, benchmarks
# or tools), and starts it on its ready folder build/program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh Lite_TARN_YE
exec build/program/Lite_TARN_YE
