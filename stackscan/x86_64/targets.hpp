// The target regions of the x86-64 vector paths: the functions in each are compiled for its
// path's instructions whatever the build's own target, and called only on processors that
// have them. The features each path needs are named once, here, as the compiler's target
// pragma and __builtin_cpu_supports both name them; the table of paths in cpu_paths.hpp
// checks them at start-up. Each path's paths.hpp opens its region once, around the generic
// code and its own.
#pragma once

#include "stackscan/platform.hpp"

#if !defined(STACKSCAN_X86_64_PATHS)
#error "x86-64 code, for x86-64 builds alone"
#endif

#include <immintrin.h>

// SSSE3's byte shuffles and multiply-adds, SSE4.1's packing and 32-bit multiplications,
// SSE4.2's 64-bit comparisons and a count of bits, in 128-bit registers: what x86-64
// processors have had for more than a decade, short of AVX.
#define STACKSCAN_SSE4_FEATURES "ssse3,sse4.1,sse4.2,popcnt"
#define STACKSCAN_AVX2_FEATURES "avx2,bmi,bmi2,popcnt"
// AVX-512 F, BW, VL, DQ, VBMI and VBMI2, with everything the AVX2 paths use, in one string,
// as a target pragma takes it.
#define STACKSCAN_AVX512_FEATURES "avx512f,avx512bw,avx512vl,avx512dq,avx512vbmi,avx512vbmi2,avx2,bmi,bmi2,popcnt"

// Each path's target region: the functions defined in it are compiled for its features.
#define STACKSCAN_SSE4_BEGIN STACKSCAN_TARGET_BEGIN(STACKSCAN_SSE4_FEATURES)
#define STACKSCAN_SSE4_END STACKSCAN_TARGET_END
#define STACKSCAN_AVX2_BEGIN STACKSCAN_TARGET_BEGIN(STACKSCAN_AVX2_FEATURES)
#define STACKSCAN_AVX2_END STACKSCAN_TARGET_END
#define STACKSCAN_AVX512_BEGIN STACKSCAN_TARGET_BEGIN(STACKSCAN_AVX512_FEATURES) STACKSCAN_UNDEFINED_VECTORS_BEGIN
#define STACKSCAN_AVX512_END STACKSCAN_UNDEFINED_VECTORS_END STACKSCAN_TARGET_END
