# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# cmake -DDIR=src/app -P CheckIncludeCycles.cmake
# Fails when two classes' files of DIR include each other's header (A.cpp or
# A.h includes B.h, and B.cpp or B.h includes A.h): each file pair may use
# another only one way.

cmake_minimum_required(VERSION 3.25)

file(GLOB files RELATIVE "${DIR}" "${DIR}/*.h" "${DIR}/*.cpp")
if(NOT files)
    message(FATAL_ERROR "no sources in ${DIR}")
endif()
set(units)
foreach(file IN LISTS files)
    string(REGEX REPLACE "\\.(h|cpp)$" "" unit "${file}")
    list(APPEND units "${unit}")
    file(STRINGS "${DIR}/${file}" includes REGEX "^#include \"[^\"]+\\.h\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\\.h\".*$" "\\1" used "${line}")
        if(EXISTS "${DIR}/${used}.h" AND NOT used STREQUAL unit)
            list(APPEND "uses_${unit}" "${used}")
        endif()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES units)
set(pairs 0)
foreach(unit IN LISTS units)
    foreach(used IN LISTS "uses_${unit}")
        math(EXPR pairs "${pairs} + 1")
        if(unit IN_LIST "uses_${used}")
            message(SEND_ERROR "${unit} and ${used} include each other")
        endif()
    endforeach()
endforeach()
message(STATUS "${pairs} uses among ${DIR}'s files, none both ways")
