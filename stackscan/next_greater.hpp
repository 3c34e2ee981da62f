// The nearest strictly greater value to the right of each position, found in one left-to-right
// pass with a stack of the positions still waiting for an answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "growing_array.hpp"

namespace stackscan {

// Takes the values one at a time, in input order. Each new value answers every waiting
// position whose value is strictly smaller, then waits itself. The values of the waiting
// positions never increase from the bottom of the stack to its top, so the answering stops at
// the first waiting value that is not smaller. Once every value has arrived, the positions
// still waiting have no greater value to their right and are answered -1.
//
// An answer is written over its position's value in the one array: a waiting position's
// entry still holds its value, and an answered one is never read again. Both the array and
// the stack grow with the values actually seen, up to `max_count` entries each.
class NextGreaterScan {
public:
    explicit NextGreaterScan(std::size_t max_count) : entries_(max_count), pending_(max_count) {}

    // Throws std::bad_alloc when memory runs out.
    void add(std::int32_t value)
    {
        while (pending_.size() > 0 && entries_[pending_.back()] < value) {
            entries_[pending_.back()] = value;
            pending_.pop_back();
        }
        // Positions fit: there are at most max_count of them, and the count is 32-bit.
        pending_.push_back(static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back(value);
    }

    // Answers the positions still waiting with -1, and returns every answer in input order.
    std::span<std::int32_t> finish()
    {
        for (; pending_.size() > 0; pending_.pop_back())
            entries_[pending_.back()] = -1;
        return entries_.values();
    }

private:
    GrowingArray<std::int32_t> entries_;
    GrowingArray<std::uint32_t> pending_;
};

}  // namespace stackscan
