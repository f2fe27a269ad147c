# TRESMIC_SANITIZE=address,undefined or thread: applied to every target of the build.
if(TRESMIC_SANITIZE)
    set(_san "-fsanitize=${TRESMIC_SANITIZE}")
    # A Debug build at -O1, as the sanitizers' own guides advise: at -O0 the screen suites
    # under the address sanitizer ran past their time-out on a loaded machine.
    # A report needs file:line only: line tables (-g1; clang's -gline-tables-only) instead of
    # full debug information take a third off the compiler's time.
    add_compile_options(${_san} $<$<CONFIG:Debug>:-O1> -g1 -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    # gcc's uninitialised-use analysis with the sanitizers' checks inlined warns inside the
    # standard library's <regex>, where nothing is uninitialised.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(${_san})
    # Bounds checks of the standard library and of PixelBuffer are on in sanitizer builds.
    add_compile_definitions(_GLIBCXX_ASSERTIONS TRESMIC_BOUNDS_CHECKS=1)
endif()
