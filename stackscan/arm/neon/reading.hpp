// The plain parser with NEON, arm's Advanced SIMD: the 128-bit reader of reading128.hpp over
// NEON's own steps. Two table look-ups find the classes, pairwise additions gather their
// bits, and multiplications with pairwise widening additions combine digits.

using namespace arm_detail;

#if !defined(STACKSCAN_ARM64)
// All ones for each byte from 1 to ' ' that is whitespace, at the byte less one; 0 for the others.
inline constexpr auto whitespace_by_byte_less_one = [] {
    std::array<std::uint8_t, 32> table{};
    for (int c = 1; c <= ' '; ++c) {
        const bool space = (class_of(static_cast<unsigned char>(c)) & (blank_class | control_space_class)) != 0;
        table[static_cast<std::size_t>(c - 1)] = space ? 0xFF : 0;
    }
    return table;
}();
#endif

inline uint8x16_t load16(const void* p) { return vld1q_u8(static_cast<const std::uint8_t*>(p)); }

inline uint8x8_t load8(const void* p) { return vld1_u8(static_cast<const std::uint8_t*>(p)); }

// A bit for each byte of four registers of all-ones and zero bytes, the first register's in
// the lowest bits: each byte keeps its own bit of eight, and three rounds of pairwise
// additions gather each eight bytes' bits into one byte.
inline std::uint64_t byte_mask(const uint8x16_t (&parts)[4])
{
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t halves = pairwise_sums(vandq_u8(parts[0], weights), vandq_u8(parts[1], weights));
    const uint8x16_t other_halves = pairwise_sums(vandq_u8(parts[2], weights), vandq_u8(parts[3], weights));
    const uint8x16_t quarters = pairwise_sums(halves, other_halves);
    return vgetq_lane_u64(vreinterpretq_u64_u8(pairwise_sums(quarters, quarters)), 0);
}

// Each byte's class, from two table look-ups, one by each half of the byte.
inline uint8x16_t byte_classes(uint8x16_t bytes)
{
    return vandq_u8(look_up(load16(classes_by_low_half.data()), vandq_u8(bytes, vdupq_n_u8(0x0F))),
                    look_up(load16(classes_by_high_half.data()), vshrq_n_u8(bytes, 4)));
}

// The digits combined pairwise, first digit first, into values of eight digits: each two
// digits' value in 16-bit lanes, each two of those in 32-bit lanes, each two of those in
// 64-bit lanes, by multiplying each by its weight and adding neighbours.
inline uint64x2_t eights_of_digits(Lanes8 digits)
{
    const uint16x8_t pairs = vpaddlq_u8(vmulq_u8(digits, vreinterpretq_u8_u16(vdupq_n_u16(tens_and_ones))));
    const uint32x4_t fours = vpaddlq_u16(vmulq_u16(pairs, vreinterpretq_u16_u32(vdupq_n_u32(hundreds_and_ones))));
    const uint32x4_t ten_thousands_and_ones = {10000, 1, 10000, 1};
    return vpaddlq_u32(vmulq_u32(fours, ten_thousands_and_ones));
}

// Four bits for each byte of a comparison's result, in order: the bytes narrowed by a shift.
inline std::uint64_t nibble_mask(uint8x16_t compared)
{
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(compared), 4)), 0);
}

// NEON's steps for Reading128.
struct LaneSteps {
    // The classes of the 64 bytes from p on, 16 bytes at a time.
    static ByteClasses classify(const char* p)
    {
        uint8x16_t digits[4];
        uint8x16_t signs[4];
        uint8x16_t minuses[4];
        uint8x16_t plain[4];
        for (int k = 0; k < 4; ++k) {
            const uint8x16_t classes = byte_classes(load16(p + 16 * k));
            digits[k] = vtstq_u8(classes, vdupq_n_u8(digit_class));
            signs[k] = vtstq_u8(classes, vdupq_n_u8(plus_class | minus_class));
            minuses[k] = vtstq_u8(classes, vdupq_n_u8(minus_class));
            plain[k] = vtstq_u8(classes, classes);
        }
        return {byte_mask(digits), byte_mask(signs), byte_mask(minuses), byte_mask(plain)};
    }

    static Lanes8 load_two_eights(const void* a, const void* b) { return vcombine_u8(load8(a), load8(b)); }

    // The high eight digits of each number times 10^8, plus the low eight.
    static Lanes64 two_values(Lanes8 a, Lanes8 b)
    {
        const uint64x2_t eights = eights_of_digits(a);
        const uint64x2_t more_eights = eights_of_digits(b);
        return vmlal_u32(lanes_of<1>(eights, more_eights), vmovn_u64(lanes_of<0>(eights, more_eights)), vdup_n_u32(100000000));
    }

    static std::uint64_t sixteen_value(Lanes8 digits)
    {
        const uint64x2_t eights = eights_of_digits(digits);
        return vgetq_lane_u64(eights, 0) * 100000000 + vgetq_lane_u64(eights, 1);
    }

    static Lanes32 four_short_values(Lanes8 ab, Lanes8 cd)
    {
        return vcombine_u32(vmovn_u64(eights_of_digits(ab)), vmovn_u64(eights_of_digits(cd)));
    }

    // Each first digit's 16-bit entry, its bit 15 set after a minus, widened with its sign.
    static SignedLanes32 negative_lanes(const std::uint16_t* firsts)
    {
        return vshrq_n_s32(vmovl_s16(vreinterpret_s16_u16(vld1_u16(firsts))), 31);
    }

    // The negative lanes' two's complement, worked in unsigned lanes: GCC's vsubq_s32 is a
    // signed subtraction in the language, which -2147483648's magnitude would overflow.
    static void store_four(std::int32_t* out, Lanes32 magnitudes, SignedLanes32 negative)
    {
        const uint32x4_t ones = vreinterpretq_u32_s32(negative);  // all ones in the negative lanes
        vst1q_s32(out, vreinterpretq_s32_u32(vsubq_u32(veorq_u32(magnitudes, ones), ones)));
    }

    static bool store_four_in_range(std::int32_t* out, Lanes64 first_two, Lanes64 last_two, SignedLanes32 negative)
    {
        // The largest magnitude is one more for a negative number.
        const uint64x2_t limit = vdupq_n_u64(INT32_MAX);
        const uint64x2_t first_limits = vsubq_u64(limit, vreinterpretq_u64_s64(vmovl_s32(vget_low_s32(negative))));
        const uint64x2_t last_limits = vsubq_u64(limit, vreinterpretq_u64_s64(vmovl_s32(vget_high_s32(negative))));
        // 32-bit arm has no 64-bit comparison: what a magnitude has beyond its limit, saturated.
        const uint64x2_t beyond = vorrq_u64(vqsubq_u64(first_two, first_limits), vqsubq_u64(last_two, last_limits));
        if (!arm_detail::all_zero(vreinterpretq_u8_u64(beyond)))
            return false;
        store_four(out, vcombine_u32(vmovn_u64(first_two), vmovn_u64(last_two)), negative);
        return true;
    }

#if defined(STACKSCAN_ARM64)
    static LanesPair load_pair(const char* p) { return {load16(p), load16(p + 16)}; }

    static Lanes8 whitespace_table() { return load16(whitespace_by_low_half.data()); }

    static Lanes8 whitespace(Lanes8 table, Lanes8 bytes)
    {
        return vceqq_u8(look_up(table, vandq_u8(bytes, vdupq_n_u8(0x0F))), bytes);
    }
#else
    // 32-bit arm looks eight bytes up at a time, in a table of up to 32 entries, which holds
    // every byte from 1 to ' ': one look-up of each half, by the byte less one, tells the
    // whitespace, where the table of low halves would take a comparison too.
    static LanesPair load_pair(const char* p)
    {
        const uint8x16x2_t bytes = load32(p);
        return {bytes.val[0], bytes.val[1]};
    }

    static uint8x16x2_t whitespace_table() { return load32(whitespace_by_byte_less_one.data()); }

    static Lanes8 whitespace(const uint8x16x2_t& table, Lanes8 bytes)
    {
        return look_up32(table, vsubq_u8(bytes, vdupq_n_u8(1)));
    }
#endif

    static bool all_zero(Lanes8 bytes) { return arm_detail::all_zero(bytes); }

    static int leading_ones(Lanes8 compared) { return countr_one(nibble_mask(compared)) / 4; }
};

using Reading = Reading128<LaneSteps>;

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_halves does.
inline std::size_t parse_plain(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    return parse_listed_or_halves<Reading::ReadingSteps, Reading::OneNumberSteps>(pos, end, out, wanted);
}
