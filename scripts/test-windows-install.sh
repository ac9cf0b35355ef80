#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Tries the Windows cross build as a user gets it (scripts/test-windows.sh runs
# this after the tests): `cmake --install` must give exactly the files below;
# every program and DLL shipped is stripped of its debug information, which the
# build tree keeps, and carries its manifest still;
# CPack packs them as a ZIP and an NSIS installer; in a fresh Wine folder, on a
# display of its own (Xvfb), the installer installs silently, the installed
# quorvels.exe shows its German dialogs on Qt's windows platform, loads
# every DLL of its folder and none from elsewhere, and writes nothing to the
# registry or the user folders; the uninstaller then leaves nothing behind.
#
#   scripts/test-windows-install.sh [BUILD]    # BUILD: the cross build (build/windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/windows}")
work=$build/install-test
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "test-windows-install: $*" >&2
    exit 1
}
step() { echo "== $*"; }

# What a machine without Qt needs beside the programs, and nothing more.
expected=(
    bin/LICENSE.txt
    bin/Qt6Core.dll
    bin/Qt6Gui.dll
    bin/Qt6Widgets.dll
    bin/libgcc_s_seh-1.dll
    bin/libstdc++-6.dll
    bin/libwinpthread-1.dll
    bin/plugins/platforms/qwindows.dll
    bin/plugins/styles/qwindowsvistastyle.dll
    bin/qt.conf
    bin/quorvels-dump.exe
    bin/quorvels.exe
    bin/translations/qtbase_de.qm
)
version=$(sed -n 's/^#define QUORVELS_VERSION "\(.*\)"$/\1/p' "$build/generated/QuorvelsVersion.h")

# The sections of a PE file (a program or a DLL), one name a line.
objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build/CMakeCache.txt")
sections() { "$objdump" -h "$1" | awk '$1 ~ /^[0-9]+$/ { print $2 }'; }
# No PE file below $1 carries debug information.
expectStripped() { # folder what
    local file found=0
    while IFS= read -r file; do
        found=$((found + 1))
        if sections "$file" | grep -q '^\.debug'; then
            fail "$2: ${file#"$1"/} has debug sections ($(sections "$file" | grep '^\.debug' | tr '\n' ' '))"
        fi
    done < <(find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort)
    [ "$found" -gt 0 ] || fail "$2: no PE file"
    echo "   $found programs and DLLs, none with a .debug section"
}

# Files below $1, relative, sorted; compared with the table (plus extras).
filesBelow() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
expectFiles() { # folder what extra...
    local folder=$1 what=$2
    shift 2
    if ! diff <(printf '%s\n' "${expected[@]}" "$@" | LC_ALL=C sort) <(filesBelow "$folder") >"$work/files.diff"; then
        cat "$work/files.diff" >&2
        fail "$what: not the expected files (< missing, > unexpected)"
    fi
}

step "cmake --install"
cmake --install "$build" --prefix "$work/folder" >/dev/null
expectFiles "$work/folder" "the installed folder"
echo "   ${#expected[@]} files, as listed"
expectStripped "$work/folder" "the installed folder"
# Debugging happens in the build tree: its programs keep what the install drops.
sections "$build/bin/quorvels-dump.exe" | grep -q '^\.debug_info$' || fail "the build tree's quorvels-dump.exe has no debug information"
# The manifest is a resource, which stripping keeps (tests/windows reads it in full).
for program in quorvels.exe quorvels-dump.exe; do
    grep -qaF '<longPathAware' "$work/folder/bin/$program" || fail "the installed $program has no manifest"
done

step "cpack: ZIP and NSIS installer"
cpack --config "$build/CPackConfig.cmake" -G "ZIP;NSIS" -B "$work/package" >"$work/cpack.log" 2>&1 \
    || { tail -n 30 "$work/cpack.log"; fail "cpack"; }
zip=$work/package/quorvels-$version-win64.zip
installer=$work/package/quorvels-$version-win64.exe
[ -f "$zip" ] && [ -f "$installer" ] || fail "no $zip or $installer: $(ls "$work/package")"
mkdir "$work/zip"
(cd "$work/zip" && cmake -E tar xf "$zip")
expectFiles "$work/zip/quorvels-$version-win64" "the ZIP"
expectStripped "$work/zip/quorvels-$version-win64" "the ZIP"
ls -l "$zip" "$installer" | awk '{print "   " $5 " bytes  " $NF}'

# A display of its own for Qt's windows platform, and a fresh Wine folder.
trap 'wineserver -k 2>/dev/null || true; kill "${xvfbPid:-}" 2>/dev/null || true' EXIT
. scripts/xvfb.sh
startXvfb "$work" 1280x1024 || fail "no X display"
export WINEPREFIX=$work/wine-prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
unset WINEQT_QPA_PLATFORM QT_QPA_PLATFORM
mkdir -p "$HOME"
wineboot -i >/dev/null 2>&1 || true
wineserver -w

programs="$WINEPREFIX/drive_c/Program Files/Quorvels"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvels.lnk"
uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvels'
userState() { (cd "$WINEPREFIX/drive_c/users" && find . | LC_ALL=C sort); }

step "installer /S (fresh Wine folder)"
wine "$installer" /S
wineserver -w
expectFiles "$programs" "the installed program folder" Deinstallieren.exe
[ -f "$shortcut" ] || fail "no start-menu entry Quorvels"
wine reg query "$uninstallKey" /v DisplayName >"$work/uninstall-key" 2>/dev/null || fail "no uninstall key $uninstallKey"
grep -q 'DisplayName.*Quorvels' "$work/uninstall-key" || fail "uninstall key without DisplayName: $(cat "$work/uninstall-key")"
echo "   program folder, start-menu entry and \"Programme und Features\" entry there"
expectStripped "$programs" "the installed program folder"
# "Programme und Features" shows the size of the installed files, in KiB.
wine reg query "$uninstallKey" /v EstimatedSize >"$work/estimated-size" 2>/dev/null || fail "the uninstall key has no EstimatedSize"
estimated=$(tr -d '\r' <"$work/estimated-size" | sed -n 's/.*EstimatedSize[[:space:]]*REG_DWORD[[:space:]]*0x\([0-9a-fA-F]*\).*/\1/p')
[ -n "$estimated" ] || fail "EstimatedSize is no number: $(cat "$work/estimated-size")"
installedBytes=$(find "$programs" -type f -printf '%s\n' | awk '{ total += $1 } END { print total }')
[ $((16#$estimated)) -eq $((installedBytes / 1024)) ] \
    || fail "EstimatedSize is $((16#$estimated)) KiB, the installed files have $((installedBytes / 1024)) KiB"
echo "   EstimatedSize $((16#$estimated)) KiB, the installed files' size"
wine reg query "$uninstallKey" /v DisplayIcon 2>/dev/null | tr -d '\r' \
    | grep -qF 'C:\Program Files\Quorvels\bin\quorvels.exe' || fail "the uninstall key's icon is not the installed quorvels.exe"

step "installed quorvels.exe (windows platform)"
if wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
    fail "HKCU\\Software\\QtProject is there before the run"
fi
userState >"$work/users-before"
status=0
(cd "$work" && QUORVELS_TEST_LOG_DIALOG=1 WINEDEBUG=+loaddll timeout 120 \
    wine "$programs/bin/quorvels.exe" >"$work/viewer.out" 2>"$work/viewer.err") || status=$?
wineserver -w
# (Text written on Windows: its lines end in CR LF.)
tr -d '\r' <"$work/viewer.err" | grep '^quorvels: ' >"$work/viewer" || true
[ "$status" -eq 0 ] || { cat "$work/viewer"; fail "quorvels.exe exited with $status"; }
while IFS= read -r line; do
    grep -qxF "$line" "$work/viewer" || { cat "$work/viewer"; fail "missing: $line"; }
done <<'EOF'
quorvels: open dialog "Öffnen", button "Öffnen"
quorvels: main window "Quorvels" shown
quorvels: colour dialog "Farbauswahl" shown
EOF
sed 's/^/   /' "$work/viewer"

# Wine's loader names each DLL it loads and whether it is Wine's own
# (builtin) or a Windows file (native): every file the folder holds is used,
# and no Windows DLL comes from anywhere else.
# (Its names are C strings: each backslash doubled.)
tr -d '\r' <"$work/viewer.err" | sed -n 's/.*Loaded L"\([^"]*\)".*: native$/\1/p' | sed 's|\\\\|/|g' \
    | LC_ALL=C sort -u >"$work/native"
installedDlls=$(cd "$programs" && find . -name '*.dll' | sed 's|^\./||' | LC_ALL=C sort)
while IFS= read -r dll; do
    grep -qixF "C:/Program Files/Quorvels/$dll" "$work/native" || fail "$dll is installed but not loaded"
done <<<"$installedDlls"
if grep -viF "C:/Program Files/Quorvels/" "$work/native" >"$work/foreign"; then
    fail "Windows DLLs from outside the program folder: $(cat "$work/foreign")"
fi
echo "   loads the $(wc -l <<<"$installedDlls") DLLs of its folder and no other Windows DLL"

if wine reg query 'HKCU\Software\QtProject' >"$work/qtproject" 2>&1; then
    cat "$work/qtproject"
    fail "the run wrote HKCU\\Software\\QtProject"
fi
userState >"$work/users-after"
diff "$work/users-before" "$work/users-after" >"$work/users.diff" \
    || { cat "$work/users.diff"; fail "the run wrote into the user folders"; }
echo "   no HKCU\\Software\\QtProject, nothing new in the user folders"

step "uninstaller /S"
wine "$programs/Deinstallieren.exe" /S
wineserver -w
[ ! -e "$programs" ] || fail "left in the program folder: $(cd "$programs" && find .)"
[ ! -e "$shortcut" ] || fail "the start-menu entry is left"
if wine reg query "$uninstallKey" >/dev/null 2>&1; then
    fail "the uninstall key is left"
fi
echo "   no file, start-menu entry or uninstall key left"
