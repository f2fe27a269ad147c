# The Qt desktop program: the skinned controls and the main window in tresmic_ui, and the
# tresmic executable around them. Host builds only (included from HostTargets.cmake).
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)

file(GLOB TRESMIC_UI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/ui/*.cpp)
list(FILTER TRESMIC_UI_SOURCES EXCLUDE REGEX "/main\\.cpp$")
# The user's instructions (docs/instructions.md) are built into the program.
add_library(tresmic_ui STATIC ${TRESMIC_UI_SOURCES} ${PROJECT_SOURCE_DIR}/src/ui/instructions.qrc)
set_target_properties(tresmic_ui PROPERTIES AUTOMOC ON AUTORCC ON)
target_compile_definitions(tresmic_ui PRIVATE TRESMIC_VERSION="${PROJECT_VERSION}")
target_link_libraries(tresmic_ui PUBLIC tresmic_ticker_ui tresmic_core tresmic_png Qt6::Widgets Qt6::Multimedia)
tresmic_warnings(tresmic_ui)

add_executable(tresmic ${PROJECT_SOURCE_DIR}/src/ui/main.cpp)
target_link_libraries(tresmic PRIVATE tresmic_ui tresmic_backend tresmic_core)
add_dependencies(tresmic dictionary)
tresmic_warnings(tresmic)
install(TARGETS tresmic DESTINATION bin COMPONENT gui)

# Without a display the program says so and exits; Qt left alone would abort the process.
foreach(_display IN ITEMS unset :97)
    if(_display STREQUAL "unset")
        set(_env --unset=DISPLAY)
    else()
        set(_env DISPLAY=${_display})
    endif()
    add_test(NAME tresmic_without_display_${_display}
             COMMAND ${CMAKE_COMMAND} -E env ${_env} --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                     ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tresmic>
                     -P ${PROJECT_SOURCE_DIR}/cmake/ExpectCleanExit.cmake)
endforeach()
