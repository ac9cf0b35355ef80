#!/usr/bin/env bash
# Builds the viewer (release) and starts it. Extra arguments go to the viewer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVELS_BUILD_TESTS=OFF >/dev/null
cmake --build build/run
exec build/run/src/app/quorvels "$@"
