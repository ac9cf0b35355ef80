# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# variant, which has std::thread and std::mutex), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The MinGW-w64 system folder, and the prefixes handed in with
# CMAKE_PREFIX_PATH (Qt and uchardet built for Windows by
# scripts/build-qt-windows.sh), are where packages for Windows live.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must not offer the build machine's libraries (their headers and
# Linux .so files): only what is installed for MinGW-w64 counts.
# (pkg_check_modules adds CMAKE_PREFIX_PATH's own pkgconfig folders.)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/x86_64-w64-mingw32/lib/pkgconfig:/usr/x86_64-w64-mingw32/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# No -static: Qt's DLLs use libstdc++-6.dll, and one C++ runtime serves the
# whole process. The build copies the runtime DLLs beside the programs
# (cmake/WindowsRuntime.cmake).

# Lets CTest and gtest_discover_tests start the .exe files under Wine, with a
# Wine folder of the build's own, so nothing lands in the user's home. Wine
# hands a Windows program no QT_* variable; WINEQT_X arrives there as QT_X.
find_program(QUORVELS_WINE NAMES wine wine64 REQUIRED)
set(QUORVELS_WINE_HOME "${CMAKE_BINARY_DIR}/wine-home")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh" env
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" WINEARCH=win64 WINEDEBUG=-all
    "WINEDLLOVERRIDES=winemenubuilder.exe,mscoree,mshtml=d"
    "HOME=${QUORVELS_WINE_HOME}" "XDG_CONFIG_HOME=${QUORVELS_WINE_HOME}/.config"
    "XDG_DATA_HOME=${QUORVELS_WINE_HOME}/.local/share" "XDG_CACHE_HOME=${QUORVELS_WINE_HOME}/.cache"
    "${QUORVELS_WINE}")
