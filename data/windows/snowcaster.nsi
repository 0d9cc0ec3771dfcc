; The Windows installer: a per-user install that needs no administrator
; rights. It puts the game into the user's own programs folder, adds a
; Start-menu entry with the game's icon and an entry in the list of installed
; apps, and writes an uninstaller that takes all of it away again.
;
; Built by the Windows build with Debian's makensis, which is given:
;   VERSION   the version, such as 1.0
;   PUBLISHER the name shown as the publisher
;   COPYRIGHT the copyright line
;   PROGRAM   the path of snowcaster.exe
;   ICON      the path of the program's .ico
;   LICENSE   the licence, as text with Windows line ends
;   HOWTO     the short text on how to play, likewise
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
!insertmacro Require OUTFILE

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Snowcaster"
!define SHORTCUT "$SMPROGRAMS\Snowcaster.lnk"

Name "Snowcaster"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "Snowcaster ${VERSION}"
LicenseData "${LICENSE}"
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

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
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
  SetShellVarContext current
  Delete "${SHORTCUT}"
  ; Only what the installer put there, file by file: the folder goes only
  ; when that leaves it empty, so that a folder the player chose, and
  ; anything they keep in it, stays.
  Delete "$INSTDIR\snowcaster.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\How to play.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
