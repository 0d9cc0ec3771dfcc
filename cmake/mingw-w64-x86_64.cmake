# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread needs): the toolchain of the windows presets, and
# of the Windows builds of GLFW, GLEW and GoogleTest that scripts/windows
# makes for them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTriplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTriplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTriplet}-windres)
set(CMAKE_AR ${mingwTriplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${mingwTriplet}-ranlib CACHE FILEPATH "")

# Headers and libraries come from the MinGW sysroot and the prefixes given,
# never from the build machine's /usr; programs (the build tools) come from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriplet})
# SNOWCASTER_WINDOWS_PREFIX: where the libraries built for Windows are
# installed; searched as a root of its own, as the sysroot is.
if(SNOWCASTER_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${SNOWCASTER_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${SNOWCASTER_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
