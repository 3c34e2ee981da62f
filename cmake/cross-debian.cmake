# Cross-builds for the Debian architecture DEBIAN_ARCHITECTURE, a line of architectures.txt,
# with Debian's cross compiler for it, and runs what it builds, tests included, under
# qemu-user. Sets CROSS_TRIPLE, CROSS_LIBRARIES (multiarch or cross, as the table says),
# QEMU_USER (the emulator), QEMU_USER_LIBRARIES (its options that find the target's
# libraries, if any) and QEMU_USER_CPU (the processor every test runs on, "-" for the
# emulator's default), for the tests and the package.
set(CMAKE_SYSTEM_NAME Linux)
# The toolchain is read again for each of CMake's own checks, which see only these variables.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DEBIAN_ARCHITECTURE)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/architectures.txt architecture_line REGEX "^${DEBIAN_ARCHITECTURE} ")
if(NOT DEBIAN_ARCHITECTURE OR NOT architecture_line)
  message(FATAL_ERROR "DEBIAN_ARCHITECTURE (the cross preset's ARCHITECTURE) is \"${DEBIAN_ARCHITECTURE}\", "
                      "not one of the architectures of cmake/architectures.txt")
endif()
string(REGEX REPLACE " +" ";" architecture_fields "${architecture_line}")
list(GET architecture_fields 1 CROSS_TRIPLE)
list(GET architecture_fields 2 CMAKE_SYSTEM_PROCESSOR)
list(GET architecture_fields 3 QEMU_USER_CPU)
list(GET architecture_fields 4 CROSS_LIBRARIES)

set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QEMU_USER qemu-${CMAKE_SYSTEM_PROCESSOR})
# The emulated programs load the target's loader, C and C++ libraries from one release: mixed,
# a loader and a C library of two builds of it break fork() in the emulated program.
#   multiarch: as Debian installs them for another architecture (libc6:arm64 and so on), where
#     the loader looks by default; the cross compiler's copies in /usr/CROSS_TRIPLE are then
#     only for linking.
#   cross: the cross compiler's copies, through qemu-user's prefix for the target's paths;
#     LD_LIBRARY_PATH=/lib (under that prefix) keeps the loader to them where the machine has
#     the architecture's multiarch libraries too, which the machine's own cache of libraries
#     would give it first.
if(CROSS_LIBRARIES STREQUAL "cross")
  set(QEMU_USER_LIBRARIES -L /usr/${CROSS_TRIPLE} -E LD_LIBRARY_PATH=/lib)
else()
  set(QEMU_USER_LIBRARIES "")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_USER} ${QEMU_USER_LIBRARIES})
if(NOT QEMU_USER_CPU STREQUAL "-")
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${QEMU_USER_CPU})
endif()
