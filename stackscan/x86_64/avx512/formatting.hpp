// The printed answers with AVX-512: the digits of eight answers are made at once, each
// answer's text is laid out in a 16-byte lane, and a byte compression packs four lanes'
// signs, significant digits and blanks together in one step.

// An answer's text laid out in 16 bytes as [sign][2 high digits][8 low digits][blank]: its
// significant digits and blank end at long_blank_at.
inline constexpr int long_blank_at = 1 + 10;  // a sign, then ten digits

// Where the high digits, blank and sign of each of eight answers are: four bytes an answer,
// [2 high digits][blank][sign], after the low digits' 64 bytes, eight an answer.
inline constexpr int high_texts_at = 64;

// The byte permutation that lays out the texts of four answers, from `first` on, one to a
// 16-byte lane as [sign][2 high digits][8 low digits][blank], from the low digits of eight
// answers and their high texts, in one permutation of two registers. Bytes past the blank
// are never printed.
template <int first>
inline constexpr auto laying_out = [] {
    std::array<std::uint8_t, 64> order{};
    for (int j = 0; j < 4; ++j) {
        const int answer = first + j;
        const auto high = static_cast<std::uint8_t>(high_texts_at + 4 * answer);
        std::uint8_t* const lane = order.data() + 16 * j;
        lane[0] = high + 3;
        lane[1] = high;
        lane[2] = high + 1;
        for (int k = 0; k < 8; ++k)
            lane[3 + k] = static_cast<std::uint8_t>(8 * answer + k);
        for (int k = long_blank_at; k < 16; ++k)
            lane[k] = high + 2;
    }
    return order;
}();

// The texts of four answers from `first` on, laid out as laying_out says.
template <int first>
inline __m512i laid_out(__m512i low_texts, __m512i high_texts)
{
    return _mm512_permutex2var_epi8(low_texts, _mm512_loadu_si512(laying_out<first>.data()), high_texts);
}

// A short answer's text laid out in a 64-bit lane as [sign][4 digits][blank]: its significant
// digits and blank end at short_blank_at.
inline constexpr int short_blank_at = 1 + 4;  // a sign, then four digits

// Eight answers of at most four digits, as where values are small, and -1: each answer's text
// laid out in a 64-bit lane as [sign][4 digits][blank], all eight packed by one byte
// compression. Out of line: inlined in the loop, it leaves GCC too few registers for the
// constants of the longer path, which then runs slower (bench/README.md has the figures).
[[gnu::noinline]] inline char* append_short(char* out, __m256i values, __m256i magnitudes)
{
    const __m256i digits = x86_64_detail::four_digit_texts(magnitudes);
    const __m512i texts = _mm512_or_si512(_mm512_slli_epi64(_mm512_cvtepu32_epi64(digits), 8),
                                          _mm512_set1_epi64(std::int64_t{answer_blank} << (8 * short_blank_at) | '-'));

    // Which bytes of each lane are printed: the sign when negative, then the significant
    // digits and the blank.
    const __m256i lengths = x86_64_detail::short_digit_counts(magnitudes);
    const __m256i shown = _mm256_sllv_epi32(
        _mm256_sub_epi32(_mm256_sllv_epi32(_mm256_set1_epi32(2), lengths), _mm256_set1_epi32(1)),
        _mm256_sub_epi32(_mm256_set1_epi32(short_blank_at), lengths));
    const __m256i kept = _mm256_or_si256(shown, _mm256_srli_epi32(values, 31));
    const auto mask = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm256_cvtepi32_epi8(kept)));
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(mask, texts));
    return out + std::popcount(mask);
}

// For the exponent field e of a float in [2^b, 2^(b+1)), b from 0 to 31, looked up by e's
// low five bits, (b + 127) mod 32: the digits of 2^b, and the power of ten that a value of
// the range must reach to have one more (none past ten digits). The field of 0.0, 0, shares
// a place with 2 and 3, which have its one digit.
struct ExponentDigits {
    std::array<std::int32_t, 32> digits;
    std::array<std::uint32_t, 32> next_power;
};

inline constexpr ExponentDigits exponent_digits = [] {
    ExponentDigits table{};
    for (int b = 0; b < 32; ++b) {
        const auto place = static_cast<std::size_t>((b + 127) % 32);
        std::uint64_t power = 10;
        std::int32_t digits = 1;
        for (; power <= std::uint64_t{1} << b; power *= 10)
            ++digits;
        table.digits[place] = digits;
        table.next_power[place] = power > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(power);
    }
    return table;
}();

// The entries of a table of 32 at eight places, each place in a 32-bit lane's low five bits.
template <class Entry>
inline __m256i looked_up(const std::array<Entry, 32>& table, __m512i places)
{
    return _mm512_castsi512_si256(
        _mm512_permutex2var_epi32(_mm512_loadu_si512(table.data()), places, _mm512_loadu_si512(table.data() + 16)));
}

// The number of decimal digits of each magnitude (at most 2^31, unsigned), in two look-ups by
// its binary exponent, which converting it to a float gives. Rounding may carry a magnitude
// just below a power of two up to it, but no power of ten lies so close below one, so the
// digits are the same.
inline __m256i digit_counts_by_exponent(__m256i magnitudes)
{
    const __m512i exponents =
        _mm512_castsi256_si512(_mm256_srli_epi32(_mm256_castps_si256(_mm256_cvtepu32_ps(magnitudes)), 23));
    const __m256i digits = looked_up(exponent_digits.digits, exponents);
    const __mmask8 reached = _mm256_cmpge_epu32_mask(magnitudes, looked_up(exponent_digits.next_power, exponents));
    return _mm256_mask_add_epi32(digits, reached, digits, _mm256_set1_epi32(1));
}

// The eight digits of eight values below 10^8, one to a 64-bit lane, as text: the low digits
// of all eight answers in one register.
inline __m512i eight_digit_texts(__m256i values)
{
    auto texts = reinterpret_cast<DigitSteps512::Doubles>(_mm512_cvtepu32_epi64(values));
    x86_64_detail::make_eight_digit_texts<DigitSteps512>(texts);
    return reinterpret_cast<__m512i>(texts);
}

// The FormattingSteps of append_answers_by_eights: the digits of eight answers made as on the AVX2
// path, the low eight of all eight answers in one register, each answer's text laid out in
// a 16-byte lane, four answers by one byte permutation, and four lanes packed by one byte
// compression. The last few answers are written one at a time, as on the portable path.
struct FormattingSteps : ScalarFormattingSteps {
    static char* append(char* out, const std::int32_t* answers)
    {
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(answers));
        const __m256i magnitudes = _mm256_abs_epi32(values);  // -2^31 gives 2^31, unsigned
        if (_mm256_cmpgt_epu32_mask(magnitudes, _mm256_set1_epi32(9999)) == 0)
            return append_short(out, values, magnitudes);
        const __m256i high = x86_64_detail::divide<hundred_million_reciprocal, hundred_million_shift>(magnitudes);
        const __m256i low = _mm256_sub_epi32(magnitudes, _mm256_mullo_epi32(high, _mm256_set1_epi32(100000000)));
        const __m512i low_texts = eight_digit_texts(low);
        // [2 high digits][blank][sign] for each answer: the text's fourth byte is free.
        static_assert(high_digits_zeros >> 24 == 0);
        const __m512i high_texts = _mm512_castsi256_si512(
            _mm256_or_si256(x86_64_detail::high_digit_texts(high), _mm256_set1_epi32(int{'-'} << 24)));

        // Which bytes of each lane are printed: the sign when negative, then the significant
        // digits and the blank.
        const __m256i digits = digit_counts_by_exponent(magnitudes);
        const __m256i shown = _mm256_sllv_epi32(
            _mm256_sub_epi32(_mm256_sllv_epi32(_mm256_set1_epi32(2), digits), _mm256_set1_epi32(1)),
            _mm256_sub_epi32(_mm256_set1_epi32(long_blank_at), digits));
        const __m256i kept = _mm256_or_si256(shown, _mm256_srli_epi32(values, 31));
        const __m128i masks = _mm256_cvtepi32_epi16(kept);
        const auto first_mask = static_cast<std::uint64_t>(_mm_cvtsi128_si64(masks));
        const auto last_mask = static_cast<std::uint64_t>(_mm_extract_epi64(masks, 1));

        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(first_mask, laid_out<0>(low_texts, high_texts)));
        out += std::popcount(first_mask);
        // The last four answers start at most four answers in.
        static_assert(4 * max_answer_length + 64 <= 8 * max_answer_length + format_padding);
        _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(last_mask, laid_out<4>(low_texts, high_texts)));
        out += std::popcount(last_mask);
        return out;
    }
};

// As avx2::append_answers, the same contract and results.
inline char* append_answers(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<FormattingSteps>(out, answers, count);
}
