// The read of one plain number, in one pass where it can be: whitespace, a sign and digits,
// eight bytes at a time. The exact reader tries it first for every value, and the portable
// plain parser reads with nothing else.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(STACKSCAN_ARM_BYTE_LANES)
#include <arm_acle.h>
#endif

#include "stackscan/bit_counts.hpp"
#include "stackscan/decimal_digits.hpp"
#include "stackscan/lanes128.hpp"
#include "stackscan/powers_of_ten.hpp"
#include "stackscan/platform.hpp"
#include "stackscan/reading.hpp"

namespace stackscan {

// How the signs of the numbers read come. Where each number ends decides where the next one
// begins, and that chain sets the pace of reading.
enum class Signs {
    // Most alike, say none or all minus: the digits are loaded from both places they may
    // start and one load is chosen, by a branch that compilers make and processors predict,
    // so that the sign test and the loads overlap.
    alike,
    // Mixed at random: no branch on them can be predicted, and a missed one costs more than
    // loading the digits once the sign is known.
    mixed,
};

// The bytes among eight loaded ones that are not whitespace, as the top bit of each. Every
// sum and difference stays within its byte: none carries into the next.
inline std::uint64_t non_whitespace(std::uint64_t bytes)
{
    constexpr std::uint64_t top_bits = each_byte * 0x80;
    constexpr std::uint64_t low_bits = each_byte * 0x7F;
    // Not a blank: the byte differs from ' ', so its low seven bits plus 0x7F, or its top bit, set the top bit.
    const std::uint64_t from_blank = bytes ^ (each_byte * ' ');
    const std::uint64_t not_blank = (((from_blank & low_bits) + low_bits) | from_blank) & top_bits;
    // Not '\t' to '\r': the byte less '\t', modulo 256, is 5 or more. The top bit set first
    // keeps the subtraction from borrowing; flipping it back where it was clear gives the
    // difference.
    const std::uint64_t from_tab = ((bytes | top_bits) - each_byte * '\t') ^ (~bytes & top_bits);
    const std::uint64_t not_control = (((from_tab & low_bits) + each_byte * (0x80 - 5)) | from_tab) & top_bits;
    return not_blank & not_control;
}

#if defined(STACKSCAN_ARM_BYTE_LANES)
// Zero when each of four bytes is whitespace, else not. In arm's instructions on four bytes
// of a word at once: less '\t', then less 4 more, saturating, is zero for '\t' to '\r'; the
// byte xor ' ' is zero for a blank; the smaller of the two, by a subtraction that sets a flag
// for each byte and a selection by those flags, is zero for either.
inline std::uint32_t other_than_whitespace(std::uint32_t word)
{
    const std::uint32_t from_tab = __uqsub8(__usub8(word, 0x09090909), 0x04040404);
    const std::uint32_t from_blank = word ^ 0x20202020;
    __usub8(from_tab, from_blank);  // only its flags are wanted: where from_tab is not below from_blank
    return __sel(from_blank, from_tab);
}
#endif

// The first byte from p on that is not whitespace, past a run of more than eight: sixteen bytes
// at a time in the compiler's generic vectors, which every 64-bit processor has registers
// for, and eight at a time in words on a 32-bit one, which may have none: on 32-bit arm by its
// instructions on four bytes of a word, the place of the first other byte found only at the
// end. Out of line: such runs are rare, and the loops that read numbers run quicker without
// its code among theirs.
[[gnu::noinline]] inline const char* skip_long_whitespace(const char* p)
{
    if constexpr (words_are_32_bits) {
#if defined(STACKSCAN_ARM_BYTE_LANES)
        for (;; p += 8) {
            std::uint32_t first = 0;
            std::uint32_t second = 0;
            std::memcpy(&first, p, sizeof first);
            std::memcpy(&second, p + 4, sizeof second);
            if ((other_than_whitespace(first) | other_than_whitespace(second)) != 0)
                break;
        }
#endif
        std::uint64_t found = 0;
        for (;; p += 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, p, sizeof bytes);
            if ((found = non_whitespace(bytes)) != 0)
                return p + countr_zero(found) / 8;
        }
    } else {
        for (;; p += 16) {
            const Lanes8 bytes = load_lanes(p);
            const auto spaces = reinterpret_cast<Lanes64>((bytes == ' ') | (bytes - '\t' < 5));
            if ((spaces[0] & spaces[1]) != ~std::uint64_t{0}) {
                const std::uint64_t low = ~spaces[0];
                return p + (low != 0 ? countr_zero(low) / 8 : 8 + countr_zero(~spaces[1]) / 8);
            }
        }
    }
}

// The first byte from p on that is not whitespace. A few bytes, as between most values, are
// skipped one at a time; a longer run many at a time, by skip_long (a vector path gives its
// own), and mixing blanks, tabs and line breaks costs it no mispredicted branch. The text must
// end with a byte that is not whitespace, and the sixteen bytes from any whitespace byte on
// must be readable (32 with a vector path's skip).
template <auto skip_long = skip_long_whitespace>
[[gnu::always_inline]] inline const char* skip_whitespace(const char* p)
{
    const char* const one_at_a_time = p + 8;
    while (is_whitespace(static_cast<unsigned char>(*p))) {
        if (++p == one_at_a_time)
            return skip_long(p);
    }
    return p;
}

// The rest of a read by read_plain_number, for a number whose digits from p on, after its
// sign, fill 24 bytes: the number's end is found eight bytes at a time, the digits
// before its last sixteen must be zeros, as where zeros pad a number to a column's width,
// and those sixteen give its value. Out of line, as such numbers are rare: the loops that
// read numbers in a row run quicker without its code among theirs.
[[gnu::noinline]] inline bool read_long_digits(const char*& pos, const char* p, bool negative, const char* stop,
                                               std::int32_t& value)
{
    const char* end = p + 24;
    std::uint64_t ends = 0;
    while ((ends = non_digits(load_digits(end))) == 0)
        end += 8;
    end += countr_zero(ends) / 8;
    if (end >= stop)
        return false;
    const char* const last_sixteen = end - 16;
    for (; p + 8 <= last_sixteen; p += 8) {
        if (load_digits(p) != 0)
            return false;
    }
    if (!zeros_first(load_digits(p), static_cast<int>(last_sixteen - p)))
        return false;
    if (!to_int32(sixteen_digits_value(last_sixteen), negative, value))
        return false;
    pos = end;
    return true;
}

// The common case of a read, in one pass: whitespace, a sign, and digits with any leading
// zeros, ending before `stop` (a number that reaches it may go on past it), within range.
// Stores the value and moves pos past the number; anything else is the exact reader's, and pos
// moves no further than past the whitespace before it. The 24 bytes past any byte before stop can be loaded. A number whose digits fill
// the 24 bytes after its sign is read on by read_long_digits, any other here.
template <Signs signs = Signs::alike>
[[gnu::always_inline]] inline bool read_plain_number(const char*& pos, const char* stop, std::int32_t& value)
{
    // Whatever follows, the whitespace is crossed once: where this read fails, the next one
    // starts past it.
    const char* p = pos = skip_whitespace(pos);
    const bool negative = *p == '-';
    const bool has_sign = negative || *p == '+';
    std::uint64_t first = 0;
    if constexpr (signs == Signs::alike) {
        first = has_sign ? load_digits(p + 1) : load_digits(p);
        p += has_sign;
    } else {
        p += has_sign;
        first = load_digits(p);
    }
    const std::uint64_t first_ends = non_digits(first);
    std::uint64_t magnitude = 0;
    int count = 0;
    if (first_ends != 0) {
        count = countr_zero(first_ends) / 8;
        magnitude = value_of(first, count);
    } else {
        const std::uint64_t second = load_digits(p + 8);
        const std::uint64_t second_ends = non_digits(second);
        if (second_ends != 0) {
            const int more = countr_zero(second_ends) / 8;
            count = 8 + more;
            magnitude = eight_digits_value(first) * powers_of_ten[more] + value_of(second, more);
        } else {
            // Sixteen digits or more, as where zeros pad a number to a column's width. Up to
            // 23 are read here: the end is found first, so that the next number's place waits
            // on no more than it does for a short one, and the digits before the last sixteen
            // must be zeros.
            const std::uint64_t third = load_digits(p + 16);
            const std::uint64_t third_ends = non_digits(third);
            if (third_ends == 0)
                return read_long_digits(pos, p, negative, stop, value);
            const int past_sixteen = countr_zero(third_ends) / 8;
            count = 16 + past_sixteen;
            if (past_sixteen >= 2) {
                // Eighteen digits or more are in range only after eight zeros.
                if (first != 0)
                    return false;
                magnitude = eight_digits_value(second) * powers_of_ten[past_sixteen] + value_of(third, past_sixteen);
            } else {
                if (!zeros_first(first, past_sixteen))
                    return false;
                magnitude = sixteen_digits_value(p + past_sixteen);
            }
        }
    }
    if (count == 0 || p + count >= stop || !to_int32(magnitude, negative, value))
        return false;
    pos = p + count;
    return true;
}

}  // namespace stackscan
