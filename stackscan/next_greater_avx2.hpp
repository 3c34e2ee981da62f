// The next greater values with AVX2: most positions are answered by the 16 values after them,
// with two 8-wide comparisons and no branch; only the rest wait on the stack.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "avx2_target.hpp"
#include "growing_array.hpp"

namespace stackscan {

// How far each position looks ahead on its own, and how many entries past the values the
// array must have room for.
inline constexpr std::size_t window = 16;

// The answers of answer_in_place() from the same values. On random values about one position
// in sixteen finds nothing greater among the 16 after it; only those go onto the stack. A
// position is pushed 16 steps late, when the value 16 after it has made its pops: by then
// every value before that one is not greater than it, so the stack keeps its order (values
// never increasing from bottom to top), and the later values answer it exactly as they would
// have. Positions are answered in blocks of 16. Each block first makes the stack's pops and
// pushes for its values, then answers its own positions from their windows, each of which
// still holds values, not answers: every write goes to a position before the one read.
//
// `values` has room for `window` entries past the `count` values. False when memory runs out
// for the stack.
STACKSCAN_AVX2 inline bool answer_in_place_avx2(std::int32_t* values, std::size_t count)
{
    std::fill(values + count, values + count + window, INT32_MIN);  // never greater than any value
    GrowingArray<std::uint32_t> pending(count);
    std::int32_t top = INT32_MAX;  // the top waiting value; no value is greater than this one when none waits
    std::uint32_t unanswered = 0;  // the previous block's positions whose window held no answer
    std::size_t last_block = 0;
    for (std::size_t block = 0; block < count; block += window) {
        const std::size_t block_end = std::min(block + window, count);
        last_block = block;
        if (!pending.reserve(window))
            return false;
        for (std::size_t k = block; k < block_end; ++k) {
            const std::int32_t value = values[k];
            while (top < value) {
                values[pending.back()] = value;
                pending.pop_back();
                top = pending.size() > 0 ? values[pending.back()] : INT32_MAX;
            }
            if ((unanswered >> (k - block)) & 1) {
                // Positions fit: the count is a positive 32-bit number.
                pending.push_back_unchecked(static_cast<std::uint32_t>(k - window));
                top = values[k - window];
            }
        }
        // The previous block's positions not pushed above look past the last value: none.
        for (std::uint32_t rest = unanswered >> (block_end - block); rest != 0; rest &= rest - 1)
            values[block_end - window + static_cast<std::size_t>(std::countr_zero(rest))] = -1;

        unanswered = 0;
        for (std::size_t k = block; k < block_end; ++k) {
            const __m256i value = _mm256_set1_epi32(values[k]);
            const __m256i near = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + k + 1));
            const __m256i far = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + k + 9));
            const auto greater =
                static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(near, value)))) |
                static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(far, value)))) << 8;
            const std::size_t answer_at = greater != 0 ? k + 1 + static_cast<std::size_t>(std::countr_zero(greater)) : k;
            values[k] = values[answer_at];
            unanswered |= std::uint32_t{greater == 0} << (k - block);
        }
    }
    // The last block's positions without an answer in their window, then those still waiting.
    for (; unanswered != 0; unanswered &= unanswered - 1)
        values[last_block + static_cast<std::size_t>(std::countr_zero(unanswered))] = -1;
    for (; pending.size() > 0; pending.pop_back())
        values[pending.back()] = -1;
    return true;
}

}  // namespace stackscan
