// The printed answers one at a time, as every path writes its last few and the portable path
// all of them: short ones from a table of digit pairs; longer ones with their low eight
// digits made at once in a 64-bit word, or two at a time from the table, from their
// magnitude over 10^8 in fixed point or, where words are 32 bits, by divisions by constants.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

// "00" to "99" as pairs of bytes, first digit in the lower byte.
inline constexpr auto digit_pairs = [] {
    std::array<std::uint16_t, 100> pairs{};
    for (std::uint16_t k = 0; k < 100; ++k)
        pairs[k] = static_cast<std::uint16_t>(('0' + k / 10) | ('0' + k % 10) << 8);
    return pairs;
}();

// The text of a value below 10^4, four digits with leading zeros, the first in the lowest byte.
inline std::uint32_t four_digits_text(std::uint32_t value)
{
    return digit_pairs[value / 100] | std::uint32_t{digit_pairs[value % 100]} << 16;
}

// The eight decimal digits of a value below 10^8 in the eight bytes of a word, 0 to 9, the
// first in the lowest byte: the value cut in halves of four digits, 32 bits each, then each
// half in pairs, 16 bits each, and each pair in digits, every lane of a step cut by one
// multiplication of the whole word. The quotients are products with reciprocals, shifted,
// exact for the lanes' values (x / 100 as x * 10486 >> 20 for x below 10^4, x / 10 as
// x * 103 >> 10 for x below 100), and no lane's product reaches the bits kept of the next.
inline std::uint64_t eight_digits(std::uint32_t value)
{
    const std::uint32_t first_four = value / 10000;
    const std::uint64_t fours = first_four | std::uint64_t{value - first_four * 10000} << 32;
    const std::uint64_t first_pairs = ((fours * 10486) >> 20) & 0x0000007F0000007F;
    const std::uint64_t pairs = first_pairs | (fours - first_pairs * 100) << 16;
    const std::uint64_t first_digits = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    return first_digits | (pairs - first_digits * 10) << 8;
}

// Whether the low eight digits of a long answer are made at once in a word, by eight_digits:
// where words are 64 bits, but on riscv64 and mips64el, where GCC then keeps fewer of the
// short answers' constants in registers, for 2% to 4% more instructions where every answer
// is short, and on x86-64, where its multiplications took 6% more time on the full range
// (bench/README.md). There the digits are made two at a time from a table.
#if defined(STACKSCAN_EIGHT_DIGITS_IN_A_WORD)
inline constexpr bool eight_digits_in_a_word = true;
#else
inline constexpr bool eight_digits_in_a_word = false;
#endif

// Whether the length of a long answer of nine or ten digits, as most are, is told by one
// comparison of its digits above the low eight, rather than by decimal_length: where no
// instruction counts zeros (riscv64) that takes some twenty, and it saves instructions
// everywhere, but on x86-64, where decimal_length takes a few quick ones, the test of those
// digits, which come late, took 4% more time on the full range (bench/README.md).
#if defined(STACKSCAN_LENGTH_FROM_HIGH_DIGITS)
inline constexpr bool length_from_high_digits = true;
#else
inline constexpr bool length_from_high_digits = false;
#endif

// Writes the text of an answer of 5 to 10 digits at out, from its `length`, the digits
// above its low eight and the text of those eight, with its blank, and returns its end.
[[gnu::always_inline]] inline char* append_long_answer(char* out, int length, std::uint32_t high, std::uint64_t low_eight)
{
    char* const end = out + length;
    if (length > 8) {
        // The one or two digits above the low eight, then all eight of those.
        store_little_endian(out, static_cast<std::uint16_t>(digit_pairs[high] >> (length == 10 ? 0 : 8)));
        store_little_endian(end - 8, low_eight);
    } else {
        // Shifting drops the leading zeros; the bytes past the end are overwritten later.
        store_little_endian(out, low_eight >> (8 * (8 - length)));
    }
    *end = answer_blank;
    return end + 1;
}

// Writes the answer at out, as "%d " prints it, within max_answer_length bytes, and returns
// its end. The sign is stored whether or not it is kept, so random signs meet no branch.
// Where the answer ends depends only on its sign and length, not on the longer work of
// making its digits, so the digits of one answer are made while the next ones are placed.
inline char* append_answer(char* out, std::int32_t answer)
{
    *out = '-';
    out += answer < 0;
    std::uint32_t magnitude =
        answer < 0 ? 0u - static_cast<std::uint32_t>(answer) : static_cast<std::uint32_t>(answer);

    if (magnitude < 10000) {
        // Short answers, -1 and small values, are the most common: comparisons give their
        // length and two table look-ups their digits, quicker than the arithmetic below.
        const int length = 1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000);
        std::uint32_t text = four_digits_text(magnitude);
        text >>= 8 * (4 - length);
        store_little_endian(out, text);
        out[length] = answer_blank;
        return out + length + 1;
    }

    if constexpr (eight_digits_in_a_word) {
        const std::uint32_t high = magnitude / 100000000;
        const std::uint64_t digits = eight_digits(magnitude - high * 100000000);
        const std::uint64_t low_eight = digits | each_byte * '0';
        // Most long answers have nine or ten digits; told so, GCC no longer counts the leading
        // zeros of every one ahead of the test.
        if (high != 0) [[likely]]
            return append_long_answer(out, 9 + (high >= 10), high, low_eight);
        // Below 10^8, the leading zeros are the first bytes of the digits that are zero.
        return append_long_answer(out, 8 - countr_zero(digits) / 8, high, low_eight);
    } else if constexpr (words_are_32_bits) {
        // A 32-bit processor multiplies 64 bits in many instructions: divisions by constants,
        // each a multiplication of 32 bits, give the digits. The empty asm keeps GCC from
        // making them ahead of the test above, for short answers too.
        asm("" : "+r"(magnitude));
        const std::uint32_t high = magnitude / 100000000;
        const std::uint32_t low = magnitude % 100000000;
        const std::uint64_t low_eight =
            four_digits_text(low / 10000) | std::uint64_t{four_digits_text(low % 10000)} << 32;
        const int length = decimal_length(magnitude);
        return append_long_answer(out, length, high, low_eight);
    } else {
        // The magnitude over 10^8 in fixed point: the integer part is the digits above the low
        // eight, and each multiplication of the fraction by 100 moves the next two digits into
        // the integer part, with no division. The low eight digits read off it stay within 0.4
        // of their whole value, so none is moved.
        constexpr std::uint64_t fraction_bits = hundred_million_shift;
        constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << fraction_bits) - 1;
        std::uint64_t scaled = magnitude * std::uint64_t{hundred_million_reciprocal};
        const auto high = static_cast<std::uint32_t>(scaled >> fraction_bits);
        std::uint64_t low_eight = 0;
        for (int pair = 0; pair < 4; ++pair) {
            scaled = (scaled & fraction_mask) * 100;
            low_eight |= std::uint64_t{digit_pairs[static_cast<std::size_t>(scaled >> fraction_bits)]} << (16 * pair);
        }
        if (length_from_high_digits && high != 0) [[likely]]
            return append_long_answer(out, 9 + (high >= 10), high, low_eight);
        const int length = decimal_length(magnitude);
        return append_long_answer(out, length, high, low_eight);
    }
}

// The FormattingSteps of append_answers_by_eights that write every answer one at a time: the
// portable path's, and the last few answers' of every vector path, whose steps take
// append_one from these.
struct ScalarFormattingSteps {
    static char* append(char* out, const std::int32_t* answers)
    {
        for (int k = 0; k < 8; ++k)
            out = append_answer(out, answers[k]);
        return out;
    }
    static char* append_one(char* out, std::int32_t answer) { return append_answer(out, answer); }
};
