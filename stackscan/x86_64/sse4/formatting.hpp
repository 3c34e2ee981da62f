// The printed answers with SSE4: the digits of four answers are made at once in the lanes of
// a 128-bit register, twice for eight, and each answer is then placed with one shuffle and
// one store, as on the AVX2 path.

using namespace x86_64_detail;

// The steps of append_four in SSE4's instructions: the digits of four answers' low eight
// digits made two at a time in 64-bit lanes, and each answer placed with one shuffle.
struct AnswerTextSteps {
    static Lanes32 magnitudes(const std::int32_t* answers)
    {
        return reinterpret_cast<Lanes32>(_mm_abs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(answers))));
    }
    // From the fixed-point reciprocal the portable formatter takes, one 64-bit product for
    // each lane.
    static Lanes32 over_hundred_million(Lanes32 magnitudes)
    {
        const auto values = reinterpret_cast<__m128i>(magnitudes);
        const __m128i reciprocal = _mm_set1_epi64x(hundred_million_reciprocal);
        const __m128i even = _mm_srli_epi64(_mm_mul_epu32(values, reciprocal), hundred_million_shift);
        const __m128i odd_lanes = _mm_srli_epi64(values, 32);
        const __m128i odd = _mm_srli_epi64(_mm_mul_epu32(odd_lanes, reciprocal), hundred_million_shift);
        return reinterpret_cast<Lanes32>(_mm_blend_epi16(even, _mm_slli_epi64(odd, 32), 0xCC));
    }
    static Lanes32 high_digit_texts(Lanes32 high)
    {
        make_high_digit_texts<DigitSteps128>(high);
        return high;
    }
    static std::array<Lanes8, 4> answer_texts(Lanes32 low, Lanes32 high_texts)
    {
        const auto low_values = reinterpret_cast<__m128i>(low);
        const auto high_values = reinterpret_cast<__m128i>(high_texts);
        auto first_low = reinterpret_cast<DigitSteps128::Doubles>(_mm_cvtepu32_epi64(low_values));
        make_eight_digit_texts<DigitSteps128>(first_low);
        auto last_low = reinterpret_cast<DigitSteps128::Doubles>(_mm_cvtepu32_epi64(_mm_srli_si128(low_values, 8)));
        make_eight_digit_texts<DigitSteps128>(last_low);
        const __m128i first_high = _mm_cvtepu32_epi64(high_values);
        const __m128i last_high = _mm_cvtepu32_epi64(_mm_srli_si128(high_values, 8));
        return {
            reinterpret_cast<Lanes8>(_mm_unpacklo_epi64(reinterpret_cast<__m128i>(first_low), first_high)),
            reinterpret_cast<Lanes8>(_mm_unpackhi_epi64(reinterpret_cast<__m128i>(first_low), first_high)),
            reinterpret_cast<Lanes8>(_mm_unpacklo_epi64(reinterpret_cast<__m128i>(last_low), last_high)),
            reinterpret_cast<Lanes8>(_mm_unpackhi_epi64(reinterpret_cast<__m128i>(last_low), last_high)),
        };
    }
    static char* place_digits(char* out, Lanes8 text, std::size_t length)
    {
        return x86_64_detail::place_digits(out, reinterpret_cast<__m128i>(text), length);
    }
};

// The four digits of each value below 10^4, for append_eight_short.
inline Lanes32 four_digit_texts(Lanes32 values)
{
    make_four_digit_texts<DigitSteps128>(values);
    return values;
}

// A table look-up of the bytes of a register, for append_eight_short.
inline Lanes8 shuffle_bytes(Lanes8 table, Lanes8 indices)
{
    return reinterpret_cast<Lanes8>(_mm_shuffle_epi8(reinterpret_cast<__m128i>(table), reinterpret_cast<__m128i>(indices)));
}

// The larger magnitude of each pair of answers four apart, of the eight from `answers` on,
// less one: all eight are within a bound where these four are. Less one, a magnitude of 2^31
// is the largest signed lane and 0 the smallest, so that one signed comparison orders them.
inline __m128i larger_magnitudes_less_one(const std::int32_t* answers)
{
    const __m128i first = _mm_abs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(answers)));
    const __m128i last = _mm_abs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(answers + 4)));
    return _mm_sub_epi32(_mm_max_epu32(first, last), _mm_set1_epi32(1));
}

// Whether every magnitude is at most `most`, from the magnitudes less one that
// larger_magnitudes_less_one gives.
inline bool all_at_most(__m128i magnitudes_less_one, std::int32_t most)
{
    const __m128i beyond = _mm_cmpgt_epi32(magnitudes_less_one, _mm_set1_epi32(most - 1));
    return _mm_testz_si128(beyond, beyond) != 0;
}

// The FormattingSteps of append_answers_by_eights, over this path's steps.
using FormattingSteps =
    FormattingSteps128<AnswerTextSteps, four_digit_texts, shuffle_bytes, larger_magnitudes_less_one, all_at_most>;

// Writes the `count` answers at out, each as "%d " prints it, and returns the end, as the
// portable path's append_answers does.
inline char* append_answers(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<FormattingSteps>(out, answers, count);
}
