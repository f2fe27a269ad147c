# The dialogs of tresmic.exe (options, dictionary editor, About, bug report, instructions): a
# static library for the program and the dialog test suite. Their templates are in
# res/windows/dialogs.rc, which the program's resource script includes; windres needs src/ (for
# app/ResourceIds.h) and the source root (for docs/instructions.md) as include folders.
set(TRESMIC_WIN32_DIALOG_SOURCES
    ${PROJECT_SOURCE_DIR}/src/win32ui/DialogHost.cpp
    ${PROJECT_SOURCE_DIR}/src/win32ui/OptionsDialog.cpp
    ${PROJECT_SOURCE_DIR}/src/win32ui/DictionaryEditorDialog.cpp
    ${PROJECT_SOURCE_DIR}/src/win32ui/AboutDialog.cpp
    ${PROJECT_SOURCE_DIR}/src/win32ui/BugReportWindow.cpp
    ${PROJECT_SOURCE_DIR}/src/win32ui/Instructions.cpp)
set(TRESMIC_DIALOGS_RC ${PROJECT_SOURCE_DIR}/res/windows/dialogs.rc)
set(TRESMIC_DIALOGS_RC_INCLUDES ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})

add_library(tresmic_win32_dialogs STATIC ${TRESMIC_WIN32_DIALOG_SOURCES})
target_link_libraries(tresmic_win32_dialogs PUBLIC tresmic_win32 tresmic_core tresmic_png user32 gdi32 comdlg32
                                                   comctl32 winmm shell32)
tresmic_warnings(tresmic_win32_dialogs)

# The suite shows the dialogs from its own executable, so the templates go into it.
function(tresmic_link_dialog_tests)
    if(TARGET test_win32_dialogs)
        target_sources(test_win32_dialogs PRIVATE ${TRESMIC_DIALOGS_RC} ${TRESMIC_MANIFEST_RC})
        target_include_directories(test_win32_dialogs PRIVATE ${TRESMIC_DIALOGS_RC_INCLUDES})
        target_link_libraries(test_win32_dialogs PRIVATE tresmic_win32_dialogs)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL tresmic_link_dialog_tests)

# dialog-shots.exe: pictures of every dialog for docs/windows/, taken by
# tools/dialog-shots/take-dialog-shots.
add_executable(dialog-shots WIN32 ${PROJECT_SOURCE_DIR}/tools/dialog-shots/main.cpp
                                  ${TRESMIC_DIALOGS_RC} ${TRESMIC_MANIFEST_RC})
target_include_directories(dialog-shots PRIVATE ${TRESMIC_DIALOGS_RC_INCLUDES})
target_link_libraries(dialog-shots PRIVATE tresmic_win32_dialogs tresmic_png tresmic_core)
# A console program too, so that its messages reach the terminal.
target_link_options(dialog-shots PRIVATE -mconsole)
tresmic_warnings(dialog-shots)
