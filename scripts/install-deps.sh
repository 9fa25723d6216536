#!/usr/bin/env bash
# Installs every package the project builds, tests and runs with (Debian, as root).
# qt6-translations-l10n gives Qt's own texts (buttons, dialogs, context menus)
# in the language of the shell the program runs in.
# Idempotent: packages already present are left as they are.
# With --list it only prints the packages, one a line (the build check reads them).
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      qt6-base-dev libgl-dev libxcb1-dev
      qt6-translations-l10n
      libxlsxwriter-dev liborcus-dev libixion-dev libzip-dev libboost-dev libjpeg-dev
      googletest libgtest-dev libbenchmark-dev
      libcups2-dev
      python3-openpyxl poppler-utils xdg-utils fonts-dejavu-core ccache)
if [ "${1:-}" = --list ]; then
  printf '%s\n' "${PKGS[@]}"
  exit 0
fi
# --fuzz: also what the fuzz targets need (cmake -DORVIX_FUZZ=ON with clang).
if [[ " $* " == *" --fuzz "* ]]; then
  PKGS+=(clang libclang-rt-dev)
fi
# --test: also what the tests need besides the build: a print server of the
# test's own (cupsd) with the commands that set up its queue.
if [[ " $* " == *" --test "* ]]; then
  PKGS+=(cups cups-client)
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
