// What the x86-64 vector formatters share: the digits of many values at once, written once
// for registers of 128, 256 and 512 bits, each width giving its own multiplications, with
// their steps in 128-bit registers and the placing of an answer's text; the 256-bit steps are
// formatting_steps256.hpp. Digits come from multiplying by fixed-point reciprocals rather
// than dividing. Inlined by force, as generic/formatting.hpp says.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace x86_64_detail {

// Writes an answer's digits and blank at out from its text as the vector formatters make it,
// [8 low digits][2 high digits][blank], given its number of digits, and returns their end:
// placed by one shuffle and written with one 16-byte store.
inline char* place_digits(char* out, __m128i text, std::size_t length)
{
    const __m128i shuffle = _mm_loadu_si128(reinterpret_cast<const __m128i*>(placing[length].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(text, shuffle));
    return out + length + 1;
}

// Writes an answer at out as place_digits does, after its minus where it is negative.
inline char* place_answer(char* out, __m128i text, std::size_t length, bool negative)
{
    // The last of eight answers starts at most seven answers and a sign in.
    static_assert(7 * max_answer_length + 1 + 16 <= 8 * max_answer_length + format_padding);
    *out = '-';
    out += negative;
    return place_digits(out, text, length);
}

// The digits of values below 10^4 come from quotients that are the high halves of products
// and remainders that are multiply-adds of a dividend and its quotient, each one instruction,
// where the compiler turns products by 10 and 100 into runs of shifts and additions.
// x * 41944 >> 22 is x / 100 for x below 10^4; x * 6554 >> 16 is x / 10 for x below 100.
inline constexpr std::uint32_t hundredth_multiplier = 41944;
inline constexpr int hundredth_shift = 6;  // after the product's high half
inline constexpr std::uint16_t tenth_multiplier = 6554;

// The multiply-add weights that take a dividend, in the low half of each 32-bit lane, less
// 100 or 10 times its quotient, in the high half; and of each 16-bit lane, bytes.
inline constexpr auto less_hundred_times = static_cast<std::uint32_t>(1 - 100 * 65536);
inline constexpr auto less_ten_times = static_cast<std::uint32_t>(1 - 10 * 65536);
inline constexpr auto less_ten_times_bytes = static_cast<std::uint16_t>(1 - 10 * 256);

// The four digits of each value below 10^4 in a 32-bit lane, as text, the first digit in the
// lowest byte, made in place.
template <class DigitSteps>
[[gnu::always_inline]] inline void make_four_digit_texts(typename DigitSteps::Words& values)
{
    using Halves = typename DigitSteps::Halves;
    using Words = typename DigitSteps::Words;
    using Bytes = typename DigitSteps::Bytes;
    Halves hundreds = reinterpret_cast<Halves>(values);
    DigitSteps::high_halves(hundreds, reinterpret_cast<Halves>(Words{} + hundredth_multiplier));
    hundreds >>= hundredth_shift;
    auto below_hundred = reinterpret_cast<Halves>(values | reinterpret_cast<Words>(hundreds) << 16);
    DigitSteps::multiply_add_halves(below_hundred, reinterpret_cast<Halves>(Words{} + less_hundred_times));
    const Words twos = reinterpret_cast<Words>(hundreds) | reinterpret_cast<Words>(below_hundred) << 16;
    Halves tens = reinterpret_cast<Halves>(twos);
    DigitSteps::high_halves(tens, Halves{} + tenth_multiplier);
    auto ones = reinterpret_cast<Halves>(twos) | tens << 8;
    DigitSteps::multiply_add_bytes(ones, Halves{} + less_ten_times_bytes);
    values = reinterpret_cast<Words>(reinterpret_cast<Bytes>(tens | ones << 8) + std::uint8_t{'0'});
}

// The eight digits of each value below 10^8 in a 64-bit lane, as text, the first digit in
// the lowest byte, made in place. Each step splits every lane in two: 8 digits into two lanes
// of 4, each of those into 2 and 2, each of those into 1 and 1.
template <class DigitSteps>
[[gnu::always_inline]] inline void make_eight_digit_texts(typename DigitSteps::Doubles& values)
{
    using Doubles = typename DigitSteps::Doubles;
    using Words = typename DigitSteps::Words;
    // x * 109951163 >> 40 is x / 10000 for x below 10^8.
    Doubles high_fours = values;
    DigitSteps::multiply_low_words(high_fours, Doubles{} + 109951163);
    high_fours >>= 40;
    Doubles high_part = high_fours;
    DigitSteps::multiply_low_words(high_part, Doubles{} + 10000);
    const Words low_fours = reinterpret_cast<Words>(values) - reinterpret_cast<Words>(high_part);
    auto texts = reinterpret_cast<Words>(high_fours | reinterpret_cast<Doubles>(low_fours) << 32);
    make_four_digit_texts<DigitSteps>(texts);
    values = reinterpret_cast<Doubles>(texts);
}

// The two digits of each value below 100, and the blank, as text in a 32-bit lane: the bytes
// from high_digits_at on of an answer's text, made in place.
template <class DigitSteps>
[[gnu::always_inline]] inline void make_high_digit_texts(typename DigitSteps::Words& values)
{
    using Halves = typename DigitSteps::Halves;
    using Words = typename DigitSteps::Words;
    Halves tens = reinterpret_cast<Halves>(values);
    DigitSteps::high_halves(tens, reinterpret_cast<Halves>(Words{} + tenth_multiplier));
    auto ones = reinterpret_cast<Halves>(values | reinterpret_cast<Words>(tens) << 16);
    DigitSteps::multiply_add_halves(ones, reinterpret_cast<Halves>(Words{} + less_ten_times));
    values = (reinterpret_cast<Words>(tens) | reinterpret_cast<Words>(ones) << 8) + high_digits_zeros;
}

}  // namespace x86_64_detail
