// The plain parser on any processor: numbers read one at a time as the exact reader reads
// them, by the halves (halves_reading.hpp), whose two chains of reads the processor
// runs side by side. Where the numbers' signs come mixed, no branch on them can be
// predicted: the chains of such a window wait for each sign instead.

// How many bytes from a window's start tell how its signs come.
inline constexpr std::ptrdiff_t sign_sample = 512;

// The signs and the numbers among the `length` bytes from p on: a number starts at a digit
// after a byte that is not one.
struct SignsAndNumbers {
    int signs = 0;
    int numbers = 0;
};

// Each byte judged with the one before it alone, so that the compiler makes the loops vector
// code where the processor has vector registers.
inline SignsAndNumbers count_signs_and_numbers_by_bytes(const char* p, int length)
{
    SignsAndNumbers counted;
    counted.numbers = length > 0 ? halves::is_digit(p[0]) : 0;
    for (int k = 0; k < length; ++k)
        counted.signs += (p[k] == '-') + (p[k] == '+');
    for (int k = 1; k < length; ++k)
        counted.numbers += halves::is_digit(p[k]) > halves::is_digit(p[k - 1]);
    return counted;
}

// The top bit of each of four bytes that is zero, exactly: adding 0x7F to its low seven bits
// sets the top bit of any other, and no sum carries out of its byte.
inline std::uint32_t zero_bytes(std::uint32_t word)
{
    return ~(((word & 0x7F7F7F7F) + 0x7F7F7F7F) | word) & 0x80808080;
}

// The top bit of each of four bytes that is a digit.
inline std::uint32_t digit_bytes(std::uint32_t word) { return zero_bytes(non_digits(word ^ 0x30303030)); }

// The number of top bits set among four bytes: the bits brought down to the bytes' lowest and
// summed by one multiplication into the top byte.
inline int count_top_bits(std::uint32_t bits) { return static_cast<int>(((bits >> 7) * 0x01010101) >> 24); }

// Four bytes judged at once in a word, each to a top bit of its own: where the processor has
// no vector registers, the compiler makes each loop of count_signs_and_numbers_by_bytes a byte
// a step.
inline SignsAndNumbers count_signs_and_numbers_by_words(const char* p, int length)
{
    SignsAndNumbers counted;
    std::uint32_t digit_before = 0;  // the top bit of the byte before the word, where it is a digit
    int k = 0;
    for (; k + 4 <= length; k += 4) {
        const auto word = load_little_endian<std::uint32_t>(p + k);
        // Each byte xor '-' (0x2D) or '+' (0x2B) is zero where it is that sign.
        counted.signs += count_top_bits(zero_bytes(word ^ 0x2D2D2D2D) | zero_bytes(word ^ 0x2B2B2B2B));
        const std::uint32_t digits = digit_bytes(word);
        counted.numbers += count_top_bits(digits & ~(digits << 8 | digit_before));
        digit_before = digits >> 24;
    }
    for (; k < length; ++k) {
        counted.signs += (p[k] == '-') + (p[k] == '+');
        counted.numbers += halves::is_digit(p[k]) && (k == 0 || !halves::is_digit(p[k - 1]));
    }
    return counted;
}

#if defined(STACKSCAN_BASE_HAS_VECTORS)
inline constexpr auto count_signs_and_numbers = count_signs_and_numbers_by_bytes;
#else
inline constexpr auto count_signs_and_numbers = count_signs_and_numbers_by_words;
#endif

// Whether the signs of the numbers from p on come mixed, judged from the first bytes up to
// stop: more than one number in eight has a sign, and fewer than seven in eight.
inline bool signs_mixed(const char* p, const char* stop)
{
    const auto [signs, numbers] = count_signs_and_numbers(p, static_cast<int>(std::min(stop - p, sign_sample)));
    return 8 * signs > numbers && 8 * signs < 7 * numbers;
}

// Reads plain numbers from pos into out, at most `wanted`, and moves pos just past the last
// one read, as a PlainParser does: a number is taken when read_plain_number takes it, and
// whatever it does not take is left to the exact reader.
inline std::size_t parse_plain(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    const char* const last = halves::plain_window_end(pos, end, wanted);
    if (last == pos)
        return 0;
    return signs_mixed(pos, last) ? halves::read_plain_window<Signs::mixed>(pos, last, end, out, wanted)
                                  : halves::read_plain_window<Signs::alike>(pos, last, end, out, wanted);
}
