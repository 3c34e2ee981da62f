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

    // As on the AVX-512 path, the reach is tried in parts of eight distances, each part of
    // each register a chain of selections of its own, and the nearest part's answer is taken
    // where it has one: two chains of sixteen made the group's answers wait longer.
    static constexpr std::size_t part = 8;
    static constexpr std::size_t parts = width / part;

    // The distances of a part are tried from the farthest, so that the nearest greater value
    // is the last one kept. Only a greater value replaces a position's own, so a part without
    // one, and a position whose reach held none, keep the position's value.
    STACKSCAN_AVX2 static PositionMask answer_within_reach(std::int32_t* group)
    {
        const __m256i values[2] = {load8(group), load8(group + 8)};
        __m256i in_part[2][parts];
        for (std::size_t half = 0; half < 2; ++half)
            for (std::size_t p = 0; p < parts; ++p)
                in_part[half][p] = values[half];
#pragma GCC unroll 8
        for (std::size_t distance = part; distance > 0; --distance) {
            for (std::size_t half = 0; half < 2; ++half) {
                for (std::size_t p = 0; p < parts; ++p) {
                    const __m256i ahead = load8(group + 8 * half + part * p + distance);
                    in_part[half][p] = _mm256_blendv_epi8(in_part[half][p], ahead, _mm256_cmpgt_epi32(ahead, values[half]));
                }
            }
        }
        __m256i answers[2];
        for (std::size_t half = 0; half < 2; ++half) {
            answers[half] = in_part[half][parts - 1];
            for (std::size_t p = parts - 1; p-- > 0;)
                answers[half] = _mm256_blendv_epi8(in_part[half][p], answers[half], _mm256_cmpeq_epi32(in_part[half][p], values[half]));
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
