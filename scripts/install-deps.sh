#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Installs the Debian packages the build and the tests need, only those missing.
# Safe to run again; on other systems it does nothing and the build finds what is there.
# Package names given as arguments are installed as well (the packaging scripts' tools).
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
    libuchardet-dev python3
    lua5.1
    # The Pawn compiler's sources, fetched by the tests' build where no local copy is given.
    git ca-certificates
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    appstream desktop-file-utils
    locales-all
    # The accessibility events test: an X server, a session bus and AT-SPI.
    xvfb dbus-daemon dbus-bin at-spi2-core
    # The README's picture (scripts/screenshot.sh): a window manager, X tools, ImageMagick.
    openbox xdotool x11-utils imagemagick
    "$@"
)
# The GitHub workflow's check (scripts/check-workflows.sh) runs on Node and npm;
# Debian's only where no Node is installed.
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: no Debian package tools here; install the packages by hand: ${packages[*]}" >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
# A package of another architecture (libuchardet-dev:arm64 for the ARM64 cross
# build) needs that architecture known to dpkg first.
for package in "${missing[@]}"; do
    case "$package" in
    *:*)
        arch=${package##*:}
        if ! dpkg --print-foreign-architectures | grep -qx "$arch" && [ "$arch" != "$(dpkg --print-architecture)" ]; then
            "${sudo[@]}" dpkg --add-architecture "$arch"
        fi
        ;;
    esac
done
echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
