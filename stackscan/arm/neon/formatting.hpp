// The printed answers with NEON, arm's Advanced SIMD, as the SSE4 formatter writes them on
// x86-64: the digits of four answers made at once in the lanes of a 128-bit register, twice for
// eight, and each answer placed with one table look-up and one store.

using namespace arm_detail;

// The multiplications here take their constants as whole registers, vdup_n's, not as the
// scalar operand of the _n forms: for those, GCC for 32-bit arm puts the constant into a lane of
// a register that it keeps on the stack, and loads and stores it each time.

// The four digits of each value below 10^4 in a 32-bit lane, as text, the first digit in the
// lowest byte, in generic vectors: NEON multiplies its lanes by a constant in one instruction.
inline Lanes32 four_digit_texts(Lanes32 values)
{
    // x * 5243 >> 19 is x / 100 for x below 10^4; x * 103 >> 10 is x / 10 for x below 100.
    const Lanes32 hundreds = (values * 5243) >> 19;
    const auto twos = reinterpret_cast<Lanes16>(hundreds | (values - hundreds * 100) << 16);
    const Lanes16 tens = (twos * 103) >> 10;
    const Lanes16 texts = (tens | (twos - tens * 10) << 8) + ('0' | '0' << 8);
    return reinterpret_cast<Lanes32>(texts);
}

// The eight digits of two values below 10^8 as text, one value to each half.
inline uint8x16_t eight_digit_texts(uint32x2_t values)
{
    // x * 109951163 >> 40 is x / 10000 for x below 10^8.
    const uint32x2_t high_fours = vmovn_u64(vshrq_n_u64(vmull_u32(values, vdup_n_u32(109951163)), 40));
    const uint32x2_t low_fours = vmls_u32(values, high_fours, vdup_n_u32(10000));
    const uint32x2x2_t fours = vzip_u32(high_fours, low_fours);
    return vreinterpretq_u8_u32(four_digit_texts(vcombine_u32(fours.val[0], fours.val[1])));
}

// The steps of append_four in NEON's instructions: each answer placed with one table look-up.
struct AnswerTextSteps {
    static Lanes32 magnitudes(const std::int32_t* answers)
    {
        return reinterpret_cast<Lanes32>(vabsq_s32(vld1q_s32(answers)));
    }
    // From the fixed-point reciprocal the portable formatter takes, one 64-bit product for
    // each lane.
    static Lanes32 over_hundred_million(Lanes32 magnitudes)
    {
        const auto values = reinterpret_cast<uint32x4_t>(magnitudes);
        const uint32x2_t reciprocal = vdup_n_u32(hundred_million_reciprocal);
        const uint64x2_t first = vshrq_n_u64(vmull_u32(vget_low_u32(values), reciprocal), hundred_million_shift);
        const uint64x2_t last = vshrq_n_u64(vmull_u32(vget_high_u32(values), reciprocal), hundred_million_shift);
        return reinterpret_cast<Lanes32>(vcombine_u32(vmovn_u64(first), vmovn_u64(last)));
    }
    static Lanes32 high_digit_texts(Lanes32 high)
    {
        // x * 103 >> 10 is x / 10 for x below 100.
        const Lanes32 tens = (high * 103) >> 10;
        return (tens | (high - tens * 10) << 8) + high_digits_zeros;
    }
    static std::array<Lanes8, 4> answer_texts(Lanes32 low, Lanes32 high_texts)
    {
        const auto low_values = reinterpret_cast<uint32x4_t>(low);
        const auto high_values = reinterpret_cast<uint32x4_t>(high_texts);
        const auto first_low = vreinterpretq_u64_u8(eight_digit_texts(vget_low_u32(low_values)));
        const auto last_low = vreinterpretq_u64_u8(eight_digit_texts(vget_high_u32(low_values)));
        const uint64x2_t first_high = vmovl_u32(vget_low_u32(high_values));
        const uint64x2_t last_high = vmovl_u32(vget_high_u32(high_values));
        return {
            reinterpret_cast<Lanes8>(lanes_of<0>(first_low, first_high)),
            reinterpret_cast<Lanes8>(lanes_of<1>(first_low, first_high)),
            reinterpret_cast<Lanes8>(lanes_of<0>(last_low, last_high)),
            reinterpret_cast<Lanes8>(lanes_of<1>(last_low, last_high)),
        };
    }
    static char* place_digits(char* out, Lanes8 text, std::size_t length)
    {
        const uint8x16_t placed = look_up(reinterpret_cast<uint8x16_t>(text), vld1q_u8(placing[length].data()));
        vst1q_u8(reinterpret_cast<std::uint8_t*>(out), placed);
        return out + length + 1;
    }
};

// A table look-up of the bytes of a register, for append_eight_short.
inline Lanes8 shuffle_bytes(Lanes8 table, Lanes8 indices)
{
    return reinterpret_cast<Lanes8>(look_up(reinterpret_cast<uint8x16_t>(table), reinterpret_cast<uint8x16_t>(indices)));
}

// The largest magnitude of the eight answers from `answers` on.
inline std::uint32_t largest_magnitude(const std::int32_t* answers)
{
    const uint32x4_t first = vreinterpretq_u32_s32(vabsq_s32(vld1q_s32(answers)));
    const uint32x4_t last = vreinterpretq_u32_s32(vabsq_s32(vld1q_s32(answers + 4)));
    return largest_lane(vmaxq_u32(first, last));
}

// Whether the largest magnitude is at most `most`, for append_eight_by_magnitude.
inline bool all_at_most(std::uint32_t largest, std::uint32_t most) { return largest <= most; }

// The FormattingSteps of append_answers_by_eights, over this path's steps.
using FormattingSteps = FormattingSteps128<AnswerTextSteps, four_digit_texts, shuffle_bytes, largest_magnitude, all_at_most>;

// Writes the `count` answers at out, each as "%d " prints it, and returns the end, as the
// portable path's append_answers does.
inline char* append_answers(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<FormattingSteps>(out, answers, count);
}
