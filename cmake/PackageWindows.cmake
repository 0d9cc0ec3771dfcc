# The Windows packages, both holding the same stripped program, its licence
# and a short text on how to play:
# - snowcaster-<version>-win64.zip, made by CPack's ZIP generator
#   (`cpack -G ZIP` in the build folder; scripts/windows runs it);
# - snowcaster-<version>-win64-setup.exe, the installer, made with makensis
#   from the project's own script, data/windows/snowcaster.nsi: CPack's stock
#   NSIS template asks for administrator rights and installs for all users,
#   where a game wants a per-user install. It is built with the program.

set(SNOWCASTER_WINDOWS_PACKAGE snowcaster-${PROJECT_VERSION}-win64)

# The texts with Windows line ends, for the older Notepad that shows a file
# with Unix ones as a single line, and the version where they name it.
function(snowcaster_windows_text from to)
  file(READ ${from} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endfunction()
set(snowcaster_license ${SNOWCASTER_WINDOWS_DIR}/LICENSE.txt)
set(snowcaster_howto "${SNOWCASTER_WINDOWS_DIR}/How to play.txt")
snowcaster_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${snowcaster_license})
snowcaster_windows_text(${PROJECT_SOURCE_DIR}/data/windows/how-to-play.txt.in ${snowcaster_howto})

# The program as both packages hold it, stripped once, so that the two hold
# the same bytes (strip stamps the time into a Windows program).
set(snowcaster_stripped ${SNOWCASTER_WINDOWS_DIR}/stripped/snowcaster.exe)
add_custom_command(
  OUTPUT ${snowcaster_stripped}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SNOWCASTER_WINDOWS_DIR}/stripped
  COMMAND ${CMAKE_STRIP} --strip-all -o ${snowcaster_stripped} $<TARGET_FILE:snowcaster>
  DEPENDS snowcaster
  COMMENT "Stripping the program for the packages"
  VERBATIM)

# The zip: a folder named after it, with the three files.
install(PROGRAMS ${snowcaster_stripped} DESTINATION . COMPONENT program)
install(FILES ${snowcaster_license} ${snowcaster_howto} DESTINATION . COMPONENT program)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME snowcaster)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${SNOWCASTER_PUBLISHER}")
set(CPACK_PACKAGE_FILE_NAME ${SNOWCASTER_WINDOWS_PACKAGE})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The installer.
find_program(SNOWCASTER_MAKENSIS makensis REQUIRED)
set(SNOWCASTER_SETUP ${CMAKE_BINARY_DIR}/${SNOWCASTER_WINDOWS_PACKAGE}-setup.exe)
set(snowcaster_nsi ${PROJECT_SOURCE_DIR}/data/windows/snowcaster.nsi)
add_custom_command(
  OUTPUT ${SNOWCASTER_SETUP}
  COMMAND ${SNOWCASTER_MAKENSIS} -V2 -WX -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${SNOWCASTER_PUBLISHER}"
          "-DCOPYRIGHT=${SNOWCASTER_COPYRIGHT}" -DPROGRAM=${snowcaster_stripped} -DICON=${SNOWCASTER_ICO}
          -DLICENSE=${snowcaster_license} "-DHOWTO=${snowcaster_howto}"
          -DRUNNING_MUTEX=${SNOWCASTER_RUNNING_MUTEX} -DOUTFILE=${SNOWCASTER_SETUP}
          ${snowcaster_nsi}
  DEPENDS ${snowcaster_stripped} ${snowcaster_nsi} ${SNOWCASTER_ICO} ${snowcaster_license} ${snowcaster_howto}
  COMMENT "Building the installer ${SNOWCASTER_WINDOWS_PACKAGE}-setup.exe"
  VERBATIM)
# The zip is packed from the stripped program, so it is built with the rest.
add_custom_target(snowcaster-setup ALL DEPENDS ${SNOWCASTER_SETUP} ${snowcaster_stripped})

# The resources of the program as it ships, and the packages under wine as a
# player meets them; the installer test starts an X server of its own.
if(SNOWCASTER_TESTS)
  add_test(NAME windows.resources
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/resources.sh ${snowcaster_stripped} ${SNOWCASTER_ICO}
                   ${CMAKE_OBJDUMP})
  add_test(NAME windows.installer
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/installer.sh ${CMAKE_BINARY_DIR} ${CMAKE_CPACK_COMMAND}
                   ${SNOWCASTER_SETUP} ${PROJECT_VERSION})
  set_tests_properties(windows.installer PROPERTIES TIMEOUT 300)
  add_test(NAME windows.manifest
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/windows/manifest.sh ${CMAKE_OBJDUMP} ${SNOWCASTER_MANIFEST}
                   ${snowcaster_stripped} $<TARGET_FILE:snowcaster-sim>)
endif()
