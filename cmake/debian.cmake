# The Debian package: `cpack -G DEB` in the build directory packs what the install rules
# put under /usr, with the libraries' packages found by dpkg-shlibdeps, and the fonts'
# packages when the program file carries no fonts. scripts/package.sh builds it and checks
# it with lintian.
set(VM_DEB_MAINTAINER "Vestmark developers <vestmark-devel@vestmark.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vestmark)
set(CPACK_PACKAGE_VENDOR "the Vestmark developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VM_DEB_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex-map operational wargame, Vestmark against Kordavia")
# One line a line of the control file's description.
set(CPACK_PACKAGE_DESCRIPTION "Two alliances fight over a region of hexes: Vestmark, the blue side,
and Kordavia, the red. Nine scenarios, from basic training maps to a
Baltic campaign, give the map, the forces, the reinforcements and the
number of turns; whoever holds the objective hexes at the end wins.

Either side, both or neither can be played by the computer opponent,
at medium or high intelligence.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VM_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The faces the toolkit asks fontconfig for when they are not in the program file.
# The sound and font libraries are opened at run time, so the library scan does not see
# them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0")
if(NOT VM_EMBED_FONTS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", fontconfig, fonts-liberation2 | fonts-liberation, fonts-unifont")
endif()

# Debian's own change log of the package, put in by CPack alone: a plain install has none.
string(TIMESTAMP VM_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(VM_DEB_CHANGELOG "vestmark (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * The package of Vestmark ${PROJECT_VERSION}.

 -- ${VM_DEB_MAINTAINER}  ${VM_DEB_DATE}
")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.Debian CONTENT "${VM_DEB_CHANGELOG}")
# CPack stages the package in DESTDIR, the prefix /usr.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/deb_install.cmake CONTENT "\
set(doc \"\$ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
file(MAKE_DIRECTORY \"\${doc}\")
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/doc/changelog.Debian
  OUTPUT_FILE \"\${doc}/changelog.Debian.gz\" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR \"gzip failed on the change log\")
endif()
")
set(CPACK_INSTALL_SCRIPTS ${CMAKE_BINARY_DIR}/deb_install.cmake)

include(CPack)
