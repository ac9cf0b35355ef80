# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# cmake -DREADELF=readelf -DFILES="a;b" -P CheckRunPath.cmake
# Fails when a program's RUNPATH or RPATH has an empty entry, which the loader
# reads as the current folder: started there, the program would load a planted
# library.

foreach(file IN LISTS FILES)
    execute_process(COMMAND "${READELF}" -d "${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read ${file}")
    endif()
    string(REGEX MATCHALL "Library (runpath|rpath): \\[[^]\n]*\\]" paths "${dynamic}")
    foreach(path IN LISTS paths)
        string(REGEX REPLACE "^Library (runpath|rpath): \\[(.*)\\]$" "\\2" entries "${path}")
        if(entries STREQUAL "" OR entries MATCHES "(^:|::|:$)")
            message(FATAL_ERROR "${file}: empty search path entry in ${path}")
        endif()
        message(STATUS "${file}: ${path}")
    endforeach()
endforeach()
