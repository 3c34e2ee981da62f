# Cross-builds for 32-bit arm (hard float) with Debian's g++-arm-linux-gnueabihf, and runs what
# it builds, tests included, under qemu-user's qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CROSS_TRIPLE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake)
