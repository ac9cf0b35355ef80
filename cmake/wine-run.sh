#!/bin/sh
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Runs a Windows program under Wine for CTest: wine-run.sh COMMAND... (the
# command with its environment, from cmake/MinGW-w64-x86_64.cmake). Now and
# then Wine fails to start one of many processes at once: it ends at once with
# a failure, or hangs, without a byte of output, before the program ran. Only
# such a start is tried once more; a program that ran (it printed something)
# keeps its result, however long it takes, and so does the second try.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# Every program here prints its first line within a second or two of starting.
silent_limit=${QUORVELS_WINE_SILENT_LIMIT:-30}
for try in 1 2; do
    "$@" >"$out" 2>"$err" &
    pid=$!
    waited=0
    while [ "$try" -eq 1 ] && kill -0 "$pid" 2>/dev/null && [ ! -s "$out" ] && [ ! -s "$err" ] \
        && [ "$waited" -lt "$silent_limit" ]; do
        sleep 1
        waited=$((waited + 1))
    done
    hung=0
    if [ "$try" -eq 1 ] && kill -0 "$pid" 2>/dev/null && [ ! -s "$out" ] && [ ! -s "$err" ]; then
        hung=1
        kill -KILL "$pid" 2>/dev/null
    fi
    status=0
    wait "$pid" || status=$?
    if [ "$hung" -eq 0 ] && { [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ]; }; then
        break
    fi
    if [ "$try" -eq 1 ]; then
        if [ "$hung" -eq 1 ]; then
            echo "wine-run: the process printed nothing in ${silent_limit} s; starting it again" >&2
        else
            echo "wine-run: the process ended at once without output (status $status); starting it again" >&2
        fi
    fi
done
cat "$out"
cat "$err" >&2
exit "$status"
