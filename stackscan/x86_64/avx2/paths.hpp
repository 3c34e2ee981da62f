// The AVX2 paths: the generic code and the x86-64 128-bit and 256-bit steps compiled for
// AVX2, in namespace stackscan::avx2, and this folder's own.
#pragma once

#include "stackscan/generic/dependencies.hpp"
#include "stackscan/x86_64/targets.hpp"

STACKSCAN_AVX2_BEGIN

namespace stackscan::avx2 {

#include "stackscan/generic/halves_reading.hpp"
#include "stackscan/generic/listed_reading.hpp"
#include "stackscan/generic/reading128.hpp"
#include "stackscan/generic/answering.hpp"
#include "stackscan/generic/formatting.hpp"
#include "stackscan/generic/scalar_formatting.hpp"
#include "stackscan/x86_64/digit_steps128.hpp"
#include "stackscan/x86_64/digit_steps256.hpp"
#include "stackscan/x86_64/reading_steps128.hpp"
#include "stackscan/x86_64/reading_steps256.hpp"
#include "stackscan/x86_64/formatting_steps128.hpp"
#include "stackscan/x86_64/formatting_steps256.hpp"

#include "stackscan/x86_64/avx2/reading.hpp"
#include "stackscan/x86_64/avx2/answering.hpp"
#include "stackscan/x86_64/avx2/formatting.hpp"

}  // namespace stackscan::avx2

STACKSCAN_AVX2_END
