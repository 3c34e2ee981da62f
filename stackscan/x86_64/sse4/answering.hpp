// The next greater values with SSE4: the whole-group work of answering128.hpp, compiled for
// SSE4, whose blends and 32-bit comparisons take the place of SSE2's longer sequences.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/answering.hpp"
#include "stackscan/answering128.hpp"
#include "stackscan/x86_64/targets.hpp"

STACKSCAN_SSE4_BEGIN

namespace stackscan {

inline bool answer_in_place_sse4(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<Answering128Steps>(values, count);
}

}  // namespace stackscan

STACKSCAN_SSE4_END
