#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine for CTest: wine-run.sh COMMAND... (the
# command with its environment, from cmake/MinGW-w64-x86_64.cmake). Now and
# then Wine fails to start one of many processes at once: it ends at once with
# a failure and without a byte of output, before the program ran. Only such a
# start is tried once more; a program that ran and failed keeps its result.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2; do
    status=0
    "$@" >"$out" 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
        break
    fi
    [ "$try" -eq 1 ] && echo "wine-run: the process ended at once without output (status $status); starting it again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
