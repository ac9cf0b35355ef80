# SPDX-FileCopyrightText: 2026 Quorvels-Team
# SPDX-License-Identifier: MIT

# The project's warning set; QUORVELS_WERROR (on in CI) turns warnings into errors.
function(quorvels_warnings target)
    if(MSVC)
        # C4324 reports the padding that alignas(64) asks for, to keep the
        # threads' state on cache lines of its own.
        target_compile_options(${target} PRIVATE /W4 /wd4324 /utf-8 $<$<BOOL:${QUORVELS_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                               $<$<BOOL:${QUORVELS_WERROR}>:-Werror>)
        # GCC 12 reports false -Wrestrict errors inside std::string's operator+ at -O3 (GCC bug 105329).
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE -Wno-restrict)
        endif()
    endif()
endfunction()
