# The Debian package: `cpack -G DEB` in a Release build folder (or
# scripts/package) makes snowcaster_<version>_<arch>.deb for Debian 12.
#
# It holds the `share` and `debian` components of cmake/Install.cmake: the
# game in /usr/games, the desktop entry, icons, AppStream metadata and manual
# page, and the copyright file and changelog. Anything
# installed under another component, such as a developer tool, stays out.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snowcaster)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_VENDOR "The Snowcaster developers")
# The project has no domain of its own yet, so the address is in the
# top-level domain reserved for examples.
set(CPACK_PACKAGE_CONTACT "The Snowcaster developers <developers@snowcaster.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "platformer where falling snow freezes into the terrain")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL share debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_PACKAGE_NAME snowcaster)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Depends is what dpkg-shlibdeps finds the program linked against, with the
# versions of the libraries it was built with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack puts the summary above as the synopsis line, indents this below it and
# writes its empty line as Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small fullscreen 2D platformer. A wizard walks and jumps through eleven
levels on a grid of 250 x 140 cells while snow falls all the time. A flake
that drifts past existing snow may freeze next to it, so the terrain grows
while you play, and you steer where it grows with two spells: the wind,
which blows the falling snow along a drag of the mouse, and the snow spell,
which turns the snow around the cursor back into falling flakes.

Snowmen chase you, and a black mage blows gusts and conjures snow at you.
Reach the door of each level to go on. Everything is drawn from one built-in
64 x 64 pixel atlas; the game reads and writes no files.")

# The program is stripped by its install rule in the debian component; the
# directories are rwxr-xr-x whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
