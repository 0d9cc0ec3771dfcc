; The Windows installer: a per-user install that needs no administrator
; rights. It puts the game into the user's own programs folder, adds a
; Start-menu entry with the game's icon and an entry in the list of installed
; apps, offers to start the game on its last page, and writes an uninstaller
; that takes all of it away again. Neither replaces nor removes a game that
; is running: both ask the player to close it first.
;
; Built by the Windows build with Debian's makensis, which is given:
;   VERSION   the version, such as 1.0
;   PUBLISHER the name shown as the publisher
;   COPYRIGHT the copyright line
;   PROGRAM   the path of snowcaster.exe
;   ICON      the path of the program's .ico
;   LICENSE   the licence, as text with Windows line ends
;   HOWTO     the short text on how to play, likewise
;   RUNNING_MUTEX  the name of the mutex the game holds while it runs
;   OUTFILE   the installer to write

!macro Require name
  !ifndef ${name}
    !error "define ${name} with -D${name}=..."
  !endif
!macroend
!insertmacro Require VERSION
!insertmacro Require PUBLISHER
!insertmacro Require COPYRIGHT
!insertmacro Require PROGRAM
!insertmacro Require ICON
!insertmacro Require LICENSE
!insertmacro Require HOWTO
!insertmacro Require RUNNING_MUTEX
!insertmacro Require OUTFILE

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Snowcaster"
!define SHORTCUT "$SMPROGRAMS\Snowcaster.lnk"

Name "Snowcaster"
OutFile "${OUTFILE}"
BrandingText "Snowcaster ${VERSION}"
; A new version goes where the last one was put.
InstallDir "$LOCALAPPDATA\Programs\Snowcaster"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Snowcaster"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey "FileDescription" "Snowcaster ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\snowcaster.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Snowcaster"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The access right that is enough to see whether the mutex is there.
!define SYNCHRONIZE 0x00100000

; Returns once the game does not run: while it does, the player is asked to
; close it, with Retry and Cancel. Cancel, and a silent run (which cannot
; ask), end the installer or the uninstaller with exit code 2, having
; changed nothing.
!macro GameClosedFunction prefix
  Function ${prefix}WaitForGameClosed
    retry:
      System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MUTEX}") p .r0'
      IntPtrCmp $0 0 closed
      System::Call 'kernel32::CloseHandle(p r0)'
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Snowcaster is running. Close the game (Escape quits it), then choose Retry." \
        /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Abort "Snowcaster is running: nothing was changed."
    closed:
  FunctionEnd
!macroend
!insertmacro GameClosedFunction ""
!insertmacro GameClosedFunction "un."

Section
  Call WaitForGameClosed
  ; The user's own Start menu, not the one shared by every user.
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=snowcaster.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  File "/oname=How to play.txt" "${HOWTO}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\snowcaster.exe" "" "$INSTDIR\snowcaster.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Snowcaster"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\snowcaster.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; There is nothing to choose or mend: the list offers only Uninstall.
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Call un.WaitForGameClosed
  SetShellVarContext current
  ; The program first, and where it stays (still in use by something),
  ; nothing else goes: the list's entry is left for another try.
  Delete "$INSTDIR\snowcaster.exe"
  IfFileExists "$INSTDIR\snowcaster.exe" 0 +3
    SetErrorLevel 2
    Abort "$INSTDIR\snowcaster.exe is in use and could not be removed: nothing was changed."
  Delete "${SHORTCUT}"
  ; Only what the installer put there, file by file: the folder goes only
  ; when that leaves it empty, so that a folder the player chose, and
  ; anything they keep in it, stays.
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\How to play.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
