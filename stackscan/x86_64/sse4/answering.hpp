// The next greater values with SSE4: the portable path's whole-group work, in the compiler's
// generic vectors, compiled for SSE4, whose blends and 32-bit comparisons take the place of
// SSE2's longer sequences.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/answering.hpp"
#include "stackscan/portable/answering.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

STACKSCAN_SSE4 inline bool answer_in_place_sse4(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<portable_detail::AnsweringSteps>(values, count);
}

}  // namespace stackscan
