// Compares a read by stackscan's reader with one by the oracle, whose outcomes are its own.
#pragma once

#include "stackscan/reading.hpp"
#include "oracles.hpp"

namespace testing_support {

// Whether the reader's status is the outcome the oracle gives. The oracle reads a text in
// memory, which cannot fail as a source can.
inline bool same_outcome(stackscan::ReadStatus status, oracles::Read expected)
{
    switch (status) {
    case stackscan::ReadStatus::ok:
        return expected == oracles::Read::ok;
    case stackscan::ReadStatus::end_of_input:
        return expected == oracles::Read::end_of_input;
    case stackscan::ReadStatus::not_a_number:
        return expected == oracles::Read::not_a_number;
    case stackscan::ReadStatus::out_of_range:
        return expected == oracles::Read::out_of_range;
    case stackscan::ReadStatus::source_error:
        return false;
    }
    return false;
}

}  // namespace testing_support
