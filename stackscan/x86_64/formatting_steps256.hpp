// The x86-64 formatters' digits of eight answers in 256-bit registers, and their counts, for
// the AVX2 and AVX-512 paths, by the steps of formatting_steps128.hpp.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace x86_64_detail {

// The four digits of each of eight values below 10^4 in a 32-bit lane, as
// make_four_digit_texts makes them.
inline __m256i four_digit_texts(__m256i values)
{
    auto texts = reinterpret_cast<DigitSteps256::Words>(values);
    make_four_digit_texts<DigitSteps256>(texts);
    return reinterpret_cast<__m256i>(texts);
}

// The two digits and blank of each of eight values below 100 in a 32-bit lane, as
// make_high_digit_texts makes them.
inline __m256i high_digit_texts(__m256i values)
{
    auto texts = reinterpret_cast<DigitSteps256::Words>(values);
    make_high_digit_texts<DigitSteps256>(texts);
    return reinterpret_cast<__m256i>(texts);
}

// x / d for eight unsigned 32-bit lanes, with the multiplier m and shift s that make
// (x * m) >> s exact for every x below 2^32.
template <std::uint32_t m, int s>
inline __m256i divide(__m256i x)
{
    const __m256i multiplier = _mm256_set1_epi64x(m);
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(x, multiplier), s);
    const __m256i odd = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(x, 32), multiplier), s);
    return _mm256_blend_epi32(even, _mm256_slli_epi64(odd, 32), 0xAA);
}

// The number of decimal digits of each magnitude (at most 2^31), as digit_count_thresholds
// gives it.
inline __m256i digit_counts_256(__m256i magnitudes)
{
    const __m256i less_one = _mm256_sub_epi32(magnitudes, _mm256_set1_epi32(1));
    __m256i count = _mm256_set1_epi32(1);
    for (const std::int32_t threshold : digit_count_thresholds) {
        // Subtracting the all-ones of a true comparison adds 1.
        count = _mm256_sub_epi32(count, _mm256_cmpgt_epi32(less_one, _mm256_set1_epi32(threshold)));
    }
    return count;
}

// The number of decimal digits of eight values below 10^4.
inline __m256i short_digit_counts(__m256i values)
{
    // Subtracting the all-ones of a true comparison adds 1.
    const __m256i reached = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_cmpgt_epi32(values, _mm256_set1_epi32(9)), _mm256_cmpgt_epi32(values, _mm256_set1_epi32(99))),
        _mm256_cmpgt_epi32(values, _mm256_set1_epi32(999)));
    return _mm256_sub_epi32(_mm256_set1_epi32(1), reached);
}

}  // namespace x86_64_detail
