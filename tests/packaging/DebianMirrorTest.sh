#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# scripts/debian-mirror.sh on apt folders of both forms: the first `deb` entry
# for the release, whatever comes before it; nothing, and a message, where no
# entry names the release.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
script=$here/../../scripts/debian-mirror.sh
failed=0

expect() { # folder release expected-uri (empty: none)
    local out status=0
    out=$("$script" "$2" "$here/$1" 2>"$work/err") || status=$?
    if [ -n "$3" ]; then
        [ "$status" -eq 0 ] && [ "$out" = "$3" ] && [ ! -s "$work/err" ] && return
    else
        [ "$status" -eq 1 ] && [ -z "$out" ] && grep -qF "no \`deb\` entry for $2 in $here/$1/sources.list" "$work/err" && return
    fi
    echo "FAIL: $1, $2: exit $status, printed '$out', said '$(cat "$work/err")'; expected '${3:-nothing}'" >&2
    failed=$((failed + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expect apt-list bookworm http://spiegel.example/debian
expect apt-list bookworm-security http://sicherheit.example/debian-security
expect apt-deb822 bookworm http://proxy.example:3142/debian
expect apt-deb822 bookworm-updates http://proxy.example:3142/debian
expect apt-deb822 bookworm-security http://sicherheit.example/debian-security
expect apt-other bookworm ""
expect apt-other trixie http://spiegel.example/debian
expect apt-missing bookworm ""

[ "$failed" -eq 0 ] || exit 1
echo "debian-mirror: every case as expected"
