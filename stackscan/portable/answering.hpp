// The next greater values on any processor: answer_in_groups with the steps of
// answering128.hpp, which the compiler makes plain instructions, in narrower groups, where the
// processor has no vector registers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/answering.hpp"
#include "stackscan/answering128.hpp"
#include "stackscan/platform.hpp"

namespace stackscan {

// Replaces each of the `count` values with the nearest strictly greater value to its right,
// or -1. `values` has room for `answer_padding` entries past them. False when memory runs out.
inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
#if defined(STACKSCAN_BASE_HAS_VECTORS)
    return answer_in_groups<Answering128Steps>(values, count);
#else
    return answer_in_groups<AnsweringPlainSteps>(values, count);
#endif
}

}  // namespace stackscan
