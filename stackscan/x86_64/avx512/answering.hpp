// The next greater values with AVX-512: the whole-group work of answer_in_groups, with the
// thirty-two positions of a group in two registers, each comparison giving a mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/answering.hpp"
#include "stackscan/x86_64/targets.hpp"

STACKSCAN_AVX512_BEGIN

namespace stackscan {

namespace avx512_detail {

// The Groups of answer_in_groups. Groups of 32, twice the other paths': the vector work,
// with a mask to each comparison, costs less than the steps of the stack that a reach of 16
// leaves (bench/README.md has the figures).
struct Groups {
    static constexpr std::size_t width = 32;

    STACKSCAN_AVX512 static PositionMask greater_than(const std::int32_t* group, std::int32_t than)
    {
        const __m512i bound = _mm512_set1_epi32(than);
        return _mm512_cmpgt_epi32_mask(_mm512_loadu_si512(group), bound) |
               PositionMask{_mm512_cmpgt_epi32_mask(_mm512_loadu_si512(group + 16), bound)} << 16;
    }

    // As on the AVX2 path: the nearest greater value is the last one kept, and a position
    // whose reach held none keeps its value.
    STACKSCAN_AVX512 static PositionMask answer_within_reach(std::int32_t* group)
    {
        const __m512i low = _mm512_loadu_si512(group);
        const __m512i high = _mm512_loadu_si512(group + 16);
        __m512i low_answers = low;
        __m512i high_answers = high;
        for (std::size_t distance = width; distance > 0; --distance) {
            const __m512i low_ahead = _mm512_loadu_si512(group + distance);
            const __m512i high_ahead = _mm512_loadu_si512(group + 16 + distance);
            low_answers = _mm512_mask_mov_epi32(low_answers, _mm512_cmpgt_epi32_mask(low_ahead, low), low_ahead);
            high_answers = _mm512_mask_mov_epi32(high_answers, _mm512_cmpgt_epi32_mask(high_ahead, high), high_ahead);
        }
        _mm512_storeu_si512(group, low_answers);
        _mm512_storeu_si512(group + 16, high_answers);
        return _mm512_cmpeq_epi32_mask(low_answers, low) |
               PositionMask{_mm512_cmpeq_epi32_mask(high_answers, high)} << 16;
    }
};

}  // namespace avx512_detail

STACKSCAN_AVX512 inline bool answer_in_place_avx512(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<avx512_detail::Groups>(values, count);
}

}  // namespace stackscan

STACKSCAN_AVX512_END
