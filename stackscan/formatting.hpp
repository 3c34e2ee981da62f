// What formatting means, for every path: the printed form of an answer, "%d " as printf
// writes it, the room a formatter may write in, and the layout of an answer's text in a vector
// formatter's register.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "stackscan/bit_counts.hpp"
#include "stackscan/powers_of_ten.hpp"

namespace stackscan {

// What follows every answer.
inline constexpr char answer_blank = ' ';

// The number of decimal digits of a value, 1 for 0. The bit width times log10(2) gives the
// count or one less, and one comparison settles which. Or-ing in 1 moves no value across a
// power of ten, all of which but 1 are even, and gives 0 the width of 1. The estimate is 9
// at most, and the comparison is of 32 bits, one instruction where words are 32 bits too.
constexpr int decimal_length(std::uint32_t value)
{
    value |= 1;
    const int estimate = (static_cast<int>(bit_width(value)) * 1233) >> 12;
    return estimate + (value >= static_cast<std::uint32_t>(powers_of_ten[estimate]));
}

// How many bytes "%d " prints for an answer: a minus where it is negative, its digits and the
// blank.
constexpr std::size_t printed_length(std::int32_t answer)
{
    const auto bits = static_cast<std::uint32_t>(answer);
    const std::uint32_t magnitude = answer < 0 ? 0 - bits : bits;
    return static_cast<std::size_t>((answer < 0) + decimal_length(magnitude) + 1);
}

// The longest answer is the least value with its blank, "-2147483648 ".
inline constexpr std::size_t max_answer_length = printed_length(INT32_MIN);

// The room past max_answer_length bytes an answer that a formatter may write in: a vector
// path stores whole registers of text, which may reach past the last answer's end.
inline constexpr std::size_t format_padding = 64;

// A magnitude below 2^32 times hundred_million_reciprocal is the magnitude over 10^8 in fixed
// point, with hundred_million_shift bits after the point: its integer part is the digits above
// the low eight. The factor is 2^57 / 10^8 rounded up, by less than a quarter: for a
// magnitude up to 2^31 the fraction comes out less than 0.4 / 10^8 too large, which moves no
// digit. The format test tries the values around each multiple of a power of ten, where a
// factor with too few bits goes wrong first.
inline constexpr int hundred_million_shift = 57;
inline constexpr std::uint32_t hundred_million_reciprocal =
    static_cast<std::uint32_t>(((std::uint64_t{1} << hundred_million_shift) + 100000000 - 1) / 100000000);

// An answer's ten digits and its blank as the 128-bit and AVX2 formatters first make them, in
// 16 bytes: [8 low digits][2 high digits][blank]. AVX-512 lays each answer out otherwise,
// [sign][ten digits][blank] (avx512/formatting.hpp).
inline constexpr std::size_t high_digits_at = 8;
inline constexpr std::size_t blank_at = high_digits_at + 2;

// The bytes from high_digits_at on, as a 32-bit word, before the two digits are added: two
// zeros and the blank.
inline constexpr std::uint32_t high_digits_zeros = '0' | '0' << 8 | answer_blank << (8 * (blank_at - high_digits_at));

// A magnitude m (at most 2^31) has one digit more than the number of these that m - 1
// exceeds: m reaches 10^k when m - 1 exceeds 10^k - 2, and m - 1 fits a signed 32-bit lane.
// The vector formatters count the digits of several answers at once so.
inline constexpr std::int32_t digit_count_thresholds[] = {8, 98, 998, 9998, 99998, 999998, 9999998, 99999998, 999999998};

// For each number of digits n from 1 to 10, the shuffle that takes a number's text from the
// 16 bytes [8 low digits][2 high digits][blank] and left-aligns its n significant digits and
// the blank.
inline constexpr auto placing = [] {
    constexpr std::size_t high_digits = blank_at - high_digits_at;
    std::array<std::array<std::uint8_t, 16>, 11> shuffles{};
    for (std::size_t digits = 1; digits <= 10; ++digits) {
        for (std::size_t k = 0; k < 16; ++k) {
            // Digit k of the answer is digit 10 - digits + k of the ten, high digits first.
            const std::size_t of_ten = 10 - digits + k;
            const std::size_t from = of_ten < high_digits ? high_digits_at + of_ten : of_ten - high_digits;
            shuffles[digits][k] = k < digits ? static_cast<std::uint8_t>(from)
                                  : k == digits ? static_cast<std::uint8_t>(blank_at)
                                                : 0x80;
        }
    }
    return shuffles;
}();

// Eight answers of -1, as where values fall: written as one piece of text.
inline constexpr auto eight_nones_text = [] {
    constexpr std::size_t none_length = printed_length(-1);
    std::array<char, 8 * none_length> text{};
    for (std::size_t k = 0; k < text.size(); k += none_length) {
        text[k] = '-';
        text[k + 1] = '1';
        text[k + 2] = answer_blank;
    }
    return text;
}();

}  // namespace stackscan
