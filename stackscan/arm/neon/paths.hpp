// The NEON paths: the generic code compiled for NEON, in namespace stackscan::neon, and this
// folder's own.
#pragma once

#include "stackscan/arm/targets.hpp"
#include "stackscan/generic/dependencies.hpp"

#include <arm_neon.h>

STACKSCAN_NEON_BEGIN

namespace stackscan::neon {

#include "stackscan/generic/halves_reading.hpp"
#include "stackscan/generic/listed_reading.hpp"
#include "stackscan/generic/reading128.hpp"
#include "stackscan/generic/answering.hpp"
#include "stackscan/generic/answering128.hpp"
#include "stackscan/generic/formatting.hpp"
#include "stackscan/generic/scalar_formatting.hpp"
#include "stackscan/generic/formatting128.hpp"

#include "stackscan/arm/neon/instructions.hpp"
#include "stackscan/arm/neon/reading.hpp"
#include "stackscan/arm/neon/answering.hpp"
#include "stackscan/arm/neon/formatting.hpp"

}  // namespace stackscan::neon

STACKSCAN_NEON_END
