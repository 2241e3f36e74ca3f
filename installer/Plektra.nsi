; PlektraSetup.exe: installs Plektra for all users under Program Files, lays down the user's
; config.xml when there is none, and registers an uninstaller with Windows.
; Built by installer/build-installer, which passes:
;   BIN_DIR      the folder holding PlektraAgent.exe, PlektraPrefs.exe and plektra.chm
;   CONFIG_FILE  the first config.xml (UTF-16 LE with byte-order mark)
;   ICON_FILE    the program's icon
;   OUT_FILE     where PlektraSetup.exe goes

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Plektra"
!define VERSION "0.39"
!define PUBLISHER "Plektra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Plektra"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define HTML_HELP_KEY "Software\Microsoft\Windows\HTML Help"
!define IDM_EXIT 40002
!define HWND_MESSAGE -3

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "0.39.0.0"
VIFileVersion "0.39.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\PlektraAgent.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Plektra"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Ends a running agent and settings tool, so that their files can be replaced or removed: the
; settings tool's sheet is closed (as Cancel), the agent is asked to exit as from its tray menu,
; and whatever still runs after a few seconds (an unanswered question, say) is ended.
!macro STOP_PLEKTRA un
Function ${un}StopPlektra
  FindWindow $0 "#32770" "Plektra Settings"
  ${If} $0 <> 0
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=3000
  ${EndIf}
  StrCpy $1 0
  ${Do}
    Call ${un}FindAgent
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    ${If} $1 = 0
      System::Call 'user32::PostMessageW(p r0, i ${WM_COMMAND}, p ${IDM_EXIT}, p 0)'
    ${EndIf}
    ${If} $1 >= 50
      nsExec::Exec 'taskkill /F /IM PlektraAgent.exe'
      Pop $2
      ${Break}
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${Loop}
  FindWindow $0 "#32770" "Plektra Settings"
  ${If} $0 <> 0
    nsExec::Exec 'taskkill /F /IM PlektraPrefs.exe'
    Pop $2
  ${EndIf}
  Sleep 300
FunctionEnd

; $0: the agent's main window (message-only or hidden top-level), or 0.
Function ${un}FindAgent
  System::Call 'user32::FindWindowExW(p ${HWND_MESSAGE}, p 0, w "Plektra", w "Plektra") p .r0'
  ${If} $0 = 0
    FindWindow $0 "Plektra" "Plektra"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro STOP_PLEKTRA ""
!insertmacro STOP_PLEKTRA "un."

Section "Plektra"
  SetShellVarContext all
  Call StopPlektra

  SetOutPath "$INSTDIR"
  File "${BIN_DIR}/PlektraAgent.exe"
  File "${BIN_DIR}/PlektraPrefs.exe"
  File "${BIN_DIR}/plektra.chm"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Plektra.lnk" "$INSTDIR\PlektraAgent.exe" "" "$INSTDIR\PlektraAgent.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Plektra Settings.lnk" "$INSTDIR\PlektraPrefs.exe" "" "$INSTDIR\PlektraPrefs.exe" 0

  ; HTML Help finds plektra.chm by its bare name through this entry.
  WriteRegStr HKLM "${HTML_HELP_KEY}" "plektra.chm" "$INSTDIR"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\PlektraAgent.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMajor" 0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "VersionMinor" 39
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; The user's settings: laid down only when there are none, so an upgrade keeps them.
  SetShellVarContext current
  ${IfNot} ${FileExists} "$APPDATA\${PRODUCT}\config.xml"
    CreateDirectory "$APPDATA\${PRODUCT}"
    SetOutPath "$APPDATA\${PRODUCT}"
    File "/oname=config.xml" "${CONFIG_FILE}"
    SetOutPath "$INSTDIR"
  ${EndIf}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Call un.StopPlektra

  Delete "$INSTDIR\PlektraAgent.exe"
  Delete "$INSTDIR\PlektraPrefs.exe"
  Delete "$INSTDIR\plektra.chm"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\Plektra.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Plektra Settings.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  DeleteRegValue HKLM "${HTML_HELP_KEY}" "plektra.chm"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${RUN_KEY}" "Plektra"

  ; The files the programs made go: the agent's log (and its older half), its note of refused
  ; hotkeys and a cover file left by a crash. Anything else the user put in the folder stays, and
  ; so does the folder then. The settings go only when the user says so (a silent uninstall keeps
  ; them).
  SetShellVarContext current
  Delete "$LOCALAPPDATA\${PRODUCT}\PlektraAgent.log"
  Delete "$LOCALAPPDATA\${PRODUCT}\PlektraAgent.log.1"
  Delete "$LOCALAPPDATA\${PRODUCT}\refused-hotkeys.txt"
  Delete "$LOCALAPPDATA\${PRODUCT}\refused-hotkeys.txt.tmp"
  RMDir "$LOCALAPPDATA\${PRODUCT}"
  Delete "$TEMP\plk_art.*"
  ${If} ${FileExists} "$APPDATA\${PRODUCT}\config.xml"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Do you also want to delete your Plektra settings (hotkeys and display options)?$\r$\n$\r$\nKeep them if you are going to install Plektra again." \
      /SD IDNO IDNO keepSettings
    Delete "$APPDATA\${PRODUCT}\config.xml"
    RMDir "$APPDATA\${PRODUCT}"
  keepSettings:
  ${EndIf}
SectionEnd
