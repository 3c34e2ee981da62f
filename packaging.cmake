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
# A cross build is packaged for its target, which dpkg names in its own way; dpkg-shlibdeps
# then needs the target's C library installed by multiarch (libc6:arm64, libc6:armhf).
if(CMAKE_CROSSCOMPILING)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
  endif()
endif()

# What Debian asks of every package: the license in its machine-readable form, and a
# compressed changelog.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install_compressed(packaging/changelog ${CMAKE_INSTALL_DOCDIR})
include(CPack)
