// The few steps of the NEON paths that arm64 takes in one instruction and 32-bit arm in two or
// three.

namespace arm_detail {

// The sums of neighbouring bytes: a's eight pairs, then b's.
inline uint8x16_t pairwise_sums(uint8x16_t a, uint8x16_t b)
{
#if defined(STACKSCAN_ARM64)
    return vpaddq_u8(a, b);
#else
    return vcombine_u8(vpadd_u8(vget_low_u8(a), vget_high_u8(a)), vpadd_u8(vget_low_u8(b), vget_high_u8(b)));
#endif
}

// The bytes of `table` that `indices` pick, 0 for an index past 15.
inline uint8x16_t look_up(uint8x16_t table, uint8x16_t indices)
{
#if defined(STACKSCAN_ARM64)
    return vqtbl1q_u8(table, indices);
#else
    // Two look-ups of eight bytes, each from the table's two halves, written out: from the
    // intrinsics, GCC copies the table into a new pair of registers for each look-up, and
    // moves the two results into one register. The first look-up writes half of the result
    // before the second reads the table, so the result may share no register with its inputs
    // (early-clobber, "&").
    uint8x16_t picked;
    asm("vtbl.8 %e0, {%e1, %f1}, %e2\n\tvtbl.8 %f0, {%e1, %f1}, %f2" : "=&w"(picked) : "w"(table), "w"(indices));
    return picked;
#endif
}

#if !defined(STACKSCAN_ARM64)
// The 32 bytes from p on, in four registers in a row: one load, where the intrinsics take
// two, each with its own address, and where a look-up of 32 entries takes its table (built
// from two loads, the table is copied into another four registers for each look-up).
inline uint8x16x2_t load32(const void* p)
{
    uint8x16x2_t loaded;
    asm("vld1.8 %h0, [%1]" : "=w"(loaded) : "r"(p), "m"(*static_cast<const std::uint8_t(*)[32]>(p)));
    return loaded;
}

// The bytes of `table` (32 entries) that `indices` pick, 0 for an index past 31: two look-ups
// of eight bytes, written out as look_up's are, for the same reasons.
inline uint8x16_t look_up32(const uint8x16x2_t& table, uint8x16_t indices)
{
    uint8x16_t picked;
    asm("vtbl.8 %e0, %h1, %e2\n\tvtbl.8 %f0, %h1, %f2" : "=&w"(picked) : "w"(table), "w"(indices));
    return picked;
}
#endif

// The lanes `lane` (0 or 1) of a and of b.
template <int lane>
inline uint64x2_t lanes_of(uint64x2_t a, uint64x2_t b)
{
    static_assert(lane == 0 || lane == 1);
#if defined(STACKSCAN_ARM64)
    return lane == 0 ? vzip1q_u64(a, b) : vzip2q_u64(a, b);
#else
    return lane == 0 ? vcombine_u64(vget_low_u64(a), vget_low_u64(b)) : vcombine_u64(vget_high_u64(a), vget_high_u64(b));
#endif
}

inline std::uint32_t largest_lane(uint32x4_t lanes)
{
#if defined(STACKSCAN_ARM64)
    return vmaxvq_u32(lanes);
#else
    const uint32x2_t halves = vpmax_u32(vget_low_u32(lanes), vget_high_u32(lanes));
    return vget_lane_u32(vpmax_u32(halves, halves), 0);
#endif
}

inline bool all_zero(uint8x16_t bytes)
{
#if defined(STACKSCAN_ARM64)
    return vmaxvq_u8(bytes) == 0;
#else
    // The halves or-ed in a register: taken out one at a time, GCC moves them through the stack.
    const uint32x2_t folded = vorr_u32(vget_low_u32(vreinterpretq_u32_u8(bytes)), vget_high_u32(vreinterpretq_u32_u8(bytes)));
    return vget_lane_u64(vreinterpret_u64_u32(folded), 0) == 0;
#endif
}

}  // namespace arm_detail
