# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# variant, which has std::thread and std::mutex), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must not offer the build machine's libraries (their headers and
# Linux .so files): only what is installed for MinGW-w64 counts.
set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig:${CMAKE_FIND_ROOT_PATH}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Everything linked in, so the programs need no MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Lets CTest and gtest_discover_tests start the .exe files under Wine, with a
# Wine folder of the build's own, so nothing lands in the user's home.
find_program(QUORVELS_WINE NAMES wine wine64 REQUIRED)
set(QUORVELS_WINE_HOME "${CMAKE_BINARY_DIR}/wine-home")
set(CMAKE_CROSSCOMPILING_EMULATOR env
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" WINEARCH=win64 WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d"
    "HOME=${QUORVELS_WINE_HOME}" "XDG_CONFIG_HOME=${QUORVELS_WINE_HOME}/.config"
    "XDG_DATA_HOME=${QUORVELS_WINE_HOME}/.local/share" "XDG_CACHE_HOME=${QUORVELS_WINE_HOME}/.cache"
    "${QUORVELS_WINE}")
