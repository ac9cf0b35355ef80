#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# The Debian mirror this system's apt uses for RELEASE: the URI of the first
# `deb` entry whose suite is RELEASE, in the order apt reads its sources
# (sources.list, then sources.list.d/ by name; one-line .list files and deb822
# .sources files alike). A mirror or proxy of the machine's own is so used as
# it is, and no host needs to be written down anywhere.
#
#   scripts/debian-mirror.sh RELEASE [APT_FOLDER]   (APT_FOLDER: /etc/apt)
#
# Prints the URI; when no entry names RELEASE, says so on standard error and
# exits with 1.
set -euo pipefail
release=${1:?usage: debian-mirror.sh RELEASE [APT_FOLDER]}
apt=${2:-/etc/apt}

sourceFiles() {
    [ -f "$apt/sources.list" ] && echo "$apt/sources.list"
    [ -d "$apt/sources.list.d" ] || return 0
    find "$apt/sources.list.d" -maxdepth 1 -type f \( -name '*.list' -o -name '*.sources' \) | LC_ALL=C sort
}

# One-line form: deb [option=value ...] URI SUITE COMPONENT...
fromList() {
    awk -v release="$release" '
        { sub(/#.*/, "") }
        $1 != "deb" { next }
        {
            field = 2
            if ($field ~ /^\[/) {
                while (field <= NF && $field !~ /\]$/) field++
                field++
            }
            if ($(field + 1) == release) { print $field; exit }
        }' "$1"
}

# deb822 form: stanzas of "Field: value" lines (continued on indented lines)
# parted by empty lines; Types, URIs and Suites hold lists.
fromSources() {
    awk -v release="$release" '
        function trim(text) {
            gsub(/^[ \t]+|[ \t]+$/, "", text)
            return text
        }
        function hasWord(list, word,    words, n, i) {
            n = split(list, words, /[ \t]+/)
            for (i = 1; i <= n; i++) if (words[i] == word) return 1
            return 0
        }
        function stanzaEnd(    uris) {
            if (!found && hasWord(field["types"], "deb") && hasWord(field["suites"], release) \
                && tolower(field["enabled"]) != "no") {
                split(field["uris"], uris, /[ \t]+/)
                print uris[1]
                found = 1
                exit
            }
            delete field
            name = ""
        }
        /^#/ { next }
        /^[ \t]*$/ { stanzaEnd(); next }
        /^[ \t]/ { if (name != "") field[name] = trim(field[name] " " $0); next }
        {
            name = tolower(substr($0, 1, index($0, ":") - 1))
            field[name] = trim(substr($0, index($0, ":") + 1))
        }
        END { stanzaEnd() }' "$1"
}

while IFS= read -r file; do
    case $file in
        *.sources) mirror=$(fromSources "$file") ;;
        *) mirror=$(fromList "$file") ;;
    esac
    if [ -n "$mirror" ]; then
        echo "$mirror"
        exit 0
    fi
done < <(sourceFiles)
echo "debian-mirror: no \`deb\` entry for $release in $apt/sources.list or $apt/sources.list.d/" >&2
exit 1
