// What the generic code needs, included before any path opens its target region: a header
// first included inside a region would have its functions compiled for the region's features,
// and the standard library's templates stay compiled for the build's own target.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "stackscan/answering.hpp"
#include "stackscan/bit_counts.hpp"
#include "stackscan/byte_order.hpp"
#include "stackscan/formatting.hpp"
#include "stackscan/growing_array.hpp"
#include "stackscan/lanes128.hpp"
#include "stackscan/plain_number.hpp"
#include "stackscan/platform.hpp"
#include "stackscan/powers_of_ten.hpp"
#include "stackscan/reading.hpp"
#include "stackscan/reading_tables.hpp"

#if defined(STACKSCAN_BASE_HAS_SSE2)
#include <emmintrin.h>
#endif
