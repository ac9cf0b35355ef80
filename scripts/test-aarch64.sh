#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross-builds the core and its tests for 64-bit ARM Linux with Debian's cross
# compiler into build/aarch64 (warnings as errors) and runs them under
# qemu-user, so the line scanner's plain loop (no SSE2 there) is tested for
# real. uchardet for arm64 is Debian's own package, installed beside the build
# machine's (multiarch). The dump tool's tests start the tool as a process,
# which needs a qemu binfmt registration; they run in the native builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-aarch64-linux-gnu qemu-user libuchardet-dev:arm64

cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64
ctest --preset aarch64 -j "$(nproc)"
