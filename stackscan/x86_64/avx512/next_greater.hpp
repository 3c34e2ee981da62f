// The next greater values with AVX-512: the whole-block work of answer_in_blocks, with the
// sixteen positions of a block in one register, each comparison giving a mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "block_answering.hpp"
#include "x86_64/avx512/target.hpp"

STACKSCAN_AVX512_BEGIN

namespace stackscan {

namespace avx512_detail {

// The Windows of answer_in_blocks.
struct Windows {
    STACKSCAN_AVX512 static std::uint32_t greater_than(const std::int32_t* block, std::int32_t than)
    {
        return _mm512_cmpgt_epi32_mask(_mm512_loadu_si512(block), _mm512_set1_epi32(than));
    }

    // As on the AVX2 path: the nearest greater value is the last one kept, and a position
    // whose window held none keeps its value.
    STACKSCAN_AVX512 static std::uint32_t answer_from_windows(std::int32_t* block)
    {
        const __m512i values = _mm512_loadu_si512(block);
        __m512i answers = values;
        for (std::size_t distance = window; distance > 0; --distance) {
            const __m512i ahead = _mm512_loadu_si512(block + distance);
            answers = _mm512_mask_mov_epi32(answers, _mm512_cmpgt_epi32_mask(ahead, values), ahead);
        }
        _mm512_storeu_si512(block, answers);
        return _mm512_cmpeq_epi32_mask(answers, values);
    }
};

}  // namespace avx512_detail

STACKSCAN_AVX512 inline bool answer_in_place_avx512(std::int32_t* values, std::size_t count)
{
    return answer_in_blocks<avx512_detail::Windows>(values, count);
}

}  // namespace stackscan

STACKSCAN_AVX512_END
