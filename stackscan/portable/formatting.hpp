// The printed answers on any processor: eight at a time as the shared driver has them, each
// written the plain way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/formatting.hpp"

namespace stackscan {

namespace portable_detail {

// The Eight of append_answers_by_eights.
struct Eight {
    static char* append(char* out, const std::int32_t* answers)
    {
        for (int k = 0; k < 8; ++k)
            out = append_answer(out, answers[k]);
        return out;
    }
};

}  // namespace portable_detail

// Writes the `count` answers at out, as append_answers_by_eights does, and returns the end.
inline char* append_answers(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<portable_detail::Eight>(out, answers, count);
}

}  // namespace stackscan
