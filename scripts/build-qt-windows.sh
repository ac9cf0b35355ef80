#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross-builds the least Qt the viewer and its tests need for 64-bit Windows
# (MinGW-w64, POSIX threads) from Debian's own qt6-base source package, the
# version of the installed qt6-base-dev, and uchardet from Debian's source as
# a static library. Both land in a cache folder keyed by their versions and are
# reused when they are there, so only the first run pays for the build.
#
#   scripts/build-qt-windows.sh            # builds what is missing, prints the folders
#   scripts/build-qt-windows.sh --print    # only prints the folders (nothing is built)
#
# The folders go to stdout as QT_PREFIX=… and UCHARDET_PREFIX=…, the rest to stderr.
#
# Cache: /var/cache/quorvels as root, else ${XDG_CACHE_HOME:-~/.cache}/quorvels;
# QUORVELS_WINDOWS_CACHE sets another one.
set -euo pipefail

if [ -n "${QUORVELS_WINDOWS_CACHE:-}" ]; then
    cache=$QUORVELS_WINDOWS_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    cache=/var/cache/quorvels
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvels
fi

# The build machine's own package (a cross architecture's copy may be there too).
installedVersion() {
    dpkg-query -W -f='${Version}' "$1:$(dpkg --print-architecture)" 2>/dev/null \
        || dpkg-query -W -f='${Version}' "$1" 2>/dev/null
}
qtVersion=$(installedVersion qt6-base-dev)
uchardetVersion=$(installedVersion libuchardet-dev)
if [ -z "$qtVersion" ] || [ -z "$uchardetVersion" ]; then
    echo "build-qt-windows: qt6-base-dev and libuchardet-dev must be installed (scripts/install-deps.sh)" >&2
    exit 1
fi
# Versions may hold an epoch's colon, which has no place in a folder name.
qtPrefix=$cache/qt-${qtVersion//:/_}-mingw64
uchardetPrefix=$cache/uchardet-${uchardetVersion//:/_}-mingw64

if [ "${1:-}" = "--print" ]; then
    echo "QT_PREFIX=$qtPrefix"
    echo "UCHARDET_PREFIX=$uchardetPrefix"
    exit 0
fi

# A finished build leaves this stamp last, so a build cut short is redone.
stamp=.quorvels-complete
if [ -f "$qtPrefix/$stamp" ] && [ -f "$uchardetPrefix/$stamp" ]; then
    echo >&2 "build-qt-windows: Qt and uchardet for Windows are in the cache ($cache)"
    echo "QT_PREFIX=$qtPrefix"
    echo "UCHARDET_PREFIX=$uchardetPrefix"
    exit 0
fi

for tool in x86_64-w64-mingw32-g++-posix cmake ninja dpkg-source; do
    command -v "$tool" >/dev/null || {
        echo "build-qt-windows: $tool is missing (scripts/install-deps.sh)" >&2
        exit 1
    }
done

mkdir -p "$cache"
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvels-qt-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The first errors of a failed step, not its last lines of warnings.
failed() { # log
    grep -m 3 -A 12 -E '^FAILED:|error:|CMake Error' "$1" >&2 || tail -n 40 "$1" >&2
    exit 1
}
# QUORVELS_JOBS caps the jobs on a shared machine.
jobs=${QUORVELS_JOBS:-$(nproc)}
started=$(date +%s)

# apt with a folder of its own: a deb-src list next to the system's deb list,
# its own package lists and cache, so the system's apt state stays as it was.
apt=$work/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
for sources in /etc/apt/sources.list.d/*.sources; do
    [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt/sources.list.d/$(basename "$sources")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt/sources.list"
else
    : >"$apt/sources.list"
fi
aptOptions=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
    -o APT::Sandbox::User=root)
apt-get "${aptOptions[@]}" update -qq
fetchSource() { # package version
    (cd "$work" && apt-get "${aptOptions[@]}" source -qq "$1=$2" >/dev/null)
    local folder
    folder=$(find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1)
    [ -n "$folder" ] || { echo "build-qt-windows: no source of $1 $2" >&2; exit 1; }
    echo "$folder"
}

# The host's MinGW-w64 compiler for both builds; Qt finds nothing of the build
# machine's libraries through it.
toolchain=$work/mingw64.cmake
cat >"$toolchain" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/x86_64-w64-mingw32/lib/pkgconfig")
EOF

if [ ! -f "$uchardetPrefix/$stamp" ]; then
    echo >&2 "build-qt-windows: uchardet $uchardetVersion for Windows into $uchardetPrefix"
    source=$(fetchSource uchardet "$uchardetVersion")
    rm -rf "$uchardetPrefix"
    nice cmake -S "$source" -B "$work/uchardet-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$uchardetPrefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_BINARY=OFF -DBUILD_STATIC=ON -Wno-deprecated >/dev/null
    nice cmake --build "$work/uchardet-build" -j "$jobs" >/dev/null
    cmake --install "$work/uchardet-build" >/dev/null
    touch "$uchardetPrefix/$stamp"
fi

if [ ! -f "$qtPrefix/$stamp" ]; then
    echo >&2 "build-qt-windows: Qt $qtVersion for Windows into $qtPrefix ($jobs jobs)"
    source=$(fetchSource qt6-base "$qtVersion")
    rm -rf "$qtPrefix"
    # The host's moc, rcc and uic build it; Qt's own copies of zlib, libpng,
    # freetype, harfbuzz and pcre2 go in. tabletevent: Debian's tarball drops
    # the wintab headers; directwrite3 fails to link without Direct2D;
    # androiddeployqt would be built by Debian's cross patch. OpenGL stays, as
    # dynamic OpenGL (nothing linked): 6.4's windows platform plugin does not
    # compile without it. Its Qt6OpenGL DLLs are not shipped.
    features=(
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
        -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
        -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
        -DFEATURE_png=ON -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
        -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_style_windowsvista=ON
    )
    nice cmake -S "$source" -B "$work/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qtPrefix" -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        "${features[@]}" >"$work/qt-configure.log" 2>&1 || failed "$work/qt-configure.log"
    nice cmake --build "$work/qt-build" -j "$jobs" >"$work/qt-build.log" 2>&1 || failed "$work/qt-build.log"
    cmake --install "$work/qt-build" >/dev/null
    touch "$qtPrefix/$stamp"
fi

echo >&2 "build-qt-windows: done in $(($(date +%s) - started)) s"
echo "QT_PREFIX=$qtPrefix"
echo "UCHARDET_PREFIX=$uchardetPrefix"
