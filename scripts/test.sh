#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Builds everything with warnings as errors and runs every test. GUI tests use
# Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev -j "$(nproc)"
