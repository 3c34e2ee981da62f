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

    // The reach is tried in parts of eight distances, each part of each register a chain of
    // selections of its own, the chains side by side; then the nearest part's answer is taken
    // where it has one. One chain of all 32 distances a register made each group's answers,
    // and the steps of the stack that wait for them, wait for 32 selections in a row
    // (bench/README.md has the cost).
    static constexpr std::size_t part = 8;
    static constexpr std::size_t parts = width / part;

    // As on the AVX2 path, the distances of a part are tried from the farthest, so that the
    // nearest greater value is the last one kept; only a greater value differs from a
    // position's own, so a position whose reach held none keeps its value.
    STACKSCAN_AVX512 static PositionMask answer_within_reach(std::int32_t* group)
    {
        __m512i own[2];
        __m512i in_part[2][parts];
        for (std::size_t half = 0; half < 2; ++half) {
            own[half] = _mm512_loadu_si512(group + 16 * half);
            for (std::size_t p = 0; p < parts; ++p)
                in_part[half][p] = own[half];
        }
#pragma GCC unroll 8
        for (std::size_t distance = part; distance > 0; --distance) {
            for (std::size_t half = 0; half < 2; ++half) {
                for (std::size_t p = 0; p < parts; ++p) {
                    const __m512i ahead = _mm512_loadu_si512(group + 16 * half + part * p + distance);
                    in_part[half][p] =
                        _mm512_mask_mov_epi32(in_part[half][p], _mm512_cmpgt_epi32_mask(ahead, own[half]), ahead);
                }
            }
        }
        PositionMask kept = 0;
        for (std::size_t half = 0; half < 2; ++half) {
            __m512i answers = in_part[half][parts - 1];
            for (std::size_t p = parts - 1; p-- > 0;)
                answers = _mm512_mask_mov_epi32(answers, _mm512_cmpneq_epi32_mask(in_part[half][p], own[half]), in_part[half][p]);
            _mm512_storeu_si512(group + 16 * half, answers);
            kept |= PositionMask{_mm512_cmpeq_epi32_mask(answers, own[half])} << (16 * half);
        }
        return kept;
    }
};

}  // namespace avx512_detail

STACKSCAN_AVX512 inline bool answer_in_place_avx512(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<avx512_detail::Groups>(values, count);
}

}  // namespace stackscan

STACKSCAN_AVX512_END
