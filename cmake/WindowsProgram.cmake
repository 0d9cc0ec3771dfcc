# The Windows program's resources: the built-in icon, drawn from the atlas at
# build time as the desktop icons are, the version information that
# Explorer shows in the file's properties, and the application manifest,
# which the play runner carries too.
#
# The icon tool runs on the build machine. A cross build cannot run what it
# builds, so it is given the tool built for the build machine (the play
# preset's in build-play/, or for the tests the test preset's in build/:
# scripts/windows builds it).

set(SNOWCASTER_PUBLISHER "The Snowcaster developers")
set(SNOWCASTER_COPYRIGHT "Copyright (c) 2026 the Snowcaster developers")
# The named mutex the game holds while it runs, which the installer and the
# uninstaller look for. Without a prefix the name is the session's own.
set(SNOWCASTER_RUNNING_MUTEX "Snowcaster.Running")
target_compile_definitions(snowcaster_shell PRIVATE "SNOWCASTER_RUNNING_MUTEX=\"${SNOWCASTER_RUNNING_MUTEX}\"")

enable_language(RC)

if(CMAKE_CROSSCOMPILING)
  set(SNOWCASTER_HOST_ICON_TOOL "" CACHE FILEPATH "snowcaster-icon built for the build machine")
  if(NOT EXISTS "${SNOWCASTER_HOST_ICON_TOOL}")
    message(FATAL_ERROR "A cross build for Windows draws its icon with the icon tool built for this machine: "
                        "set SNOWCASTER_HOST_ICON_TOOL to its path (scripts/windows does).")
  endif()
  set(snowcaster_icon_tool ${SNOWCASTER_HOST_ICON_TOOL})
else()
  set(snowcaster_icon_tool $<TARGET_FILE:snowcaster-icon>)
endif()

set(SNOWCASTER_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(SNOWCASTER_ICO ${SNOWCASTER_WINDOWS_DIR}/snowcaster.ico)
add_custom_command(
  OUTPUT ${SNOWCASTER_ICO}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SNOWCASTER_WINDOWS_DIR}
  COMMAND ${snowcaster_icon_tool} --ico ${SNOWCASTER_ICO}
  DEPENDS ${snowcaster_icon_tool}
  COMMENT "Drawing the Windows icon"
  VERBATIM)

set(snowcaster_rc ${SNOWCASTER_WINDOWS_DIR}/snowcaster.rc)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/snowcaster.rc.in ${snowcaster_rc} @ONLY)
# The resource is compiled again whenever the icon is drawn again.
set_source_files_properties(${snowcaster_rc} PROPERTIES OBJECT_DEPENDS ${SNOWCASTER_ICO})
target_sources(snowcaster PRIVATE ${snowcaster_rc})

# The manifest (data/windows/snowcaster.manifest says what it asks for).
set(SNOWCASTER_MANIFEST ${PROJECT_SOURCE_DIR}/data/windows/snowcaster.manifest)
set(snowcaster_manifest_rc ${SNOWCASTER_WINDOWS_DIR}/manifest.rc)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/manifest.rc.in ${snowcaster_manifest_rc} @ONLY)
function(snowcaster_add_manifest target)
  if(NOT TARGET ${target})
    return()
  endif()
  target_sources(${target} PRIVATE ${snowcaster_manifest_rc})
  set_source_files_properties(${snowcaster_manifest_rc} TARGET_DIRECTORY ${target}
                              PROPERTIES OBJECT_DEPENDS ${SNOWCASTER_MANIFEST})
endfunction()
snowcaster_add_manifest(snowcaster)
# The runner is made in tools/, after this file: its manifest is added once
# the top folder has been read.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL snowcaster_add_manifest snowcaster-sim)
