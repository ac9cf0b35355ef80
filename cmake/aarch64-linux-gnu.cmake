# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross build for 64-bit ARM Linux with Debian's cross compiler, run under
# qemu-user. The target's own libraries (uchardet) come from Debian's arm64
# packages installed beside the build machine's (multiarch).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross compiler's C and C++ libraries, then the multiarch folders of
# /usr (lib/aarch64-linux-gnu only: nothing of the build machine's own).
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must offer only what is installed for arm64.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# CTest and gtest_discover_tests start the programs under qemu. They run on the
# arm64 C library installed with uchardet's arm64 package (multiarch, in
# /lib/aarch64-linux-gnu), where they find uchardet too; not on the cross
# compiler's copy in /usr/aarch64-linux-gnu, whose loader, as -L would pick it,
# goes with the other copy's libc and hangs at the first thread's start.
find_program(QUORVELS_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${QUORVELS_QEMU_AARCH64}")
