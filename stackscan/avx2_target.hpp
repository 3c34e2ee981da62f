// Marks the functions of the AVX2 paths: they are compiled for AVX2 and BMI whatever the
// build's own target, and called only on processors that have them (see cpu_paths.hpp).
#pragma once

#include <immintrin.h>

#define STACKSCAN_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))
