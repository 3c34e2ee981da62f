// The printed answers with AVX2: the digits of eight answers are made at once in vector lanes,
// and each answer is then placed with one shuffle and one store.

using namespace x86_64_detail;

// Whether all eight magnitudes (at most 2^31, unsigned) are below 10^4.
inline bool all_short(__m256i magnitudes)
{
    const __m256i most = _mm256_set1_epi32(9999);
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_max_epu32(magnitudes, most), most)) == -1;
}

// The four 32-bit lanes of one half, 0 or 1, widened to 64 bits.
inline __m256i widened_half(__m256i lanes, int half)
{
    return _mm256_cvtepu32_epi64(half == 0 ? _mm256_castsi256_si128(lanes) : _mm256_extracti128_si256(lanes, 1));
}

// The eight digits of four values below 10^8, one to a 64-bit lane, as text.
inline __m256i eight_digit_texts(__m128i values)
{
    auto texts = reinterpret_cast<DigitSteps256::Doubles>(_mm256_cvtepu32_epi64(values));
    make_eight_digit_texts<DigitSteps256>(texts);
    return reinterpret_cast<__m256i>(texts);
}

// Eight answers of at most four digits, as where values are small, and -1: each answer's text
// is made in a 64-bit lane, its digits moved down over the leading zeros and its sign put in
// front, and each is written with one 8-byte store.
inline char* append_short(char* out, __m256i values, __m256i magnitudes)
{
    const __m256i digits = four_digit_texts(magnitudes);
    const __m256i counts = short_digit_counts(magnitudes);
    const __m256i negative = _mm256_srli_epi32(values, 31);
    alignas(32) std::uint64_t texts[8];
    for (int half = 0; half < 2; ++half) {
        const __m256i bits_of_count = _mm256_slli_epi64(widened_half(counts, half), 3);
        const __m256i sign = widened_half(negative, half);
        const __m256i bits_of_sign = _mm256_slli_epi64(sign, 3);
        const __m256i unsigned_text =
            _mm256_or_si256(_mm256_srlv_epi64(widened_half(digits, half), _mm256_sub_epi64(_mm256_set1_epi64x(32), bits_of_count)),
                            _mm256_sllv_epi64(_mm256_set1_epi64x(answer_blank), bits_of_count));
        // A shift by 8 for a sign, and its minus in the byte freed.
        const __m256i text = _mm256_or_si256(_mm256_sllv_epi64(unsigned_text, bits_of_sign),
                                             _mm256_and_si256(_mm256_sub_epi64(_mm256_setzero_si256(), sign),
                                                              _mm256_set1_epi64x('-')));
        _mm256_store_si256(reinterpret_cast<__m256i*>(texts + 4 * half), text);
    }
    alignas(32) std::int32_t lengths[8];  // digits, blank and sign
    _mm256_store_si256(reinterpret_cast<__m256i*>(lengths),
                       _mm256_add_epi32(_mm256_add_epi32(counts, negative), _mm256_set1_epi32(1)));
    for (int j = 0; j < 8; ++j) {
        std::memcpy(out, &texts[j], 8);
        out += lengths[j];
    }
    return out;
}

// The FormattingSteps of append_answers_by_eights: the digits of eight answers made at once, each answer
// placed by one shuffle and one 16-byte store. The last few answers are written one at a
// time, as on the portable path.
struct FormattingSteps : ScalarFormattingSteps {
    static char* append(char* out, const std::int32_t* answers)
    {
        const __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(answers));
        const __m256i magnitudes = _mm256_abs_epi32(values);  // -2^31 gives 2^31, unsigned
        if (all_short(magnitudes))
            return append_short(out, values, magnitudes);
        const __m256i high = divide<hundred_million_reciprocal, hundred_million_shift>(magnitudes);
        const __m256i low = _mm256_sub_epi32(magnitudes, _mm256_mullo_epi32(high, _mm256_set1_epi32(100000000)));
        // Each answer's ten digits and blank as 16 bytes, [8 low digits][2 high digits][blank]:
        // answers 0 to 3 from `low_texts_0` and `high_texts_0`, 4 to 7 from `low_texts_4` and
        // `high_texts_4`.
        const __m256i high_texts = high_digit_texts(high);
        const __m256i low_texts_0 = eight_digit_texts(_mm256_castsi256_si128(low));
        const __m256i low_texts_4 = eight_digit_texts(_mm256_extracti128_si256(low, 1));
        const __m256i high_texts_0 = _mm256_cvtepu32_epi64(_mm256_castsi256_si128(high_texts));
        const __m256i high_texts_4 = _mm256_cvtepu32_epi64(_mm256_extracti128_si256(high_texts, 1));
        const __m128i texts[8] = {
            _mm256_castsi256_si128(_mm256_unpacklo_epi64(low_texts_0, high_texts_0)),
            _mm256_castsi256_si128(_mm256_unpackhi_epi64(low_texts_0, high_texts_0)),
            _mm256_extracti128_si256(_mm256_unpacklo_epi64(low_texts_0, high_texts_0), 1),
            _mm256_extracti128_si256(_mm256_unpackhi_epi64(low_texts_0, high_texts_0), 1),
            _mm256_castsi256_si128(_mm256_unpacklo_epi64(low_texts_4, high_texts_4)),
            _mm256_castsi256_si128(_mm256_unpackhi_epi64(low_texts_4, high_texts_4)),
            _mm256_extracti128_si256(_mm256_unpacklo_epi64(low_texts_4, high_texts_4), 1),
            _mm256_extracti128_si256(_mm256_unpackhi_epi64(low_texts_4, high_texts_4), 1),
        };
        alignas(32) std::int32_t lengths[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lengths), digit_counts_256(magnitudes));
        const auto negative = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(values)));
        for (int j = 0; j < 8; ++j)
            out = place_answer(out, texts[j], static_cast<std::size_t>(lengths[j]), ((negative >> j) & 1) != 0);
        return out;
    }
};

// Writes the `count` answers at out, each as "%d " prints it, and returns the end, as the
// portable path's append_answers does.
inline char* append_answers(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<FormattingSteps>(out, answers, count);
}
