// The powers of ten that reading and formatting both take: a number's digits are combined,
// and an answer's digits counted, by them.
#pragma once

#include <cstdint>

namespace stackscan {

inline constexpr std::uint64_t powers_of_ten[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000,
};

}  // namespace stackscan
