# TRESMIC_SANITIZE=address,undefined or thread: applied to every target of the build.
if(TRESMIC_SANITIZE)
    set(_san "-fsanitize=${TRESMIC_SANITIZE}")
    add_compile_options(${_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(${_san})
    # Bounds checks of the standard library and of PixelBuffer are on in sanitizer builds.
    add_compile_definitions(_GLIBCXX_ASSERTIONS TRESMIC_BOUNDS_CHECKS=1)
endif()
