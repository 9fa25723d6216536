#!/usr/bin/env bash
# A subsystem that is already built gets a new header with a QObject class
# (as a merge brings one): the next incremental build must hand it to moc and
# link, without deleting anything in the build folder.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cmake" "$work/demo/ui"
cp "$src/cmake/subsystem.cmake" "$src/cmake/empty.cpp" "$work/cmake/"
cat > "$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(NewHeaderMoc LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Core Widgets PrintSupport)
include(cmake/subsystem.cmake)
add_subsystem(demo)
add_executable(demo_app main.cpp)
target_link_libraries(demo_app PRIVATE demo_ui)
CMAKE
printf 'int demoAnswer() { return 42; }\n' > "$work/demo/ui/answer.cpp"
printf 'int demoAnswer();\nint main() { return demoAnswer() == 42 ? 0 : 1; }\n' > "$work/main.cpp"
cmake -S "$work" -B "$work/build" -G Ninja >/dev/null
cmake --build "$work/build" >/dev/null

cat > "$work/demo/ui/probe.h" <<'H'
#pragma once
#include <QObject>
class Probe : public QObject {
    Q_OBJECT
signals:
    void poked();
};
H
cat > "$work/demo/ui/probe.cpp" <<'CPP'
#include "demo/ui/probe.h"
QObject *makeProbe() { auto *p = new Probe; emit p->poked(); return p; }
CPP
printf '#include <QObject>\nQObject *makeProbe();\nint main() { delete makeProbe(); }\n' > "$work/main.cpp"
# The same configure and build a landing runs, then a plain build.
cmake -S "$work" -B "$work/build" -G Ninja >/dev/null
if ! cmake --build "$work/build" > "$work/log" 2>&1; then
    cat "$work/log"
    echo "incremental build failed after a new QObject header arrived"
    exit 1
fi
echo "incremental build linked the new QObject header"
