# Each folder tests/<suite>/ holding .cpp files becomes one GoogleTest executable test_<suite>,
# registered with CTest. A suite folder with a file named HOST_ONLY is skipped in core-only
# (cross) builds: it needs libraries the cross toolchain does not have. A suite with a file named
# TICKER_UI is host-only too, links the ticker's strip and download with QtTest, and runs on
# Qt's offscreen platform. A suite folder with a file named QT_WIDGETS is a QtTest suite of the
# desktop program instead: host builds only, its own main, linked with the Qt widgets and
# tresmic_ui, run on Qt's offscreen platform.
if(CMAKE_CROSSCOMPILING)
    # Debian ships GoogleTest's sources; build them with the cross compiler.
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(TRESMIC_GTEST_MAIN gtest_main)
else()
    find_package(GTest REQUIRED)
    set(TRESMIC_GTEST_MAIN GTest::gtest_main)
endif()

# Test doubles only the tests use (the scripted game screen), linked into every suite.
file(GLOB TRESMIC_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
add_library(tresmic_test_support STATIC ${TRESMIC_TEST_SUPPORT_SOURCES})
target_link_libraries(tresmic_test_support PUBLIC tresmic_core)
tresmic_warnings(tresmic_test_support)

# How the test suites' own sources are compiled. The product's libraries keep the build type
# (and a sanitizer build instruments the suites too); a test body is a list of calls into them
# and its checks, and GoogleTest's macros make most of the compiler's work: at -Og with line
# tables only (enough for a failure's file:line and a sanitizer's stack) it compiles in half the
# time of -O2 -g. Unity batches parse GoogleTest and the project's headers once per batch, not
# once per file. TRESMIC_TEST_FAST_BUILD=OFF gives the suites the build type's flags, for a
# debugger's full view of a test.
option(TRESMIC_TEST_FAST_BUILD "Test suites at -Og with line tables, in unity batches" ON)
set(TRESMIC_TEST_UNITY_BATCH 4 CACHE STRING "Test sources per unity batch (1: no unity build)")
function(tresmic_test_build target suite_dir)
    if(NOT TRESMIC_TEST_FAST_BUILD OR MSVC)
        return()
    endif()
    target_compile_options(${target} PRIVATE -Og $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
    # A suite whose files share names in their anonymous namespaces holds a file named
    # NO_UNITY and is compiled file by file.
    if(TRESMIC_TEST_UNITY_BATCH GREATER 1 AND NOT EXISTS ${suite_dir}/NO_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                              UNITY_BUILD_BATCH_SIZE ${TRESMIC_TEST_UNITY_BATCH})
        # gcc takes each file of a batch for a header, and a fixture in an anonymous namespace
        # of a header for a fault; in its own file it is the usual form.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

file(GLOB _suite_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/*)
foreach(suite_dir IN LISTS _suite_dirs)
    if(NOT IS_DIRECTORY ${suite_dir})
        continue()
    endif()
    get_filename_component(suite ${suite_dir} NAME)
    if(suite STREQUAL "support")
        continue()
    endif()
    if(TRESMIC_TEST_SUITES AND NOT suite IN_LIST TRESMIC_TEST_SUITES)
        continue()
    endif()
    # A HOST_ONLY suite that also holds a file named WINDOWS_TOO needs only what the Windows
    # build makes (PNG, the backend, tresmic-cli.exe); a suite with WINDOWS_ONLY runs only there.
    if(TRESMIC_CORE_ONLY AND NOT (WIN32 AND EXISTS ${suite_dir}/WINDOWS_TOO) AND
       (EXISTS ${suite_dir}/HOST_ONLY OR EXISTS ${suite_dir}/TICKER_UI OR
        EXISTS ${suite_dir}/QT_WIDGETS))
        continue()
    endif()
    if(EXISTS ${suite_dir}/WINDOWS_ONLY AND NOT WIN32)
        continue()
    endif()
    file(GLOB suite_sources CONFIGURE_DEPENDS ${suite_dir}/*.cpp)
    if(NOT suite_sources)
        continue()
    endif()
    add_executable(test_${suite} ${suite_sources})
    if(EXISTS ${suite_dir}/QT_WIDGETS)
        find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
        set_target_properties(test_${suite} PROPERTIES AUTOMOC ON)
        target_link_libraries(test_${suite} PRIVATE tresmic_ui Qt6::Widgets Qt6::Test tresmic_fake
                                                    tresmic_test_support tresmic_core)
    else()
        target_link_libraries(test_${suite} PRIVATE tresmic_fake tresmic_test_support tresmic_core
                                                    ${TRESMIC_GTEST_MAIN})
    endif()
    if(TARGET tresmic_test_resources)
        target_link_libraries(test_${suite} PRIVATE tresmic_test_resources)
    endif()
    if(EXISTS ${suite_dir}/HOST_ONLY OR EXISTS ${suite_dir}/WINDOWS_ONLY)
        if(TARGET tresmic_png)
            target_link_libraries(test_${suite} PRIVATE tresmic_png)
        endif()
        if(TARGET tresmic_backend)
            target_link_libraries(test_${suite} PRIVATE tresmic_backend)
        endif()
    endif()
    target_compile_definitions(test_${suite} PRIVATE
        TRESMIC_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
        TRESMIC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        TRESMIC_BINARY_DIR="${PROJECT_BINARY_DIR}")
    tresmic_warnings(test_${suite})
    tresmic_test_build(test_${suite} ${suite_dir})
    # Under Windows a WINDOWS_TOO file may name a GoogleTest filter: the tests that only
    # compute, as the Linux builds do already, are left to them.
    set(_suite_args "")
    if(WIN32 AND EXISTS ${suite_dir}/WINDOWS_TOO)
        file(STRINGS ${suite_dir}/WINDOWS_TOO _filter LIMIT_COUNT 1)
        if(_filter)
            set(_suite_args "--gtest_filter=${_filter}")
        endif()
    endif()
    # A SHARDS file names how many parts a long suite runs in: GoogleTest's own sharding, so
    # that ctest -j runs the parts side by side and each stays well inside its time-out under
    # the sanitizers.
    set(_shards 1)
    # A time-out catches a hang; the sanitizers run the screen suites several times slower
    # than a plain build, more so on a loaded machine.
    set(_timeout 600)
    if(TRESMIC_SANITIZE)
        set(_timeout 1200)
    endif()
    if(EXISTS ${suite_dir}/SHARDS)
        file(STRINGS ${suite_dir}/SHARDS _shards LIMIT_COUNT 1)
    endif()
    if(_shards GREATER 1)
        math(EXPR _last_shard "${_shards} - 1")
        foreach(_shard RANGE ${_last_shard})
            add_test(NAME ${suite}_${_shard} COMMAND test_${suite} ${_suite_args})
            set_tests_properties(${suite}_${_shard} PROPERTIES TIMEOUT ${_timeout} ENVIRONMENT
                "GTEST_TOTAL_SHARDS=${_shards};GTEST_SHARD_INDEX=${_shard}")
        endforeach()
    else()
        add_test(NAME ${suite} COMMAND test_${suite} ${_suite_args})
        set_tests_properties(${suite} PROPERTIES TIMEOUT ${_timeout})
    endif()
    if(EXISTS ${suite_dir}/TICKER_UI)
        find_package(Qt6 REQUIRED COMPONENTS Test)
        set_target_properties(test_${suite} PROPERTIES AUTOMOC ON)
        target_link_libraries(test_${suite} PRIVATE tresmic_ticker_ui Qt6::Test)
        set_tests_properties(${suite} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endif()
    if(EXISTS ${suite_dir}/QT_WIDGETS)
        set_tests_properties(${suite} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
        # Once more at twice the pixel density: the suite's main runs its high-DPI checks when
        # given --hidpi.
        add_test(NAME ${suite}_hidpi COMMAND test_${suite} --hidpi)
        set_tests_properties(${suite}_hidpi PROPERTIES TIMEOUT 600 ENVIRONMENT
            "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
    endif()
endforeach()
