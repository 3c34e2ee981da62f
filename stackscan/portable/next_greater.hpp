// The nearest strictly greater value to the right of each position, found in one left-to-right
// pass with a stack of the positions still waiting for an answer: the portable path.
#pragma once

#include <cstddef>
#include <cstdint>

#include "growing_array.hpp"

namespace stackscan {

// Replaces each of the `count` values with its answer. Each value answers every waiting
// position whose value is strictly smaller, then waits itself. The values of the waiting
// positions never increase from the bottom of the stack to its top, so the answering stops at
// the first waiting value that is not smaller. The positions still waiting at the end have no
// greater value to their right and are answered -1.
//
// A waiting position's entry still holds its value, and an answered one is never read again,
// so the answers share the array. False when memory runs out for the stack.
inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
    GrowingArray<std::uint32_t> pending(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t value = values[i];
        while (pending.size() > 0 && values[pending.back()] < value) {
            values[pending.back()] = value;
            pending.pop_back();
        }
        // Positions fit: the count is a positive 32-bit number.
        if (!pending.push_back(static_cast<std::uint32_t>(i)))
            return false;
    }
    for (; pending.size() > 0; pending.pop_back())
        values[pending.back()] = -1;
    return true;
}

}  // namespace stackscan
