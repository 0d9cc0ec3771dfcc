# What `cmake --install` lays out: the game in bin/, and the desktop entry and
# icons where freedesktop menus look for them. Tests and developer tools stay
# in the build folder.
include(GNUInstallDirs)

install(TARGETS snowcaster RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/snowcaster.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icons are drawn from the atlas at build time by tools/icon.
get_target_property(snowcaster_icon_dir snowcaster-icons ICON_DIR)
get_target_property(snowcaster_icon_sizes snowcaster-icons ICON_SIZES)
foreach(size IN LISTS snowcaster_icon_sizes)
  install(FILES ${snowcaster_icon_dir}/${size}x${size}/snowcaster.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
