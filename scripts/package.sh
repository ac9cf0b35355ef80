#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# Builds the Debian package and the source archive from scratch into
# build/package/ and checks the package with lintian: any error or warning fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/package"
work="$out/build"

"$root/scripts/install-deps.sh" dpkg-dev lintian file

# The files' modes in the package come from the build tree.
umask 022
rm -rf "$out"
mkdir -p "$out"

# Debian's hardening flags, as its own packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)

cmake -S "$root" -B "$work" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DQUORVELS_WERROR=ON \
    -DQUORVELS_BUILD_TESTS=OFF >/dev/null
cmake --build "$work"

(cd "$work" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"

# The source archive: in a git work tree exactly the files of the commit checked
# out (nothing ignored, nothing untracked); elsewhere, as in an unpacked source
# archive, the tree as it stands, by CPack's list.
source_name=$(sed -n 's/^set(CPACK_SOURCE_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$work/CPackSourceConfig.cmake")
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
    && [ "$(git -C "$root" rev-parse --show-toplevel)" = "$(cd "$root" && pwd -P)" ]; then
    git -C "$root" archive --format=tar.gz --prefix="$source_name/" -o "$out/$source_name.tar.gz" HEAD
    if ! diff <(git -C "$root" ls-tree -r --name-only HEAD | sort) \
        <(tar -tzf "$out/$source_name.tar.gz" | sed -n "s|^$source_name/\(.*[^/]\)\$|\1|p" | sort) >&2; then
        echo "package: the source archive is not the commit's files" >&2
        exit 1
    fi
    changed=$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null || true)
    if [ -n "$changed" ]; then
        echo "package: note: the source archive is the last commit; these changes are not in it:" >&2
        echo "$changed" >&2
    fi
else
    (cd "$work" && cpack --config CPackSourceConfig.cmake -B "$out" >/dev/null)
    rm -rf "$out/_CPack_Packages"
fi

deb=$(ls "$out"/quorvels_*.deb)
echo "== lintian $(basename "$deb")"
# --fail-on: warnings count as failures too; the overrides shipped in the
# package say why a tag does not apply.
lint=(lintian --fail-on error,warning --display-info)
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null 2>&1; then
    # lintian advises against root; a copy nobody can read is checked as nobody.
    check=$(mktemp -d)
    trap 'rm -rf "$check"' EXIT
    cp "$deb" "$check/"
    chmod 755 "$check"
    # Started from the copy's folder: nobody may not enter the tree (a root
    # user's clone in /root, say).
    (cd "$check" && runuser -u nobody -- env TMPDIR="$check" HOME="$check" "${lint[@]}" "$check/$(basename "$deb")")
else
    "${lint[@]}" "$deb"
fi
ls -l "$out"
