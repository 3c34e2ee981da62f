// The capped, adjusted and scaled tally of five spans, in exact 32-bit and 64-bit arithmetic.
#pragma once

#include <cfloat>
#include <cstdint>

namespace spantally {

static_assert(FLT_EVAL_METHOD == 0, "32-bit operations must round to 32 bits at once");

inline constexpr int pair_count = 5;

// Element [k][0] is pair k's first value, [k][1] its second.
using Pairs = float[pair_count][2];

// What one span adds to the total: nothing for a span of 1 or less or not a number, 4 for a
// span of 5 or more, the span itself in between. The cap is a threshold, not a ceiling.
inline float gain(float span)
{
    if (!(span > 1.0f))
        return 0.0f;
    return span >= 5.0f ? 4.0f : span;
}

// The total is adjusted in 64 bits: widened exactly, multiplied by the 64-bit factor and the
// product rounded back to 32 bits once. Every other step is a 32-bit operation rounded at once.
inline float adjust(float total)
{
    if (total >= 15.0f)
        return static_cast<float>(static_cast<double>(total) * 0.95);
    if (total <= 4.0f)
        return static_cast<float>(static_cast<double>(total) * 1.05);
    return total;
}

// The printed value, from 0 to 237499: the gains summed, adjusted, scaled by 10000 and
// truncated toward zero. Every gain is finite and below 5, so the conversion cannot overflow.
inline std::int32_t tally(const Pairs& pairs)
{
    float total = 0.0f;
    for (const auto& pair : pairs) {
        const float span = pair[1] - pair[0];
        if (const float g = gain(span); g != 0.0f)
            total = g + total;
    }
    total = 10000.0f * adjust(total);
    return static_cast<std::int32_t>(total);
}

}  // namespace spantally
