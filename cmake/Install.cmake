# The installed layout, as a Linux desktop expects it (prefix /usr in the Debian package):
#   bin/                         tresmic, tresmic-cli
#   share/tresmic/               dictionary.dat, Korvane.wav (found there by ShippedFilePath, so
#                                bin/ and share/ must stay siblings)
#   share/applications/          the menu entry
#   share/icons/hicolor/NxN/apps the icon, made from icon bitmap 128 by tools/assets
#   share/metainfo/              the AppStream entry for software centres
#   share/man/man1/              tresmic.1, tresmic-cli.1
# Two install components: cli (tresmic-cli and the dictionary, no Qt) and gui (the rest).
# Included from HostTargets.cmake once the programs exist.

set(TRESMIC_APP_ID example.tresmic.Tresmic)
set(TRESMIC_LINUX_RES ${PROJECT_SOURCE_DIR}/res/linux)
set(TRESMIC_STAGE ${PROJECT_BINARY_DIR}/install-files)
# Date of the release named by the project's version; change both together.
set(TRESMIC_RELEASE_DATE 2026-12-15)

# tresmic-assets: the icons and the start-up sound, from the program's own resources.
file(GLOB TRESMIC_ASSETS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/assets/*.cpp)
list(FILTER TRESMIC_ASSETS_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(tresmic_desktop_assets STATIC ${TRESMIC_ASSETS_SOURCES})
target_include_directories(tresmic_desktop_assets PUBLIC ${PROJECT_SOURCE_DIR}/tools/assets)
target_link_libraries(tresmic_desktop_assets PUBLIC tresmic_core)
tresmic_warnings(tresmic_desktop_assets)
add_executable(tresmic-assets ${PROJECT_SOURCE_DIR}/tools/assets/main.cpp)
target_link_libraries(tresmic-assets PRIVATE tresmic_desktop_assets tresmic_png)
tresmic_warnings(tresmic-assets)

set(TRESMIC_ICON_BITMAP ${PROJECT_SOURCE_DIR}/res/bitmaps/128.bmp)
set(TRESMIC_ICON_SIZES 16 22 24 32 48 64 128 256)
set(staged "")
foreach(size IN LISTS TRESMIC_ICON_SIZES)
    set(png ${TRESMIC_STAGE}/icons/${size}x${size}/tresmic.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TRESMIC_STAGE}/icons/${size}x${size}
        COMMAND tresmic-assets icon ${TRESMIC_ICON_BITMAP} ${size} ${png}
        DEPENDS tresmic-assets ${TRESMIC_ICON_BITMAP}
        COMMENT "Icon ${size}x${size}"
        VERBATIM)
    list(APPEND staged ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT gui)
endforeach()

set(TRESMIC_SOUND ${TRESMIC_STAGE}/Korvane.wav)
add_custom_command(
    OUTPUT ${TRESMIC_SOUND}
    COMMAND tresmic-assets chime ${TRESMIC_SOUND}
    DEPENDS tresmic-assets
    COMMENT "Start-up sound"
    VERBATIM)
list(APPEND staged ${TRESMIC_SOUND})

# Man pages and the Debian changelogs are installed compressed, without a time stamp.
find_program(TRESMIC_GZIP gzip REQUIRED)
function(tresmic_gzip out_var source name)
    set(out ${TRESMIC_STAGE}/${name}.gz)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${TRESMIC_STAGE}/${name}
        COMMAND ${TRESMIC_GZIP} -9nf ${TRESMIC_STAGE}/${name}
        DEPENDS ${source}
        VERBATIM)
    set(${out_var} ${out} PARENT_SCOPE)
endfunction()
tresmic_gzip(man_gui ${TRESMIC_LINUX_RES}/tresmic.1 tresmic.1)
tresmic_gzip(man_cli ${TRESMIC_LINUX_RES}/tresmic-cli.1 tresmic-cli.1)
configure_file(${TRESMIC_LINUX_RES}/changelog.Debian.in ${TRESMIC_STAGE}/changelog.Debian.in @ONLY)
tresmic_gzip(changelog ${TRESMIC_STAGE}/changelog.Debian.in changelog.Debian)
list(APPEND staged ${man_gui} ${man_cli} ${changelog})

configure_file(${TRESMIC_LINUX_RES}/${TRESMIC_APP_ID}.metainfo.xml.in
               ${TRESMIC_STAGE}/${TRESMIC_APP_ID}.metainfo.xml @ONLY)
add_custom_target(install_files ALL DEPENDS ${staged})

install(FILES ${TRESMIC_DICTIONARY} DESTINATION share/tresmic COMPONENT cli)
install(FILES ${TRESMIC_SOUND} DESTINATION share/tresmic COMPONENT gui)
install(FILES ${TRESMIC_LINUX_RES}/${TRESMIC_APP_ID}.desktop DESTINATION share/applications
        COMPONENT gui)
install(FILES ${TRESMIC_STAGE}/${TRESMIC_APP_ID}.metainfo.xml DESTINATION share/metainfo
        COMPONENT gui)
install(FILES ${man_gui} DESTINATION share/man/man1 COMPONENT gui)
install(FILES ${man_cli} DESTINATION share/man/man1 COMPONENT cli)
# Each Debian package carries its own copyright and changelog. The dictionary's word list asks
# for its notice in every copy, so its copyright file is appended.
set(TRESMIC_WORD_LIST_COPYRIGHT /usr/share/doc/scowl/copyright CACHE FILEPATH
    "Copyright file of the word list of dictionary.dat")
file(READ ${TRESMIC_LINUX_RES}/copyright copyright_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRESMIC_LINUX_RES}/copyright)
if(EXISTS ${TRESMIC_WORD_LIST_COPYRIGHT})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TRESMIC_WORD_LIST_COPYRIGHT})
    file(READ ${TRESMIC_WORD_LIST_COPYRIGHT} word_list_copyright)
    string(APPEND copyright_text "\n---- The word list of the default dictionary ----\n\n"
           "${word_list_copyright}")
else()
    message(WARNING "${TRESMIC_WORD_LIST_COPYRIGHT} not found: the package's copyright file "
                    "lacks the word list's notice")
endif()
file(WRITE ${TRESMIC_STAGE}/copyright.tmp "${copyright_text}")
file(COPY_FILE ${TRESMIC_STAGE}/copyright.tmp ${TRESMIC_STAGE}/copyright ONLY_IF_DIFFERENT)
foreach(pair gui:tresmic cli:tresmic-cli)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 component)
    list(GET pair 1 package)
    install(FILES ${TRESMIC_STAGE}/copyright ${changelog} DESTINATION share/doc/${package}
            COMPONENT ${component})
    install(FILES ${TRESMIC_LINUX_RES}/lintian/${package} DESTINATION share/lintian/overrides
            COMPONENT ${component})
endforeach()

# The tests of tools/assets (tests/assets) are created by Tests.cmake, after this file.
function(tresmic_link_assets_tests)
    if(TARGET test_assets)
        target_link_libraries(test_assets PRIVATE tresmic_desktop_assets)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tresmic_link_assets_tests)

include(${PROJECT_SOURCE_DIR}/cmake/Package.cmake)
