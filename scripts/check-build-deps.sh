#!/usr/bin/env bash
# Checks that the install script brings every system header the build used:
# each header outside the source tree (from ninja's record of the compiler's
# dependency files) must belong to a package that scripts/install-deps.sh
# installs, or to one those packages depend on (Depends and Pre-Depends,
# followed recursively; Recommends do not count, the install skips them).
# Fails naming each missing package and one header it gave.
#
# usage: scripts/check-build-deps.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd -P)
build=${1:-build}
[ -f "$build/build.ninja" ] || { echo "check-build-deps: $build is not a Ninja build folder" >&2; exit 2; }
cache="$build/deps-check"
mkdir -p "$cache"

# The packages the install script installs, and everything they depend on.
mapfile -t wanted < <(bash scripts/install-deps.sh --list)
list_key=$(printf '%s\n' "${wanted[@]}" | sha256sum | cut -c1-16)
closure="$cache/closure-$list_key"
owners="$cache/owners"
# Package answers change only when the installed packages (or the package lists) do.
stamp=$(stat -c %Y /var/lib/dpkg/status /var/cache/apt/*.bin 2>/dev/null | sort -n | tail -1 || true)
if [ "$(cat "$cache/stamp" 2>/dev/null)" != "$stamp" ]; then
  rm -f "$cache"/closure-* "$owners"
  echo "$stamp" > "$cache/stamp"
fi
if [ ! -s "$closure" ]; then
  if ! apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
      --no-replaces --no-enhances "${wanted[@]}" > "$closure.raw"; then
    echo "check-build-deps: apt-cache cannot follow the dependencies of the install list" >&2
    exit 1
  fi
  sed -nE 's/^  *(\|?(Pre)?Depends: )?<?([^ >]+)>?$/\3/p; s/^<?([^ >]+)>?$/\1/p' \
    "$closure.raw" | sed 's/:.*//' | sort -u > "$closure.tmp"
  printf '%s\n' "${wanted[@]}" | sort -u | sort -u -m - "$closure.tmp" > "$closure"
  rm -f "$closure.tmp" "$closure.raw"
fi

# The headers outside the tree that the compiler read (ninja keeps them after a build).
headers="$cache/headers"
ninja -C "$build" -t deps | sed -n 's/^ \{4\}\(\/.*\)$/\1/p' \
  | grep -F -v -e "$src/" -e "$(cd "$build" && pwd -P)/" | sort -u > "$headers" || true
if [ ! -s "$headers" ]; then
  echo "check-build-deps: $build holds no record of the headers the compiler read; build first" >&2
  exit 1
fi

# Who owns each header: dpkg -S, once per header, kept in the cache.
touch "$owners"
new="$cache/new-headers"
cut -f1 "$owners" | sort -u | comm -23 "$headers" - > "$new"
if [ -s "$new" ]; then
  # dpkg -S answers "pkg[:arch][, pkg...]: path"; a path it does not know is
  # tried again with its links resolved (merged /usr and the like).
  while IFS= read -r line; do
    case "$line" in diversion*) continue ;; esac
    pkgs=${line%%: /*}
    path=${line#*: }
    echo -e "$path\t$(echo "$pkgs" | sed 's/:[^,]*//g; s/ //g')"
  done < <(xargs -a "$new" -d '\n' dpkg -S 2>/dev/null || true) >> "$owners"
  cut -f1 "$owners" | sort -u | comm -23 "$new" - | while IFS= read -r h; do
    real=$(readlink -f "$h")
    ans=$(dpkg -S "$real" 2>/dev/null | grep -v '^diversion' | head -1 || true)
    [ -z "$ans" ] && [ "${real#/usr}" != "$real" ] && ans=$(dpkg -S "${real#/usr}" 2>/dev/null | grep -v '^diversion' | head -1 || true)
    if [ -n "$ans" ]; then
      echo -e "$h\t$(echo "${ans%%: /*}" | sed 's/:[^,]*//g; s/ //g')"
    else
      echo -e "$h\t-"
    fi
  done >> "$owners"
fi

# Every header needs one owner in the closure.
fail=0
declare -A missing=()
declare -A inclosure=()
while IFS= read -r p; do inclosure[$p]=1; done < "$closure"
while IFS=$'\t' read -r h pkgs; do
  if [ "$pkgs" = - ]; then
    echo "check-build-deps: $h belongs to no installed package" >&2
    fail=1
    continue
  fi
  ok=0
  IFS=, read -ra cands <<< "$pkgs"
  for p in "${cands[@]}"; do [ -n "${inclosure[$p]:-}" ] && ok=1; done
  ((ok)) || missing[${cands[0]}]=$h
done < <(sort -u "$owners" | join -t $'\t' "$headers" -)
for p in "${!missing[@]}"; do
  echo "check-build-deps: package $p is not installed by scripts/install-deps.sh (nor a dependency of what it installs); the build includes ${missing[$p]}" >&2
  fail=1
done
if ((fail)); then
  exit 1
fi
echo "check-build-deps: $(wc -l < "$headers") system headers, all from packages the install script brings"
