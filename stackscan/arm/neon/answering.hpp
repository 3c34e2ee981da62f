// The next greater values with NEON: the whole-group work of answering128.hpp, compiled for
// NEON. On arm64 that is what the portable path is already compiled for; 32-bit arm builds for
// processors without it otherwise do each lane's work alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/answering.hpp"
#include "stackscan/arm/targets.hpp"
#include "stackscan/answering128.hpp"

namespace stackscan {

STACKSCAN_NEON inline bool answer_in_place_neon(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<Answering128Steps>(values, count);
}

}  // namespace stackscan
