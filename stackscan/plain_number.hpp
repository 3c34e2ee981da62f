// The scalar read of one plain number, in one pass where it can be: whitespace, a sign and
// digits, eight bytes at a time, the digits found among eight loaded bytes at once and up to
// eight turned into their value at once. The exact reader tries it first for every value, and
// the portable plain parser reads with nothing else.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "stackscan/bit_counts.hpp"
#include "stackscan/byte_order.hpp"
#include "stackscan/lanes128.hpp"
#include "stackscan/platform.hpp"
#include "stackscan/powers_of_ten.hpp"
#include "stackscan/reading.hpp"

#if defined(STACKSCAN_ARM_BYTE_LANES)
#include <arm_acle.h>
#endif

namespace stackscan {

// The digits sit one to a byte, the first in the lowest byte: the text is loaded and stored
// little-endian (byte_order.hpp), on a machine of either byte order.

// The value of four decimal digits, given as four bytes of 0 to 9 with the first digit in the
// lowest byte: pairs of digits, then the two pairs, combined by multiplication in 32 bits.
inline std::uint32_t four_digits_value(std::uint32_t digits)
{
    digits = digits * 10 + (digits >> 8);
    return ((digits & 0x00FF00FF) * (1 + (100 << 16))) >> 16;
}

// The value of eight decimal digits, given as eight bytes of 0 to 9 with the first digit in the
// lowest byte: pairs of digits, then pairs of pairs, combined by multiplication in one register.
// Where words are 32 bits, a 64-bit multiplication takes several instructions, and each half
// is worked on its own.
inline std::uint64_t eight_digits_value(std::uint64_t digits)
{
    if constexpr (words_are_32_bits)
        return four_digits_value(static_cast<std::uint32_t>(digits)) * 10000 +
               four_digits_value(static_cast<std::uint32_t>(digits >> 32));
    digits = digits * 10 + (digits >> 8);
    constexpr std::uint64_t pair_mask = 0x000000FF000000FF;
    constexpr std::uint64_t high_pairs = 100 + (1000000ULL << 32);
    constexpr std::uint64_t low_pairs = 1 + (10000ULL << 32);
    return ((digits & pair_mask) * high_pairs + ((digits >> 16) & pair_mask) * low_pairs) >> 32;
}

// A one in each of eight bytes: times a byte, that byte in each.
inline constexpr std::uint64_t each_byte = 0x0101010101010101;

// Eight bytes from p on, the first in the lowest byte, each digit turned into 0 to 9.
inline std::uint64_t load_digits(const char* p) { return load_little_endian<std::uint64_t>(p) ^ (each_byte * '0'); }

// The bytes among eight loaded ones (or four, in a 32-bit word) that were not digits, as the
// high nibble of each set. A digit byte became 0 to 9; any other has its high nibble set, or a
// low nibble above 9, which adding 6 carries into the high nibble.
template <class Word>
inline Word non_digits(Word loaded)
{
    constexpr auto each = static_cast<Word>(each_byte);
    return (loaded | ((loaded & (each * 0x0F)) + each * 6)) & (each * 0xF0);
}

// How many of the eight loaded bytes, from the first on, were digits.
inline int leading_digits_in_eight(std::uint64_t loaded)
{
    const std::uint64_t found = non_digits(loaded);
    return found == 0 ? 8 : countr_zero(found) / 8;
}

// Whether the first `count` loaded digits, from 0 to 8, are all zeros: shifted as in value_of.
inline bool only_leading_zeros(std::uint64_t loaded, int count)
{
    const int half_shift = 4 * (8 - count);
    return ((loaded << half_shift) << half_shift) == 0;
}

// The value of the sixteen digits from p on.
inline std::uint64_t sixteen_digits_value(const char* p)
{
    return eight_digits_value(load_digits(p)) * 100000000 + eight_digits_value(load_digits(p + 8));
}

// The value of the first `count` loaded digits, from 0 to 8. Shifting them to the top bytes
// leaves zeros in front of them; the shift is split in two halves so that count 0 shifts
// them all out. Where words are 32 bits, a shift of 64 by a variable takes eight instructions:
// there the half holding the last digit is shifted alone, and the low half's value, where the
// digits run into the high one, is scaled by the power of ten of those past it.
inline std::uint64_t value_of(std::uint64_t loaded, int count)
{
    if constexpr (words_are_32_bits) {
        const auto low = static_cast<std::uint32_t>(loaded);
        const bool in_both = count > 4;
        const std::uint32_t last_half = in_both ? static_cast<std::uint32_t>(loaded >> 32) : low;
        const int in_last_half = in_both ? count - 4 : count;
        const int half_shift = 4 * (4 - in_last_half);
        const std::uint32_t first_four = in_both ? four_digits_value(low) : 0;
        return first_four * static_cast<std::uint32_t>(powers_of_ten[in_last_half]) +
               four_digits_value((last_half << half_shift) << half_shift);
    }
    const int half_shift = 4 * (8 - count);
    return eight_digits_value((loaded << half_shift) << half_shift);
}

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

// Whether skip_long_whitespace takes words, not 16 bytes of the compiler's generic vectors:
// where the processor has no registers for those (base RISC-V, mips64, s390x), the compiler
// works each of their bytes on its own, for 28 instructions a byte on riscv64; where words
// are 32 bits; and on a big-endian machine, where the vectors' 64-bit lanes would put the
// first byte last.
#if defined(STACKSCAN_BASE_HAS_VECTORS)
inline constexpr bool long_whitespace_in_words = words_are_32_bits || std::endian::native == std::endian::big;
#else
inline constexpr bool long_whitespace_in_words = true;
#endif

// The first byte from p on that is not whitespace, past a run of more than eight: sixteen bytes
// at a time in the compiler's generic vectors, or eight at a time in words, loaded
// little-endian: on 32-bit arm by its instructions on four bytes of a word, the place of the
// first other byte found only at the end. Out of line: such runs are rare, and the loops that
// read numbers run quicker without its code among theirs.
[[gnu::noinline]] inline const char* skip_long_whitespace(const char* p)
{
    if constexpr (long_whitespace_in_words) {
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
            if ((found = non_whitespace(load_little_endian<std::uint64_t>(p))) != 0)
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
    if (!only_leading_zeros(load_digits(p), static_cast<int>(last_sixteen - p)))
        return false;
    if (!to_int32(sixteen_digits_value(last_sixteen), negative, value))
        return false;
    pos = end;
    return true;
}

// Whether a magnitude below 10^17, as read_plain_number makes, and its sign give a value in
// range: where words are 64 bits, by one signed comparison of the magnitude less the sign's
// one, which takes minus zero to -1, in range too; where they are 32 bits such a comparison
// takes several, and the limit is chosen by the sign.
inline bool in_range(std::uint64_t magnitude, bool negative)
{
    if constexpr (words_are_32_bits)
        return in_int32_range(magnitude, negative);
    return static_cast<std::int64_t>(magnitude - negative) <= INT32_MAX;
}

// Where read_plain_number checks that a number's magnitude is in range, which only one of
// eight digits or more can leave: where such a number is converted (arm64), or with the test
// of its end (the rest). Where the check lies changes how GCC allocates the read's registers:
// on the full range, the test of the end cost arm64 9 instructions a value more, the branch
// cost i386 and mipsel 9 and 13 more (bench/README.md).
#if defined(STACKSCAN_ARM64)
inline constexpr bool range_checked_where_long = true;
#else
inline constexpr bool range_checked_where_long = false;
#endif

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
                if (!only_leading_zeros(first, past_sixteen))
                    return false;
                magnitude = sixteen_digits_value(p + past_sixteen);
            }
        }
        if (range_checked_where_long && !in_range(magnitude, negative))
            return false;
    }
    if (count == 0 || p + count >= stop || (!range_checked_where_long && count > 7 && !in_range(magnitude, negative)))
        return false;
    value = signed_value(magnitude, negative);
    pos = p + count;
    return true;
}

}  // namespace stackscan
