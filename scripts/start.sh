#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Builds the viewer (release) and starts it in the current folder, where it
# looks for quorvels.dat first. Extra arguments go to the viewer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/run" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVELS_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/run"
exec "$root/build/run/src/app/quorvels" "$@"
