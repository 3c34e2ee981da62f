// The portable paths, for any processor: the generic code compiled for the build's own
// target, in namespace stackscan::portable, and this folder's own.
#pragma once

#include "stackscan/generic/dependencies.hpp"

namespace stackscan::portable {

#include "stackscan/generic/halves_reading.hpp"
#include "stackscan/generic/answering.hpp"
#include "stackscan/generic/answering128.hpp"
#include "stackscan/generic/formatting.hpp"
#include "stackscan/generic/scalar_formatting.hpp"

#include "stackscan/portable/reading.hpp"
#include "stackscan/portable/answering.hpp"
#include "stackscan/portable/formatting.hpp"

}  // namespace stackscan::portable
