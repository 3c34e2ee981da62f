# Read by cpack before each package it makes. A cross build whose target libraries are the
# cross compiler's own copies (cmake/architectures.txt: "cross") has no C library of the
# target that dpkg knows as installed, so the package's dependencies are worked out here by
# dpkg-shlibdeps from those copies, whose package names them with the target's architecture
# (libc6:mipsel): in the target's own package that is just libc6.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_CROSS_LIBRARY_DIR)
  # dpkg-shlibdeps runs in a source tree: an empty debian/control is one.
  set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/cross_depends)
  file(MAKE_DIRECTORY ${work}/debian)
  file(TOUCH ${work}/debian/control)
  execute_process(COMMAND dpkg-shlibdeps -O -l${CPACK_CROSS_LIBRARY_DIR} ${CPACK_CROSS_PROGRAMS}
                  WORKING_DIRECTORY ${work} OUTPUT_VARIABLE found ERROR_VARIABLE warnings RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT found MATCHES "^shlibs:Depends=")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${warnings}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=([^\n]*)\n?$" "\\1" depends "${found}")
  string(REPLACE ":${CPACK_DEBIAN_PACKAGE_ARCHITECTURE} " " " depends "${depends}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
endif()
