# Warnings on everywhere; treated as errors when CI is set.
function(tresmic_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                 -Wno-sign-conversion)
    endif()
    if(DEFINED ENV{CI} AND NOT "$ENV{CI}" STREQUAL "" AND NOT "$ENV{CI}" STREQUAL "0")
        if(NOT MSVC)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
