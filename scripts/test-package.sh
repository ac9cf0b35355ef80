#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# Installs the Debian package into a fresh Debian 12 root, as a user's apt would,
# and uses it there: the dump tool on a colour file, the viewer up to its German
# open dialog and its window (Qt's offscreen platform). Then purges the package
# and checks that none of its files is left. Needs root (debootstrap, chroot) and
# Debian's archive: the mirror of the system's apt sources for the release
# (scripts/debian-mirror.sh), or QUORVELS_DEBIAN_MIRROR; takes about two
# minutes, most of it downloading.
#
#   scripts/test-package.sh [PACKAGE.deb]   (default: build it with scripts/package.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=bookworm
# The mirror the system's apt uses (or its own mirror or proxy), unless one is given.
mirror=${QUORVELS_DEBIAN_MIRROR:-}
if [ -z "$mirror" ] && ! mirror=$("$root/scripts/debian-mirror.sh" "$release"); then
    echo "test-package: no Debian mirror for $release: set QUORVELS_DEBIAN_MIRROR to one" \
        "(such as the URI of a \`deb\` line of another machine's apt sources)" >&2
    exit 2
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "test-package: needs root for debootstrap and chroot" >&2
    exit 2
fi
"$root/scripts/install-deps.sh" debootstrap

if [ $# -ge 1 ]; then
    deb=$(realpath "$1")
else
    "$root/scripts/package.sh"
    deb=$(ls "$root"/build/package/quorvels_*.deb)
fi

work=$(mktemp -d /var/tmp/quorvels-test-package.XXXXXX)
target="$work/root"
cleanup() {
    local status=$? point
    # Ours, and those debootstrap leaves when it is stopped half-way; deepest first.
    for point in $(awk -v work="$work/" 'index($2, work) == 1 { print $2 }' /proc/self/mounts | sort -r); do
        umount "$point" 2>/dev/null || umount -l "$point" || true
    done
    rm -rf --one-file-system "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

step() { echo "== $*"; }
fail() { echo "test-package: FAIL: $*" >&2; exit 1; }
in_root() { chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

started=$SECONDS
step "debootstrap $release from $mirror"
debootstrap --variant=minbase "$release" "$target" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -n 30 "$work/debootstrap.log"; fail "debootstrap"; }
# apt and Qt read /proc; nothing else of the host is needed inside.
mount -t proc proc "$target/proc"
cp /etc/resolv.conf "$target/etc/resolv.conf"
echo "   $((SECONDS - started)) s"

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$target/tmp/"
in_root apt-get update -qq
in_root dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 \
    || { tail -n 30 "$work/install.log"; fail "apt-get install"; }
in_root dpkg-query -W -f='${Package}\n' | sort >"$work/packages-after"
echo "   $(comm -13 "$work/packages-before" "$work/packages-after" | wc -l) packages installed, $((SECONDS - started)) s"
in_root dpkg -L quorvels >"$work/files"
for file in /usr/bin/quorvels /usr/bin/quorvels-dump /usr/share/man/man1/quorvels.1.gz \
    /usr/share/man/man1/quorvels-dump.1.gz /usr/share/doc/quorvels/copyright; do
    grep -qx "$file" "$work/files" || fail "the package has no $file"
done

step "quorvels-dump"
# A colour file as the game's are written: CR LF, tab-aligned comments, text after "end".
printf '# Fahrzeugfarben von GTA San Andreas\r\ncol\r\n# 0 black\r\n0,0,0\t\t\t\t# 0 black\r\n245,245,245\t\t\t# 1 white\r\n42,119,161\t\t\t# 2 police car blue\r\n132,4,16\t\t\t# 3 cherry red\r\nend\r\ncar4\r\n' \
    >"$target/tmp/quorvels.dat"
printf '0\t#000000\t0\t0\t0\t# 0 black\n1\t#f5f5f5\t245\t245\t245\t# 1 white\n2\t#2a77a1\t42\t119\t161\t# 2 police car blue\n3\t#840410\t132\t4\t16\t# 3 cherry red\n' \
    >"$work/expected"
in_root quorvels-dump /tmp/quorvels.dat >"$work/dump" || fail "quorvels-dump exited with $?"
diff -u "$work/expected" "$work/dump" || fail "quorvels-dump printed other rows"
[ "$(in_root quorvels-dump --count /tmp/quorvels.dat)" = 4 ] || fail "quorvels-dump --count"
printf 'col\r\n10,20,30 # gut\r\n77.93,0,0 # kaputt\r\nend\r\n' >"$target/tmp/broken.dat"
status=0
in_root quorvels-dump /tmp/broken.dat >/dev/null 2>"$work/dump-error" || status=$?
[ "$status" -eq 1 ] || fail "quorvels-dump on a broken file exited with $status, not 1"
grep -qF "'77.93' ist kein gültiger Integerwert." "$work/dump-error" || fail "quorvels-dump's message: $(cat "$work/dump-error")"
echo "   rows, count and error as expected"

step "quorvels (offscreen)"
# The probe cancels the open dialog once it is shown and ends the program once
# the window is up; 60 s is far beyond what either takes.
mkdir -p "$target/tmp/home"
status=0
in_root env HOME=/tmp/home QT_QPA_PLATFORM=offscreen QUORVELS_TEST_LOG_DIALOG=1 \
    timeout 60 quorvels >"$work/viewer" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$work/viewer"; fail "quorvels exited with $status"; }
grep -qxF 'quorvels: open dialog "Öffnen", button "Öffnen"' "$work/viewer" \
    || { cat "$work/viewer"; fail "no German open dialog"; }
grep -qxF 'quorvels: main window "Quorvels" shown' "$work/viewer" || { cat "$work/viewer"; fail "no window"; }
[ -z "$(ls -A "$target/tmp/home")" ] || fail "quorvels wrote into HOME: $(ls -A "$target/tmp/home")"
grep '^quorvels: ' "$work/viewer" | sed 's/^/   /'

step "apt-get purge quorvels"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvels >"$work/purge.log" 2>&1 \
    || { tail -n 30 "$work/purge.log"; fail "apt-get purge"; }
left=()
while IFS= read -r path; do
    [ "$path" = /. ] && continue
    # A folder other packages share stays, with its owner.
    if [ -e "$target$path" ] || [ -L "$target$path" ]; then
        in_root dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path")
    fi
done <"$work/files"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "   none of its $(wc -l <"$work/files") paths left"

echo "test-package: passed in $((SECONDS - started)) s"
