// The next greater values with AVX2: the whole-group work of answer_in_groups, sixteen
// positions at a time in two registers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/answering.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

namespace avx2_detail {

STACKSCAN_AVX2 inline __m256i load8(const std::int32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

STACKSCAN_AVX2 inline void store8(std::int32_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

STACKSCAN_AVX2 inline PositionMask sign_bits(__m256i low, __m256i high)
{
    return static_cast<PositionMask>(_mm256_movemask_ps(_mm256_castsi256_ps(low))) |
           static_cast<PositionMask>(_mm256_movemask_ps(_mm256_castsi256_ps(high))) << 8;
}

// The Groups of answer_in_groups. Groups of 16: one of 32, in four registers, costs more
// in blends than it saves in steps of the stack.
struct Groups {
    static constexpr std::size_t width = 16;

    STACKSCAN_AVX2 static PositionMask greater_than(const std::int32_t* group, std::int32_t than)
    {
        const __m256i bound = _mm256_set1_epi32(than);
        return sign_bits(_mm256_cmpgt_epi32(load8(group), bound), _mm256_cmpgt_epi32(load8(group + 8), bound));
    }

    // The distances are tried from the farthest to the nearest, so the nearest greater value
    // is the one that stays. Only a greater value replaces a position's own, so the positions
    // whose reach held none are those that keep their values.
    STACKSCAN_AVX2 static PositionMask answer_within_reach(std::int32_t* group)
    {
        const __m256i values[2] = {load8(group), load8(group + 8)};
        __m256i answers[2] = {values[0], values[1]};
        for (std::size_t distance = width; distance > 0; --distance) {
            for (std::size_t half = 0; half < 2; ++half) {
                const __m256i ahead = load8(group + 8 * half + distance);
                answers[half] = _mm256_blendv_epi8(answers[half], ahead, _mm256_cmpgt_epi32(ahead, values[half]));
            }
        }
        store8(group, answers[0]);
        store8(group + 8, answers[1]);
        return sign_bits(_mm256_cmpeq_epi32(answers[0], values[0]), _mm256_cmpeq_epi32(answers[1], values[1]));
    }
};

}  // namespace avx2_detail

STACKSCAN_AVX2 inline bool answer_in_place_avx2(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<avx2_detail::Groups>(values, count);
}

}  // namespace stackscan
