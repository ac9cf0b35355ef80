# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# Sourced by the scripts that need an X display of their own:
#   startXvfb FOLDER WIDTHxHEIGHT
# starts Xvfb on a free display number (the server picks it), exports DISPLAY
# and sets xvfbPid; its log is FOLDER/xvfb.log.
startXvfb() {
    exec 3>"$1/display"
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp >"$1/xvfb.log" 2>&1 &
    xvfbPid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$1/display" ]; then
        echo "Xvfb did not start: $(cat "$1/xvfb.log")" >&2
        return 1
    fi
    export DISPLAY=:$(cat "$1/display")
}
