// The 128-bit registers that the SSE4 path of x86-64 and every arm64 processor have, as the
// compiler's generic vectors, and what their formatters share in them: the compiler turns the
// same lines into either's instructions. Each path makes the digits in its own instructions.
#pragma once

#include <cstdint>
#include <cstring>

#include "stackscan/formatting.hpp"

#if defined(__x86_64__)
#include "stackscan/x86_64/targets.hpp"
#define STACKSCAN_LANES128 STACKSCAN_SSE4
#elif defined(__aarch64__)
#define STACKSCAN_LANES128
#else
#error "128-bit lanes, for x86-64 and arm64 builds alone"
#endif

namespace stackscan {

using Lanes32 = std::uint32_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
using SignedLanes32 = std::int32_t __attribute__((vector_size(16)));

// Writes eight answers of at most four digits (magnitudes up to 9999) at out, as "%d " prints
// them, and returns the end. The digits of four answers are made at once, by the path's
// `digit_texts`, which gives the four digits of each magnitude in a 32-bit lane, the first
// digit in the lowest byte. Each answer is then put in place by one shift, which drops its
// leading zeros and brings its blank just after its last digit, and one store of eight bytes,
// the sign stored before it whether or not it is kept, so random signs meet no branch.
template <auto digit_texts>
STACKSCAN_LANES128 inline char* append_eight_short(char* out, const std::int32_t* answers)
{
    static_assert(format_padding >= 8, "each answer's eight bytes stay within the room");
    for (int half = 0; half < 8; half += 4) {
        SignedLanes32 four;
        std::memcpy(&four, answers + half, sizeof four);
        const SignedLanes32 magnitudes = four < 0 ? -four : four;
        const Lanes32 texts = digit_texts(reinterpret_cast<Lanes32>(magnitudes));
        // A comparison that holds gives -1: minus the count of leading zeros.
        const SignedLanes32 less_zeros = (magnitudes < 10) + (magnitudes < 100) + (magnitudes < 1000);
        for (int j = 0; j < 4; ++j) {
            *out = '-';
            out += four[j] < 0;
            const std::uint64_t text = (texts[j] | std::uint64_t{answer_blank} << 32) >> (-8 * less_zeros[j]);
            std::memcpy(out, &text, sizeof text);
            out += 5 + less_zeros[j];
        }
    }
    return out;
}

// The number of decimal digits of each magnitude (at most 2^31), in 32-bit lanes, as
// digit_count_thresholds gives it.
STACKSCAN_LANES128 inline SignedLanes32 digit_counts(Lanes32 magnitudes)
{
    const auto less_one = reinterpret_cast<SignedLanes32>(magnitudes - 1);
    SignedLanes32 count = {1, 1, 1, 1};
    for (const std::int32_t threshold : digit_count_thresholds) {
        // Subtracting the all-ones of a true comparison adds 1.
        count -= less_one > threshold;
    }
    return count;
}

}  // namespace stackscan
