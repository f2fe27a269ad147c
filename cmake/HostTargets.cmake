# Host-only targets: they need libpng or run at build time on the build machine.

# PNG codec on libpng, for screenshots, fixtures and the command line.
file(GLOB TRESMIC_PNG_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/codec/*.cpp)
if(TRESMIC_PNG_SOURCES)
    find_package(PNG REQUIRED)
    add_library(tresmic_png STATIC ${TRESMIC_PNG_SOURCES})
    target_link_libraries(tresmic_png PUBLIC tresmic_core PNG::PNG)
    tresmic_warnings(tresmic_png)
endif()

# The X11 desktop: Xlib with the XTest, XShm and RandR extensions.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(X11 REQUIRED)
    if(NOT TARGET X11::Xtst OR NOT TARGET X11::Xext OR NOT TARGET X11::Xrandr)
        message(FATAL_ERROR "the X11 backend needs libxtst-dev, libxext-dev and libxrandr-dev")
    endif()
    file(GLOB TRESMIC_X11_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/x11/*.cpp)
    add_library(tresmic_x11 STATIC ${TRESMIC_X11_SOURCES})
    target_link_libraries(tresmic_x11 PUBLIC tresmic_core X11::X11 X11::Xtst X11::Xext X11::Xrandr)
    tresmic_warnings(tresmic_x11)
endif()

# The desktop backend of the build's platform, chosen in src/backend/PlatformBackend.cpp.
file(GLOB TRESMIC_BACKEND_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/backend/*.cpp)
add_library(tresmic_backend STATIC ${TRESMIC_BACKEND_SOURCES})
target_link_libraries(tresmic_backend PUBLIC tresmic_core)
if(TARGET tresmic_x11)
    target_link_libraries(tresmic_backend PUBLIC tresmic_x11)
endif()
tresmic_warnings(tresmic_backend)

# The ticker's download over HTTPS (libcurl), then its strip (Qt).
file(GLOB TRESMIC_NET_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/net/*.cpp)
list(FILTER TRESMIC_NET_SOURCES EXCLUDE REGEX "/WinHttp[^/]*$")
find_package(CURL REQUIRED)
add_library(tresmic_net STATIC ${TRESMIC_NET_SOURCES})
target_link_libraries(tresmic_net PUBLIC tresmic_core CURL::libcurl)
tresmic_warnings(tresmic_net)
include(${PROJECT_SOURCE_DIR}/cmake/TickerUi.cmake)

include(${PROJECT_SOURCE_DIR}/cmake/DefaultDictionary.cmake)

# tresmic-cli: each subcommand lives in its own src/cli/Cmd*.cpp and registers itself.
file(GLOB TRESMIC_CLI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/cli/*.cpp)
add_executable(tresmic-cli ${TRESMIC_CLI_SOURCES})
target_link_libraries(tresmic-cli PRIVATE tresmic_backend tresmic_fake tresmic_core)
if(TARGET tresmic_png)
    target_link_libraries(tresmic-cli PRIVATE tresmic_png)
endif()
add_dependencies(tresmic-cli dictionary)
tresmic_warnings(tresmic-cli)
install(TARGETS tresmic-cli DESTINATION bin COMPONENT cli)

# The Qt desktop program.
include(${PROJECT_SOURCE_DIR}/cmake/Gui.cmake)

# Host tools under tools/ (art generator, template cutter...), each declared in cmake/Tools.cmake.
include(${PROJECT_SOURCE_DIR}/cmake/Tools.cmake OPTIONAL)

# The installed layout (share/tresmic, menu entry, icons, man pages) and the Debian packages.
include(${PROJECT_SOURCE_DIR}/cmake/Install.cmake)
