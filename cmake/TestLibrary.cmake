# find_test_library(PACKAGE WHAT DEBIAN_PACKAGE): finds a library that only
# the tests and developer tools need. A newcomer's first build needs only what
# the game needs, so without it WHAT is left out with one line naming the
# package to install, and PACKAGE_FOUND tells the caller; scripts/test sets
# SNOWCASTER_REQUIRE_TEST_LIBRARIES, and then a missing library is an error.
function(find_test_library package what debianPackage)
  if(SNOWCASTER_REQUIRE_TEST_LIBRARIES)
    find_package(${package} REQUIRED)
  else()
    find_package(${package} QUIET)
    if(NOT ${package}_FOUND)
      message(STATUS "${package} not found: ${what} not built (install ${debianPackage})")
    endif()
  endif()
  set(${package}_FOUND ${${package}_FOUND} PARENT_SCOPE)
endfunction()
