# The ticker's window side: the strip (Qt 6 Widgets) and its start-up on the main window.
# Included by HostTargets.cmake after tresmic_net.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

file(GLOB TRESMIC_TICKER_UI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/tickerui/*.cpp)
add_library(tresmic_ticker_ui STATIC ${TRESMIC_TICKER_UI_SOURCES})
set_target_properties(tresmic_ticker_ui PROPERTIES AUTOMOC ON)
target_link_libraries(tresmic_ticker_ui PUBLIC tresmic_net tresmic_core Qt6::Widgets)
tresmic_warnings(tresmic_ticker_ui)

# A plain window with the strip over a rectangle, for looking at it (and for the screenshot).
add_executable(tresmic-ticker-demo ${PROJECT_SOURCE_DIR}/tools/ticker-demo/main.cpp)
target_link_libraries(tresmic-ticker-demo PRIVATE tresmic_ticker_ui)
tresmic_warnings(tresmic-ticker-demo)
