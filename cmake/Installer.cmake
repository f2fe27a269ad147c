# The Windows installer, tresmic-<version>-setup.exe, made by NSIS (Debian package nsis):
#   cmake --build build/mingw --target installer
# Not part of the default build: makensis is only needed by whoever makes the installer.
find_program(TRESMIC_MAKENSIS makensis)
set(TRESMIC_INSTALLER ${PROJECT_BINARY_DIR}/tresmic-${PROJECT_VERSION}-setup.exe)

# Deferred to the end of the configuration: the desktop window's target is defined in a file of
# its own, included later.
function(tresmic_add_installer)
    set(args -V2 -DVERSION=${PROJECT_VERSION} -DOUTFILE=${TRESMIC_INSTALLER}
             -DCLI_EXE=$<TARGET_FILE:tresmic-cli> -DGUI_EXE=$<TARGET_FILE:tresmic>
             -DDICTIONARY=${TRESMIC_DICTIONARY})
    set(deps tresmic-cli tresmic dictionary ${PROJECT_SOURCE_DIR}/res/windows/installer.nsi)
    if(NOT TRESMIC_MAKENSIS)
        add_custom_target(installer
            COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: install the Debian package nsis"
            COMMAND ${CMAKE_COMMAND} -E false)
        return()
    endif()
    add_custom_command(
        OUTPUT ${TRESMIC_INSTALLER}
        COMMAND ${TRESMIC_MAKENSIS} ${args} ${PROJECT_SOURCE_DIR}/res/windows/installer.nsi
        DEPENDS ${deps}
        COMMENT "Making tresmic-${PROJECT_VERSION}-setup.exe with NSIS"
        VERBATIM)
    add_custom_target(installer DEPENDS ${TRESMIC_INSTALLER})
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tresmic_add_installer)
