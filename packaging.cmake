# `cpack -G DEB` and `cpack -G TGZ` from a build tree: the three programs and their manual pages.
set(CPACK_PACKAGE_NAME consoletools)
set(CPACK_PACKAGE_VENDOR "consoletools maintainers")
set(CPACK_PACKAGE_CONTACT "consoletools maintainers <maintainers@users.noreply.c-seed-32730eac.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "stackscan, spantally and gridfill: three small exact command-line filters")
# Lines of the long description stay under 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
stackscan prints the nearest strictly greater value to the right of each
input value; spantally prints a capped, adjusted and scaled tally of five
spans in exact IEEE arithmetic; gridfill counts the regions of open cells of
a built-in grid.]])
set(CPACK_PACKAGE_INSTALL_DIRECTORY consoletools)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build is packaged for its target, by Debian's name of it. Where the target's
# libraries are Debian's multiarch ones (libc6:arm64, libc6:armhf), dpkg-shlibdeps finds them
# as installed; where they are the cross compiler's own copies, packaging/cross_depends.cmake
# works the dependencies out from those.
if(CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${DEBIAN_ARCHITECTURE})
  if(CROSS_LIBRARIES STREQUAL "cross")
    set(CPACK_CROSS_LIBRARY_DIR /usr/${CROSS_TRIPLE}/lib)
    set(CPACK_CROSS_PROGRAMS ${PROJECT_BINARY_DIR}/stackscan/stackscan ${PROJECT_BINARY_DIR}/spantally/spantally
                             ${PROJECT_BINARY_DIR}/gridfill/gridfill)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cross_depends.cmake)
  endif()
endif()

# What Debian asks of every package: the license in its machine-readable form, and a
# compressed changelog.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install_compressed(packaging/changelog ${CMAKE_INSTALL_DOCDIR})
include(CPack)
