// The capped, adjusted and scaled tally of five spans, in exact 32-bit and 64-bit arithmetic.
#pragma once

#include <cfloat>
#include <cstdint>

namespace spantally {

inline constexpr int pair_count = 5;

// Element [k][0] is pair k's first value, [k][1] its second.
using Pairs = float[pair_count][2];

// A result rounded to its type. Most processors compute in the types' own widths
// (FLT_EVAL_METHOD 0), and there this is the value itself. The x87 unit of 32-bit x86 keeps
// every result in registers of 64 bits of mantissa (FLT_EVAL_METHOD 2), and GCC's C++ rounds
// it to its type only where it happens to store it: a store it must make, to a volatile
// object, rounds it there. Every result the tally keeps is a float, and a sum, difference or
// product rounded first to 64 bits and then to 24 is the one a single rounding to 24 gives,
// as 64 is at least twice 24 and two; so is the adjustment's product, where it is first
// rounded to a double's 53 bits, as 53 is too.
template <class Real>
inline Real rounded(Real value)
{
    if constexpr (FLT_EVAL_METHOD == 0) {
        return value;
    } else {
        volatile Real stored = value;
        return stored;
    }
}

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
        return rounded(static_cast<float>(static_cast<double>(total) * 0.95));
    if (total <= 4.0f)
        return rounded(static_cast<float>(static_cast<double>(total) * 1.05));
    return total;
}

// The printed value, from 0 to 237499: the gains summed, adjusted, scaled by 10000 and
// truncated toward zero. Every gain is finite and below 5, so the conversion cannot overflow.
inline std::int32_t tally(const Pairs& pairs)
{
    float total = 0.0f;
    for (const auto& pair : pairs) {
        const float span = rounded(pair[1] - pair[0]);
        if (const float g = gain(span); g != 0.0f)
            total = rounded(g + total);
    }
    total = rounded(10000.0f * adjust(total));
    return static_cast<std::int32_t>(total);
}

}  // namespace spantally
