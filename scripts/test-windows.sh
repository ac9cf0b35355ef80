#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross-builds the viewer, quorvels-dump.exe and every test for 64-bit Windows
# with MinGW-w64 (warnings as errors) into build/windows, against Qt and
# uchardet built from Debian's sources (scripts/build-qt-windows.sh: the first
# run builds them into a cache, later runs reuse it), runs the tests under
# Wine, then installs, packs and tries the installer
# (scripts/test-windows-install.sh). Wine keeps its folders inside
# build/windows; one wineserver serves the test run.
set -euo pipefail
cd "$(dirname "$0")/.."

# The cross compiler, Wine, GoogleTest's sources, the tools that fetch and
# build Qt's and uchardet's sources, NSIS and Xvfb, where missing.
scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine wine64 googletest dpkg-dev nsis xvfb

prefixes=$(scripts/build-qt-windows.sh)
qt=$(sed -n 's/^QT_PREFIX=//p' <<<"$prefixes")
uchardet=$(sed -n 's/^UCHARDET_PREFIX=//p' <<<"$prefixes")

# The same Wine surroundings the toolchain file gives CTest (cmake/MinGW-w64-x86_64.cmake).
build=$PWD/build/windows
mkdir -p "$build/wine-home" "$build/wine-prefix"
export WINEPREFIX=$build/wine-prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
export HOME=$build/wine-home XDG_CONFIG_HOME=$build/wine-home/.config
export XDG_DATA_HOME=$build/wine-home/.local/share XDG_CACHE_HOME=$build/wine-home/.cache

# One server for every test process, and the Wine folder made before the
# build, whose test discovery already starts the tests.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1 || true

# QUORVELS_JOBS caps the jobs on a shared machine.
jobs=${QUORVELS_JOBS:-$(nproc)}
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt;$uchardet" >/dev/null
nice cmake --build --preset windows -j "$jobs"
# cmake/wine-run.sh starts a test again only when Wine failed to start it; a
# test whose own child process Wine failed to run (status -1, now and then on
# a busy machine) gets one more run, so only a failure that repeats counts.
ctest --preset windows -j "$jobs" --repeat until-pass:2
wineserver -k 2>/dev/null || true

scripts/test-windows-install.sh "$build"
