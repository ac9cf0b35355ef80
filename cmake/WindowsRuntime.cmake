# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# The cross build for Windows (no windeployqt there): every program lands in
# <build>/bin, beside the DLLs, plugins and translations it needs, so the tests
# under Wine run against the very files `cmake --install` writes. One table
# below names them; native Windows builds use Qt's deployment instead.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(QUORVELS_WINDOWS_BIN "${CMAKE_BINARY_DIR}/bin")
file(MAKE_DIRECTORY "${QUORVELS_WINDOWS_BIN}")

# Debian's Qt translations (qt6-translations-l10n), the same files on any system.
set(QUORVELS_QT_TRANSLATIONS_DIR "/usr/share/qt6/translations" CACHE PATH
    "Folder with Qt's translations (qtbase_de.qm) for the Windows folder")

# Adds FILES to the program folder below DESTINATION ("." for beside the
# programs): copied into the build's bin now, and installed unless BUILD_ONLY.
function(quorvels_windows_runtime)
    cmake_parse_arguments(PARSE_ARGV 0 arg "BUILD_ONLY" "DESTINATION" "FILES")
    foreach(file IN LISTS arg_FILES)
        if(NOT EXISTS "${file}")
            message(FATAL_ERROR "Quorvels: ${file}, needed beside the Windows programs, is missing")
        endif()
        file(COPY "${file}" DESTINATION "${QUORVELS_WINDOWS_BIN}/${arg_DESTINATION}")
        if(NOT arg_BUILD_ONLY)
            install(FILES "${file}" DESTINATION "${CMAKE_INSTALL_BINDIR}/${arg_DESTINATION}")
        endif()
    endforeach()
endfunction()

# The DLL of each imported Qt target (Qt's MinGW build has only its Release files).
function(quorvels_qt_files variable)
    set(files)
    foreach(target IN LISTS ARGN)
        get_target_property(location ${target} IMPORTED_LOCATION_RELEASE)
        if(NOT location)
            get_target_property(location ${target} LOCATION)
        endif()
        list(APPEND files "${location}")
    endforeach()
    set(${variable} "${files}" PARENT_SCOPE)
endfunction()

# The C++ runtime of the compiler, which Qt's DLLs and the programs share.
set(runtime)
foreach(dll IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE location OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(location "${location}" REALPATH)
    list(APPEND runtime "${location}")
endforeach()
quorvels_windows_runtime(DESTINATION . FILES ${runtime})

if(QUORVELS_BUILD_APP)
    quorvels_qt_files(qtDlls Qt6::Core Qt6::Gui Qt6::Widgets)
    quorvels_qt_files(platform Qt6::QWindowsIntegrationPlugin)
    quorvels_qt_files(style Qt6::QWindowsVistaStylePlugin)
    quorvels_windows_runtime(DESTINATION . FILES ${qtDlls})
    quorvels_windows_runtime(DESTINATION plugins/platforms FILES ${platform})
    quorvels_windows_runtime(DESTINATION plugins/styles FILES ${style})
    quorvels_windows_runtime(DESTINATION translations FILES "${QUORVELS_QT_TRANSLATIONS_DIR}/qtbase_de.qm")
    # Qt looks for its plugins and translations where this file says, beside the program.
    file(WRITE "${CMAKE_BINARY_DIR}/windows/qt.conf" "[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n")
    quorvels_windows_runtime(DESTINATION . FILES "${CMAKE_BINARY_DIR}/windows/qt.conf")
    # Only for the tests: Qt Test, and the offscreen platform they run on.
    if(QUORVELS_BUILD_TESTS)
        find_package(Qt6 REQUIRED COMPONENTS Test)
        quorvels_qt_files(testDll Qt6::Test)
        quorvels_qt_files(offscreen Qt6::QOffscreenIntegrationPlugin)
        quorvels_windows_runtime(BUILD_ONLY DESTINATION . FILES ${testDll})
        quorvels_windows_runtime(BUILD_ONLY DESTINATION plugins/platforms FILES ${offscreen})
    endif()
endif()
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME LICENSE.txt)

# What is installed (and so what the ZIP and the installer ship) goes without
# debug information: the DLLs and programs carry megabytes of it, which only a
# debugger wants, and it has one in the build tree, which keeps them whole.
# Called last, so that every program and DLL is installed before.
function(quorvels_windows_strip_installed)
    if(NOT CMAKE_STRIP)
        message(FATAL_ERROR "Quorvels: no strip for the Windows files (CMAKE_STRIP)")
    endif()
    install(CODE "
        foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
            if(file MATCHES \"[.](exe|dll)$\")
                execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
            endif()
        endforeach()")
endfunction()
