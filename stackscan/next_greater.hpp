// The nearest strictly greater value to the right of each position, found in one left-to-right
// pass with a stack of the positions still waiting for an answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace stackscan {

// Overwrites every value with the nearest value to its right that is strictly greater, or with
// -1 where there is none. Equal values do not answer each other.
//
// In place is safe: the loop reads only values whose positions are still on the stack, which
// hold what was read, and the value just after the current position, which is not on it yet.
// The stack is one block of 4-byte positions, one per value, allocated uninitialised, so only
// the pages that a deep stack actually reaches take memory. Throws std::bad_alloc if it cannot
// be had. Holds at most 2^32 values, which a signed 32-bit count never exceeds.
inline void next_greater_in_place(std::span<std::int32_t> values)
{
    if (values.empty())
        return;
    const std::size_t last = values.size() - 1;
    const std::unique_ptr<std::uint32_t[]> pending(new std::uint32_t[values.size()]);
    std::size_t depth = 0;

    for (std::size_t i = 0; i < last; ++i) {
        pending[depth++] = static_cast<std::uint32_t>(i);
        const std::int32_t next = values[i + 1];
        // The stack's values never increase from bottom to top, so popping stops at the first
        // position that is not smaller than the next value.
        while (depth > 0 && values[pending[depth - 1]] < next)
            values[pending[--depth]] = next;
    }

    values[last] = -1;
    while (depth > 0)
        values[pending[--depth]] = -1;
}

}  // namespace stackscan
