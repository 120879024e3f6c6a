# The Debian package (`cpack -G DEB`, or scripts/package): the installed tree under /usr, its
# library dependencies found by dpkg-shlibdeps from the program itself.
set(TARVOLIN_PACKAGE_MAINTAINER "the Tarvolin developers <developers@tarvolin.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvolin)
set(CPACK_PACKAGE_VENDOR "the Tarvolin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down tactical shooter of stealth and firefights")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Steer one soldier through levels seen from above: sneak past or fight\n"
       "enemy soldiers who patrol, see, hear, investigate, raise the alarm and\n"
       "call reinforcements. Play with keyboard and mouse, with a gamepad or with\n"
       "two on-screen sticks on a touch screen.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first packaging of each upstream version (packaging/changelog.Debian).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TARVOLIN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tarvolin/tarvolin)
if(NOT TARVOLIN_BUNDLE_FONT)
  # The texts are drawn with the distribution's DejaVu Sans (TARVOLIN_SYSTEM_FONT).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()

include(CPack)
