// The SSE4 paths: the generic code and the x86-64 128-bit steps compiled for SSE4, in
// namespace stackscan::sse4, and this folder's own.
#pragma once

#include "stackscan/generic/dependencies.hpp"
#include "stackscan/x86_64/targets.hpp"

STACKSCAN_SSE4_BEGIN

namespace stackscan::sse4 {

#include "stackscan/generic/halves_reading.hpp"
#include "stackscan/generic/listed_reading.hpp"
#include "stackscan/generic/reading128.hpp"
#include "stackscan/generic/answering.hpp"
#include "stackscan/generic/answering128.hpp"
#include "stackscan/generic/formatting.hpp"
#include "stackscan/generic/scalar_formatting.hpp"
#include "stackscan/generic/formatting128.hpp"
#include "stackscan/x86_64/digit_steps128.hpp"
#include "stackscan/x86_64/reading_steps128.hpp"
#include "stackscan/x86_64/formatting_steps128.hpp"

#include "stackscan/x86_64/sse4/reading.hpp"
#include "stackscan/x86_64/sse4/answering.hpp"
#include "stackscan/x86_64/sse4/formatting.hpp"

}  // namespace stackscan::sse4

STACKSCAN_SSE4_END
