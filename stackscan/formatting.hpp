// What formatting means, for every path: the printed form of an answer, "%d " as printf
// writes it, the room a formatter may write in, the plain way to write one answer, and the
// driver that writes eight at a time by each path's own step.
#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "stackscan/decimal_digits.hpp"

namespace stackscan {

// "-2147483648 " is the longest answer.
inline constexpr std::size_t max_answer_length = 12;

// The room past max_answer_length bytes an answer that a formatter may write in: a vector
// path stores whole registers of text, which may reach past the last answer's end.
inline constexpr std::size_t format_padding = 64;

// "00" to "99" as pairs of bytes, first digit in the lower byte.
inline constexpr auto digit_pairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (std::uint16_t k = 0; k < 100; ++k)
        pairs[k] = static_cast<std::uint16_t>(('0' + k / 10) | ('0' + k % 10) << 8);
    return pairs;
}();

// The number of decimal digits of a value, 1 for 0. The bit width times log10(2) gives the
// count or one less, and one comparison settles which. Or-ing in 1 moves no value across a
// power of ten, all of which but 1 are even, and gives 0 the width of 1.
inline int decimal_length(std::uint32_t value)
{
    value |= 1;
    const int estimate = (static_cast<int>(std::bit_width(value)) * 1233) >> 12;
    return estimate + (value >= powers_of_ten[estimate]);
}

// Writes the answer at out, which has room for max_answer_length bytes, and returns its end.
// The sign is stored whether or not it is kept, so random signs meet no branch. Where the
// answer ends depends only on its sign and length, not on the longer work of making its
// digits, so the digits of one answer are made while the next ones are placed.
inline char* append_answer(char* out, std::int32_t answer)
{
    *out = '-';
    out += answer < 0;
    const std::uint32_t magnitude =
        answer < 0 ? 0u - static_cast<std::uint32_t>(answer) : static_cast<std::uint32_t>(answer);

    if (magnitude < 10000) {
        // Short answers, -1 and small values, are the most common: comparisons give their
        // length and two table look-ups their digits, quicker than the arithmetic below.
        const int length = 1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000);
        std::uint32_t text = digit_pairs[magnitude / 100] | std::uint32_t{digit_pairs[magnitude % 100]} << 16;
        text >>= 8 * (4 - length);
        std::memcpy(out, &text, 4);
        out[length] = ' ';
        return out + length + 1;
    }

    // The magnitude over 10^8 in fixed point, with 57 bits after the point: the integer part
    // is the digits above the low eight, and each multiplication of the fraction by 100 moves
    // the next two digits into the integer part, with no division. The factor is 2^57 / 10^8
    // rounded up, by less than a quarter: for a magnitude up to 2^31 the fraction comes out
    // less than 0.4 / 10^8 too large, which moves no digit, as the low eight digits read off
    // it stay within 0.4 of their whole value. The format test tries the values around each
    // multiple of a power of ten, where a factor with too few bits goes wrong first.
    constexpr std::uint64_t fraction_bits = 57;
    constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
    std::uint64_t scaled = magnitude * std::uint64_t{1441151881};
    const auto high = static_cast<std::uint32_t>(scaled >> fraction_bits);
    std::uint64_t low_eight = 0;
    for (int pair = 0; pair < 4; ++pair) {
        scaled = (scaled & fraction_mask) * 100;
        low_eight |= std::uint64_t{digit_pairs[static_cast<std::size_t>(scaled >> fraction_bits)]} << (16 * pair);
    }
    const int length = decimal_length(magnitude);
    char* const end = out + length;
    if (length > 8) {
        // The one or two digits above the low eight, then all eight of those.
        const auto high_text = static_cast<std::uint16_t>(digit_pairs[high] >> (length == 10 ? 0 : 8));
        std::memcpy(out, &high_text, 2);
        std::memcpy(end - 8, &low_eight, 8);
    } else {
        // Shifting drops the leading zeros; the bytes past the end are overwritten later.
        const std::uint64_t text = low_eight >> (8 * (8 - length));
        std::memcpy(out, &text, 8);
    }
    *end = ' ';
    return end + 1;
}

// Whether the eight answers from `answers` on are all -1, as where values fall.
inline bool eight_nones(const std::int32_t* answers)
{
    std::int32_t all = -1;
    for (int k = 0; k < 8; ++k)
        all &= answers[k];
    return all == -1;
}

// A path's step of append_answers_by_eights: `Eight::append(out, answers)` writes the eight
// answers from `answers` on and returns their end, within the room the contract gives eight
// answers.
template <class Eight>
concept EightAnswers = requires(char* out, const std::int32_t* answers) {
    { Eight::append(out, answers) } -> std::same_as<char*>;
};

// Writes the `count` answers at out, which has room for max_answer_length bytes each and
// format_padding more, and returns the end: eight at a time by the path's Eight, except that
// eight answers of -1 are written as one piece of text; the last few one at a time. A path
// with a target of its own calls this from a function with that target, as with
// answer_in_groups.
template <EightAnswers Eight>
[[gnu::always_inline]] inline char* append_answers_by_eights(char* out, const std::int32_t* answers, std::size_t count)
{
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        if (eight_nones(answers + k)) {
            std::memcpy(out, "-1 -1 -1 -1 -1 -1 -1 -1 ", 24);
            out += 24;
        } else {
            out = Eight::append(out, answers + k);
        }
    }
    for (; k < count; ++k)
        out = append_answer(out, answers[k]);
    return out;
}

}  // namespace stackscan
