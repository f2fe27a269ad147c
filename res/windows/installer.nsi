; The Windows installer: a per-user install (no administrator needed) into
; %LOCALAPPDATA%\Programs\Tresmic, registered under HKCU's Uninstall key.
;   makensis -DVERSION=1.3.0 -DOUTFILE=...\tresmic-1.3.0-setup.exe -DCLI_EXE=... -DDICTIONARY=...
;            [-DGUI_EXE=...\tresmic.exe] installer.nsi
; The programs go to bin\ and the dictionary to share\tresmic\: the programs see an installed
; layout and keep the user's settings and dictionary in %APPDATA%\Tresmic, which the uninstaller
; never touches. It removes exactly the files listed here, and a folder only once it is empty.
; /S installs and uninstalls silently; /D=folder (last on the command line) picks the folder.

Unicode true
; A 64-bit installer: the programs are 64-bit, and a 32-bit one would see the registry and the
; folders through the 32-bit views.
Target amd64-unicode
SetCompressor /SOLID lzma

!macro REQUIRE NAME
  !ifndef ${NAME}
    !error "${NAME} must be defined (makensis -D${NAME}=...)"
  !endif
!macroend
!insertmacro REQUIRE VERSION
!insertmacro REQUIRE OUTFILE
!insertmacro REQUIRE CLI_EXE
!insertmacro REQUIRE DICTIONARY

!define PRODUCT "Tresmic"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!ifdef GUI_EXE
  !define MAIN_EXE "tresmic.exe"
!else
  ; Until the desktop window is built, the Start-menu entry opens the command-line program.
  !define MAIN_EXE "tresmic-cli.exe"
!endif

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "LegalCopyright" "The ${PRODUCT} developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tresmic"
  SetShellVarContext current
  SetOutPath "$INSTDIR\bin"
!ifdef GUI_EXE
  File "/oname=tresmic.exe" "${GUI_EXE}"
!endif
  File "/oname=tresmic-cli.exe" "${CLI_EXE}"
  SetOutPath "$INSTDIR\share\tresmic"
  File "/oname=dictionary.dat" "${DICTIONARY}"

  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\bin\${MAIN_EXE}" "" \
      "$INSTDIR\bin\${MAIN_EXE}" 0
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The ${PRODUCT} developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\${MAIN_EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

!ifdef GUI_EXE
  Delete "$INSTDIR\bin\tresmic.exe"
!endif
  Delete "$INSTDIR\bin\tresmic-cli.exe"
  Delete "$INSTDIR\share\tresmic\dictionary.dat"
  Delete "$INSTDIR\uninstall.exe"
  ; Without /r: a folder that still holds a file of the user's stays, with that file.
  RMDir "$INSTDIR\share\tresmic"
  RMDir "$INSTDIR\share"
  RMDir "$INSTDIR\bin"
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
