// The AVX-512 paths: the generic code and the x86-64 128-bit and 256-bit steps compiled for
// AVX-512, in namespace stackscan::avx512, and this folder's own.
#pragma once

#include "stackscan/generic/dependencies.hpp"
#include "stackscan/x86_64/targets.hpp"

STACKSCAN_AVX512_BEGIN

namespace stackscan::avx512 {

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

#include "stackscan/x86_64/avx512/digit_steps.hpp"
#include "stackscan/x86_64/avx512/reading.hpp"
#include "stackscan/x86_64/avx512/answering.hpp"
#include "stackscan/x86_64/avx512/formatting.hpp"

}  // namespace stackscan::avx512

STACKSCAN_AVX512_END
