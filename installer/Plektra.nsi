; PlektraSetup.exe: installs Plektra for the user who runs it, without elevation: the programs
; under the user's local programs folder, Start-menu shortcuts, the help file's registration and
; the installed-programs entry in the user's hive; lays down the user's config.xml when there is
; none. `PlektraSetup.exe /ALLUSERS`, run by an administrator, installs for all users instead
; (Program Files, the machine's hive) and leaves the per-user parts (config.xml, the Run key) to
; each user's first start. An upgrade or an uninstall ends a running agent and settings tool without a question,
; leaving iTunes running, and an upgrade starts the agent again.
; Built by installer/build-installer, which passes:
;   BIN_DIR      the folder holding PlektraAgent.exe, PlektraPrefs.exe and plektra.chm
;   CONFIG_FILE  the first config.xml (UTF-16 LE with byte-order mark)
;   ICON_FILE    the program's icon
;   OUT_FILE     where PlektraSetup.exe goes
;   VERSION, VERSION_MAJOR, VERSION_MINOR, VERSION_QUAD   the project's version: "major.minor", its two numbers and the four-part form
;   SIGN_COMMAND (optional)   a command that signs the file named after it in place: the uninstaller
;                the setup writes, and the setup itself, are signed through it

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Plektra"
!define PUBLISHER "Plektra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Plektra"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define HTML_HELP_KEY "Software\Microsoft\Windows\HTML Help"
!define HWND_MESSAGE -3
!define WM_ENDNOW 0x8009       ; the agent's "end now, leave iTunes running"
!define END_WAIT_MS 10000      ; how long a clean end may take before the process is ended
!define SYNCHRONIZE_TERMINATE 0x100001
!define ERROR_ELEVATION_REQUIRED 740

Name "${PRODUCT} ${VERSION}"
OutFile "${OUT_FILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; Signed builds: the uninstaller is signed as it is made (before it is packed into the setup, so the
; one a user's install writes carries the signature), and the setup once it is complete.
!ifdef SIGN_COMMAND
  !uninstfinalize '"${SIGN_COMMAND}" "%1"' = 0
  !finalize '"${SIGN_COMMAND}" "%1"' = 0
!endif

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

; 1 when an agent was running before the files were replaced: it is started again.
Var AgentWasRunning
; 1 for an installation for all users (/ALLUSERS; for the uninstaller, one found in the machine's
; hive): SHCTX is then the machine's hive and the shell folders are the common ones.
Var AllUsers

!define MUI_ICON "${ICON_FILE}"
!define MUI_UNICON "${ICON_FILE}"
!define MUI_ABORTWARNING
; The installer runs with the user's own rights, so the agent it starts has them too.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartAgentUnlessRestarted
!define MUI_FINISHPAGE_RUN_TEXT "Start Plektra"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW OfferStartForOneUserOnly
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Installing or removing for all users takes an administrator; otherwise it ends at once.
!macro NEED_ADMIN what
  UserInfo::GetAccountType
  Pop $R1
  ${If} $R1 != "Admin"
    MessageBox MB_OK|MB_ICONSTOP "${what} Plektra for all users needs administrator rights. Start it as an administrator." /SD IDOK
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
  StrCpy $AllUsers 1
  SetShellVarContext all
!macroend

Function .onInit
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    ; The default folder, or an earlier installation's for all users; /D= still wins. (The
    ; default is the user's folder, read before the common ones take the shell's names.)
    StrCpy $R2 "$LOCALAPPDATA\Programs\${PRODUCT}"
    !insertmacro NEED_ADMIN "Installing"
    ${If} $INSTDIR == $R2
      ReadRegStr $INSTDIR HKLM "${UNINSTALL_KEY}" "InstallLocation"
      ${If} $INSTDIR == ""
        StrCpy $INSTDIR "$PROGRAMFILES\${PRODUCT}"
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

Function un.onInit
  StrCpy $AllUsers 0
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} $R0 == $INSTDIR
    !insertmacro NEED_ADMIN "Removing"
  ${EndIf}
FunctionEnd

; Ends a running settings tool (its sheet closed as by Cancel) and agent (WM_ENDNOW: no question,
; iTunes keeps running), so that their files can be replaced or removed, and waits for each to
; finish its own shutdown. Only a process that has not ended after END_WAIT_MS is ended by force:
; the one that owns the window found on this user's desktop, never another user's.
!macro STOP_PLEKTRA un
Function ${un}StopPlektra
  FindWindow $0 "#32770" "Plektra Settings"
  ${If} $0 <> 0
    Push ${WM_CLOSE}
    Push $0
    Call ${un}EndWindowProcess
  ${EndIf}
  StrCpy $AgentWasRunning 0
  Call ${un}FindAgent
  ${If} $0 <> 0
    StrCpy $AgentWasRunning 1
    Push ${WM_ENDNOW}
    Push $0
    Call ${un}EndWindowProcess
  ${EndIf}
FunctionEnd

; Stack: the window, then the message that asks its process to end.
Function ${un}EndWindowProcess
  Exch $0
  Exch
  Exch $1
  Push $2
  Push $3
  Push $4
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r2) i'
  System::Call 'kernel32::OpenProcess(i ${SYNCHRONIZE_TERMINATE}, i 0, i r2) p .r3'
  System::Call 'user32::PostMessageW(p r0, i r1, p 0, p 0)'
  ${If} $3 <> 0
    System::Call 'kernel32::WaitForSingleObject(p r3, i ${END_WAIT_MS}) i .r4'
    ${If} $4 <> 0
      DetailPrint "Ending process $2, which did not end by itself"
      System::Call 'kernel32::TerminateProcess(p r3, i 1)'
      System::Call 'kernel32::WaitForSingleObject(p r3, i 5000)'
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r3)'
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; $0: the agent's main window (hidden top-level, or message-only in older builds), or 0.
Function ${un}FindAgent
  FindWindow $0 "Plektra" "Plektra"
  ${If} $0 = 0
    System::Call 'user32::FindWindowExW(p ${HWND_MESSAGE}, p 0, w "Plektra", w "Plektra") p .r0'
  ${EndIf}
FunctionEnd
!macroend
!insertmacro STOP_PLEKTRA ""
!insertmacro STOP_PLEKTRA "un."

Section "Plektra"
  Call StopPlektra

  SetOutPath "$INSTDIR"
  File "${BIN_DIR}/PlektraAgent.exe"
  File "${BIN_DIR}/PlektraPrefs.exe"
  File "${BIN_DIR}/plektra.chm"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Plektra.lnk" "$INSTDIR\PlektraAgent.exe" "" "$INSTDIR\PlektraAgent.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Plektra Settings.lnk" "$INSTDIR\PlektraPrefs.exe" "" "$INSTDIR\PlektraPrefs.exe" 0

  ; HTML Help finds plektra.chm by its bare name through this entry; the programs themselves open
  ; it beside their own file.
  WriteRegStr SHCTX "${HTML_HELP_KEY}" "plektra.chm" "$INSTDIR"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\PlektraAgent.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMajor" ${VERSION_MAJOR}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "VersionMinor" ${VERSION_MINOR}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; For all users, the settings are each user's first start's, and no agent is started with an
  ; administrator's rights: users start it again from the Start menu or at their next log-on.
  ${If} $AllUsers = 1
    Return
  ${EndIf}

  ; The user's settings: laid down only when there are none, so an upgrade keeps them.
  ${IfNot} ${FileExists} "$APPDATA\${PRODUCT}\config.xml"
    CreateDirectory "$APPDATA\${PRODUCT}"
    SetOutPath "$APPDATA\${PRODUCT}"
    File "/oname=config.xml" "${CONFIG_FILE}"
    ; The agent's first start tells where the settings are and which keys do what, and asks
    ; whether to take over Windows' own shortcuts; after a silent installation it asks nothing
    ; (the mark says "silent") and leaves them to Windows.
    FileOpen $0 "$APPDATA\${PRODUCT}\first-start" w
    ${If} ${Silent}
      FileWrite $0 "silent"
    ${EndIf}
    FileClose $0
    SetOutPath "$INSTDIR"
  ${EndIf}

  ; An agent that ran before the upgrade runs again, from the new files.
  ${If} $AgentWasRunning = 1
    Exec '"$INSTDIR\PlektraAgent.exe"'
  ${EndIf}
SectionEnd

Function OfferStartForOneUserOnly
  ${If} $AllUsers = 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
  ${EndIf}
FunctionEnd

; The finish page's "Start Plektra", unless the upgrade has already started the agent again.
Function StartAgentUnlessRestarted
  ${If} $AgentWasRunning <> 1
    Exec '"$INSTDIR\PlektraAgent.exe"'
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.StopPlektra

  Delete "$INSTDIR\PlektraAgent.exe"
  Delete "$INSTDIR\PlektraPrefs.exe"
  Delete "$INSTDIR\plektra.chm"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\Plektra.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Plektra Settings.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  DeleteRegValue SHCTX "${HTML_HELP_KEY}" "plektra.chm"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ; For all users, each user's settings, log and Run-key value are their own.
  ${If} $AllUsers = 1
    Return
  ${EndIf}
  DeleteRegValue HKCU "${RUN_KEY}" "Plektra"

  ; The files the programs made go: the agent's log (and its older half), its note of refused
  ; hotkeys and a cover file left by a crash. Anything else the user put in the folder stays, and
  ; so does the folder then. The settings go only when the user says so (a silent uninstall keeps
  ; them).
  SetShellVarContext current
  Delete "$LOCALAPPDATA\${PRODUCT}\PlektraAgent.log"
  Delete "$LOCALAPPDATA\${PRODUCT}\PlektraAgent.log.1"
  Delete "$LOCALAPPDATA\${PRODUCT}\PlektraPrefs.log"
  Delete "$LOCALAPPDATA\${PRODUCT}\PlektraPrefs.log.1"
  Delete "$LOCALAPPDATA\${PRODUCT}\refused-hotkeys.txt"
  Delete "$LOCALAPPDATA\${PRODUCT}\refused-hotkeys.txt.tmp"
  RMDir "$LOCALAPPDATA\${PRODUCT}"
  Delete "$TEMP\plk_art.*"
  Delete "$APPDATA\${PRODUCT}\first-start"
  ${If} ${FileExists} "$APPDATA\${PRODUCT}\config.xml"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Do you also want to delete your Plektra settings (hotkeys and display options)?$\r$\n$\r$\nKeep them if you are going to install Plektra again." \
      /SD IDNO IDNO keepSettings
    Delete "$APPDATA\${PRODUCT}\config.xml"
    RMDir "$APPDATA\${PRODUCT}"
  keepSettings:
  ${EndIf}
SectionEnd
