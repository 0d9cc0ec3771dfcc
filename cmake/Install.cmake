# What `cmake --install` lays out: the game in bin/, so that a prefix such as
# ~/.local puts it on the user's PATH; the desktop entry, icons, AppStream
# metadata and manual page where desktops, software centres and man look for
# them. Tests and developer tools stay in the build folder.
#
# The Debian package (cmake/Package.cmake) has a layout of its own: Debian
# keeps games in /usr/games and wants the copyright file and changelog in
# /usr/share/doc. Those parts are the `debian` component, left out of a plain
# install (EXCLUDE_FROM_ALL) and asked for by CPack alone.
include(GNUInstallDirs)

# The AppStream id: the desktop entry and the metadata are named after it, as
# software centres expect.
set(SNOWCASTER_APP_ID example.snowcaster.snowcaster)

# The files that name the version are made from their templates in data/,
# so that a release changes it in project() alone. The newest entry of the
# changelog and of the AppStream releases names the version built: a release
# writes the entry of the one before out in full below it.
set(snowcaster_data ${CMAKE_BINARY_DIR}/data)
foreach(name snowcaster.6 changelog ${SNOWCASTER_APP_ID}.metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/data/${name}.in ${snowcaster_data}/${name} @ONLY)
endforeach()

install(TARGETS snowcaster RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(TARGETS snowcaster RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# Stripped as Debian's own tools strip: the symbols, and the compiler's notes
# that a player never needs.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
                --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/snowcaster\"
                COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT debian EXCLUDE_FROM_ALL)

install(FILES ${PROJECT_SOURCE_DIR}/data/${SNOWCASTER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT share)
install(FILES ${snowcaster_data}/${SNOWCASTER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT share)

# The icons are drawn from the atlas at build time by tools/icon.
get_target_property(snowcaster_icon_dir snowcaster-icons ICON_DIR)
get_target_property(snowcaster_icon_sizes snowcaster-icons ICON_SIZES)
foreach(size IN LISTS snowcaster_icon_sizes)
  install(FILES ${snowcaster_icon_dir}/${size}x${size}/snowcaster.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT share)
endforeach()

# man and Debian both expect the manual page and the changelog compressed
# with gzip at its best, and without a name or time stamp in the header so
# the same sources give the same bytes.
find_program(SNOWCASTER_GZIP gzip REQUIRED)
set(snowcaster_manpage ${snowcaster_data}/snowcaster.6.gz)
set(snowcaster_changelog ${snowcaster_data}/changelog.gz)
foreach(name snowcaster.6 changelog)
  add_custom_command(
    OUTPUT ${snowcaster_data}/${name}.gz
    COMMAND ${SNOWCASTER_GZIP} -9 -n -k -f ${snowcaster_data}/${name}
    DEPENDS ${snowcaster_data}/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
endforeach()
add_custom_target(snowcaster-docs ALL DEPENDS ${snowcaster_manpage} ${snowcaster_changelog})

install(FILES ${snowcaster_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT share)

install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${snowcaster_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/snowcaster COMPONENT debian EXCLUDE_FROM_ALL)
