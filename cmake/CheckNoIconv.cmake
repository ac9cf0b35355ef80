# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT
#
# cmake -DREADELF=readelf -DFILES="a;b" -P CheckNoIconv.cmake
# Fails when a program calls iconv: the code pages are compiled in, so every
# system reads a file's bytes as the same characters.

foreach(file IN LISTS FILES)
    execute_process(COMMAND "${READELF}" --dyn-syms -W "${file}" OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cannot read ${file}")
    endif()
    string(REGEX MATCH "[^ \n]*iconv[^ \n]*" found "${symbols}")
    if(found)
        message(FATAL_ERROR "${file} calls ${found}")
    endif()
    message(STATUS "${file}: no iconv")
endforeach()
