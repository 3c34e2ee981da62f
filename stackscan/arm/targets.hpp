// The target region of the NEON paths. Every arm64 processor has Advanced SIMD, so there the
// region is empty and the paths need no feature. Debian's 32-bit arm (armhf) promises
// VFPv3-D16 and not NEON: there the paths are compiled for NEON whatever the build's own
// target, and the table of paths in cpu_paths.hpp calls them only where the kernel reports NEON.
#pragma once

#include "stackscan/platform.hpp"

#if !defined(STACKSCAN_NEON_PATHS)
#error "NEON code, for the builds that platform.hpp gives NEON paths alone"
#elif defined(STACKSCAN_ARM64)
#define STACKSCAN_NEON_FEATURES ""
#define STACKSCAN_NEON_BEGIN
#define STACKSCAN_NEON_END
#else
// GCC's own arm_neon.h declares its intrinsics for NEON whatever the build's target.
#define STACKSCAN_NEON_FEATURES "neon"
#define STACKSCAN_NEON_BEGIN STACKSCAN_TARGET_BEGIN("fpu=neon")
#define STACKSCAN_NEON_END STACKSCAN_TARGET_END
#endif
