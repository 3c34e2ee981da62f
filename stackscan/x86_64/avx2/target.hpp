// Marks the functions of the AVX2 paths: they are compiled for AVX2 and BMI whatever the
// build's own target, and called only on processors that have them (see cpu_paths.hpp).
#pragma once

#if !defined(__x86_64__)
#error "x86-64 code, for x86-64 builds alone"
#endif


#include <immintrin.h>

#define STACKSCAN_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))
