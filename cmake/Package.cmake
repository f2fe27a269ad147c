# The Debian packages, made by CPack's DEB generator from the install rules of Install.cmake:
#   cpack --config build/normal/CPackConfig.cmake -B build/normal/package
# CPack rather than a debian/ folder: it packs the build tree that is already there (no second
# build from a clean source tree), and the install rules stay the one description of the layout.
# dpkg-shlibdeps computes each package's library dependencies from its binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tresmic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tresmic developers")
set(CPACK_PACKAGE_CONTACT "Tresmic maintainers <maintainers@tresmic.example>")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it before each package's own synopsis.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL gui cli)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not "games": Debian keeps that section for programs in /usr/games, and these are a companion
# and a tool beside a game.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tresmic.example)
# The desktop program needs the dictionary of the command-line package, at the same version.
set(CPACK_COMPONENT_GUI_DEPENDS cli)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_GUI_PACKAGE_NAME tresmic)
set(CPACK_DEBIAN_GUI_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_GUI_DESCRIPTION
"companion for a hangman game played in the web browser
Tresmic runs as one small window beside the browser that shows an online
hangman game. It reads the board from the screen's pixels, lists the
dictionary words that still fit the hidden words with a hint letter and, on
request, plays by itself with synthesised mouse clicks.
.
This package holds the desktop program for X11, its menu entry, icons and
AppStream metadata.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME tresmic-cli)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CLI_DESCRIPTION
"hangman word engine and board reader on the command line
tresmic-cli runs the parts of Tresmic without a window: the word engine on a
given board (candidate words and hint letter), the board reader on a
screenshot, letter recognition, the play controller on an X display and a
simulation that measures the quality of the hints.
.
This package holds the program and the default dictionary; it needs no Qt.")

include(CPack)
