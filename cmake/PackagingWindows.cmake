# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# CPack for Windows: the installed folder as quorvels-<version>-win64.zip and
# as the German NSIS installer quorvels-<version>-win64.exe
# (packaging/windows/NSIS.template.in). makensis may be Debian's.

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME "quorvels-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvels)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorvels)
set(CPACK_NSIS_PACKAGE_NAME Quorvels)
set(CPACK_NSIS_DISPLAY_NAME Quorvels)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/packaging/icons/quorvels.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/packaging/icons/quorvels.ico")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# The installer's version record wants four numbers.
set(CPACK_QUORVELS_FILE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
# CPack finds the installer script here before its own.
list(PREPEND CMAKE_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/windows")
