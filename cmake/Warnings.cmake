# The project's warning set; QUORVELS_WERROR (on in CI) turns warnings into errors.
function(quorvels_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8 $<$<BOOL:${QUORVELS_WERROR}>:/WX>)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow
                               $<$<BOOL:${QUORVELS_WERROR}>:-Werror>)
    endif()
endfunction()
