// The printed form of one answer: a signed decimal integer followed by one blank.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace stackscan {

// "-2147483648 " is the longest answer.
inline constexpr std::size_t max_answer_length = 12;

// Writes the answer at out, which has room for max_answer_length bytes, and returns the end.
inline char* append_answer(char* out, std::int32_t answer)
{
    char* end = std::to_chars(out, out + max_answer_length - 1, answer).ptr;
    *end = ' ';
    return end + 1;
}

}  // namespace stackscan
