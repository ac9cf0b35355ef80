#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross-builds the core, quorvels-dump.exe and the core tests for 64-bit
# Windows with MinGW-w64 (warnings as errors, linked statically) into
# build/windows, and runs the tests under Wine. Wine keeps its folder inside
# build/windows; one wineserver serves the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++-mingw-w64-x86-64-posix wine wine64 googletest cmake ninja-build)
if command -v dpkg-query >/dev/null 2>&1; then
    missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        sudo=()
        [ "$(id -u)" -ne 0 ] && sudo=(sudo)
        echo "test-windows: installing ${missing[*]}"
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
fi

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

cmake --preset windows >/dev/null
cmake --build --preset windows
# cmake/wine-run.sh starts a test again only when Wine failed to start it.
ctest --preset windows -j "$(nproc)"
