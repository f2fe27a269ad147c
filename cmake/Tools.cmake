# Host tools under tools/. Included by HostTargets.cmake, so only in host builds.

# tools/art: the practice game's sprites and the reader's templates. Its drawing code is a
# library so that the practice tests compose the same screens.
if(TARGET tresmic_png)
    file(GLOB TRESMIC_ART_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/art/*.cpp)
    list(FILTER TRESMIC_ART_SOURCES EXCLUDE REGEX "/main\\.cpp$")
    add_library(tresmic_practice_art STATIC ${TRESMIC_ART_SOURCES})
    target_include_directories(tresmic_practice_art PUBLIC ${PROJECT_SOURCE_DIR}/tools/art)
    # FreeType sets the captions of the program's buttons.
    find_package(Freetype REQUIRED)
    target_link_libraries(tresmic_practice_art PUBLIC tresmic_core tresmic_png Freetype::Freetype)
    tresmic_warnings(tresmic_practice_art)

    add_executable(tresmic-art ${PROJECT_SOURCE_DIR}/tools/art/main.cpp)
    target_link_libraries(tresmic-art PRIVATE tresmic_practice_art)
    tresmic_warnings(tresmic-art)

    # The practice suite is created by Tests.cmake, after this file: link it once it exists.
    function(tresmic_link_practice_tests)
        if(TARGET test_practice)
            target_link_libraries(test_practice PRIVATE tresmic_practice_art)
        endif()
    endfunction()
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tresmic_link_practice_tests)
endif()

# tools/variants: screens a little unlike the practice game's (colour profiles, noise, another
# font rendering, display scales). A library so that the variant tests make them in process.
if(TARGET tresmic_png)
    add_library(tresmic_screen_variants STATIC ${PROJECT_SOURCE_DIR}/tools/variants/ScreenVariants.cpp)
    target_include_directories(tresmic_screen_variants PUBLIC ${PROJECT_SOURCE_DIR}/tools/variants
                                                              ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(tresmic_screen_variants PUBLIC tresmic_core)
    tresmic_warnings(tresmic_screen_variants)

    add_executable(tresmic-variants ${PROJECT_SOURCE_DIR}/tools/variants/main.cpp)
    target_link_libraries(tresmic-variants PRIVATE tresmic_screen_variants tresmic_png)
    tresmic_warnings(tresmic-variants)

    function(tresmic_link_variant_tests)
        if(TARGET test_screen_variants)
            target_link_libraries(test_screen_variants PRIVATE tresmic_screen_variants)
        endif()
    endfunction()
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tresmic_link_variant_tests)
endif()
