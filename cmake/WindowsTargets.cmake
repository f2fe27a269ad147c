# The Windows programs: the Win32 backend, PNG through WIC and tresmic-cli.exe. They need only
# mingw-w64's own libraries, so they are built in core-only cross builds too.

# The core asks the shell for the user's application data folder.
target_link_libraries(tresmic_core PUBLIC shell32 ole32 uuid)

# PNG through the Windows Imaging Component (Debian has no libpng for mingw).
add_library(tresmic_png STATIC ${PROJECT_SOURCE_DIR}/src/codec/PngFile.cpp
                               ${PROJECT_SOURCE_DIR}/src/codec/wic/WicPngCodec.cpp)
target_link_libraries(tresmic_png PUBLIC tresmic_core windowscodecs ole32 uuid)
tresmic_warnings(tresmic_png)

# The Win32 desktop: USER windows and input, GDI capture.
file(GLOB TRESMIC_WIN32_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/win32/*.cpp)
add_library(tresmic_win32 STATIC ${TRESMIC_WIN32_SOURCES})
target_link_libraries(tresmic_win32 PUBLIC tresmic_core user32 gdi32)
tresmic_warnings(tresmic_win32)

file(GLOB TRESMIC_BACKEND_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/backend/*.cpp)
add_library(tresmic_backend STATIC ${TRESMIC_BACKEND_SOURCES})
target_link_libraries(tresmic_backend PUBLIC tresmic_core tresmic_win32)
tresmic_warnings(tresmic_backend)

# The ticker's download over HTTPS through WinHTTP.
add_library(tresmic_net STATIC ${PROJECT_SOURCE_DIR}/src/net/WinHttpTickerDownloader.cpp)
target_link_libraries(tresmic_net PUBLIC tresmic_core winhttp advapi32)
tresmic_warnings(tresmic_net)

# The manifest: per-monitor DPI awareness and UTF-8 as the narrow code page.
set(TRESMIC_MANIFEST_RC ${PROJECT_SOURCE_DIR}/res/windows/manifest.rc)

# The default dictionary beside the executables, made the same way as on Linux.
include(${PROJECT_SOURCE_DIR}/cmake/DefaultDictionary.cmake)

# tresmic-cli.exe, statically linked (the toolchain file links the runtime statically).
file(GLOB TRESMIC_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/cli/*.cpp)
add_executable(tresmic-cli ${TRESMIC_CLI_SOURCES} ${TRESMIC_MANIFEST_RC})
target_link_libraries(tresmic-cli PRIVATE tresmic_backend tresmic_png tresmic_fake tresmic_core)
add_dependencies(tresmic-cli dictionary)
tresmic_warnings(tresmic-cli)

include(${PROJECT_SOURCE_DIR}/cmake/Installer.cmake)

# practice-win.exe: the practice game in a Win32 window, drawn by tools/art's sprite and screen
# code (the page's pixels), with the page's rules and words.
set(TRESMIC_PRACTICE_WORDS_CPP ${PROJECT_BINARY_DIR}/generated/PracticeWords.cpp)
add_custom_command(
    OUTPUT ${TRESMIC_PRACTICE_WORDS_CPP}
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/practice/words.js
            -DOUT=${TRESMIC_PRACTICE_WORDS_CPP} -P ${PROJECT_SOURCE_DIR}/cmake/PracticeWordsSource.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/practice/words.js ${PROJECT_SOURCE_DIR}/cmake/PracticeWordsSource.cmake)
add_library(tresmic_practice_game STATIC
    ${PROJECT_SOURCE_DIR}/tools/art/PixelFont.cpp ${PROJECT_SOURCE_DIR}/tools/art/PracticeLayout.cpp
    ${PROJECT_SOURCE_DIR}/tools/art/PracticeScreen.cpp ${PROJECT_SOURCE_DIR}/tools/art/PracticeSprites.cpp
    ${PROJECT_SOURCE_DIR}/tools/practice-win/PracticeGame.cpp ${TRESMIC_PRACTICE_WORDS_CPP})
target_include_directories(tresmic_practice_game PUBLIC ${PROJECT_SOURCE_DIR}/tools/art
                                                        ${PROJECT_SOURCE_DIR}/tools/practice-win)
target_link_libraries(tresmic_practice_game PUBLIC tresmic_core)
add_executable(practice-win WIN32 ${PROJECT_SOURCE_DIR}/tools/practice-win/main.cpp ${TRESMIC_MANIFEST_RC})
target_link_libraries(practice-win PRIVATE tresmic_practice_game tresmic_win32)
# A console program too, so that usage errors reach the terminal.
target_link_options(practice-win PRIVATE -mconsole)
tresmic_warnings(practice-win)

# The Win32 capture benchmark, run by bench/run under wine.
add_executable(bench_win32_capture ${PROJECT_SOURCE_DIR}/bench/win32/capture_win32.cpp)
target_link_libraries(bench_win32_capture PRIVATE tresmic_win32 tresmic_core)
tresmic_warnings(bench_win32_capture)

# The practice suite's drawing code: the sprites, screens and templates of tools/art. The
# program's own pictures are left out: their captions need FreeType, which mingw lacks; the
# suite checks the committed ones instead, which the host build proves are what the tool draws.
add_library(tresmic_practice_art STATIC ${PROJECT_SOURCE_DIR}/tools/art/ArtWriter.cpp
                                        ${PROJECT_SOURCE_DIR}/tools/art/EditorArt.cpp)
target_link_libraries(tresmic_practice_art PUBLIC tresmic_practice_game tresmic_png)
tresmic_warnings(tresmic_practice_art)
function(tresmic_link_practice_tests)
    if(TARGET test_practice)
        target_link_libraries(test_practice PRIVATE tresmic_practice_art)
        target_compile_definitions(test_practice PRIVATE TRESMIC_NO_PROGRAM_ART)
    endif()
    # The WinHTTP download's suite, once more against an https server nobody trusts.
    if(TARGET test_net_win)
        target_link_libraries(test_net_win PRIVATE tresmic_net ws2_32)
        add_test(NAME net_win_untrusted_tls
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/net_win/untrusted-tls ${TRESMIC_WINE}
                         $<TARGET_FILE:test_net_win>)
    endif()
    # The command-line suites run the program they test.
    foreach(suite cli cli_text)
        if(TARGET test_${suite})
            add_dependencies(test_${suite} tresmic-cli)
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tresmic_link_practice_tests)
include(${PROJECT_SOURCE_DIR}/cmake/Win32Ui.cmake)
