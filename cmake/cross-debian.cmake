# What both cross toolchains share: Debian's cross compilers for CROSS_TRIPLE, the target's own
# libraries under /usr/CROSS_TRIPLE, and qemu-user to run the results on this machine.
set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(qemu qemu-aarch64)
else()
  set(qemu qemu-${CMAKE_SYSTEM_PROCESSOR})
endif()
# The emulated programs load the target's C and C++ libraries as Debian installs them for
# another architecture (multiarch: libc6:arm64, libstdc++6:arm64 and so on), loader and
# libraries from one release; the cross compiler's own copies under /usr/CROSS_TRIPLE are only
# for linking, as mixing the two breaks fork() in the emulated program.
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu})
