// The registers and steps of answer_in_groups in 128-bit lanes, four positions to a register,
// as the compiler's generic vectors: it turns them into SSE2 or SSE4 on x86-64 and NEON on
// arm. The SSE4 and NEON paths take these, each compiled for its own target, and so does the
// portable path where the processor has vector registers; where it has none, the portable
// path answers one position to a register (OneLaneSteps, portable/answering.hpp). Inlined by
// force, as generic/answering.hpp says.
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

namespace answering128_detail {

// Four positions, one to a lane: the width of SSE2's and NEON's registers, which compilers
// keep in registers, where wider generic vectors may be split into scalars.
using Quad = std::int32_t __attribute__((vector_size(4 * sizeof(std::int32_t))));

// Groups of 16: a wider one leaves fewer positions to the stack, but its compare-and-select
// costs more than those save here.
inline constexpr std::size_t width = 16;
inline constexpr std::size_t quads = width / 4;

[[gnu::always_inline]] inline Quad load4(const std::int32_t* p)
{
    Quad quad;
    std::memcpy(&quad, p, sizeof quad);
    return quad;
}

// The AnsweringSteps of answer_in_groups.
struct AnsweringSteps {
    static constexpr std::size_t width = answering128_detail::width;
    using Lanes = Quad;
    // The reach in one part: its four chains, one a register, already run side by side, and
    // more do not fit in SSE's sixteen registers (bench/README.md has the cost).
    static constexpr std::size_t part = width;

    // A bit for each lane of the comparisons' results that is all ones, from the first quad's
    // first lane on. On x86-64 the lanes are narrowed to bytes, whose top bits one instruction
    // gathers; elsewhere each lane keeps its own bit, and the lanes are or-ed together.
    [[gnu::always_inline]] static PositionMask position_mask(const Quad (&masks)[quads])
    {
#if defined(STACKSCAN_BASE_HAS_SSE2)
        static_assert(quads == 4, "four quads narrow to one register of bytes");
        const __m128i low = _mm_packs_epi32(__m128i(masks[0]), __m128i(masks[1]));
        const __m128i high = _mm_packs_epi32(__m128i(masks[2]), __m128i(masks[3]));
        return static_cast<PositionMask>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
#else
        Quad bits = {};
        for (std::size_t q = 0; q < quads; ++q) {
            const auto shift = static_cast<std::int32_t>(4 * q);
            const Quad weights = {1 << shift, 2 << shift, 4 << shift, 8 << shift};
            bits |= masks[q] & weights;
        }
        return static_cast<PositionMask>(bits[0] | bits[1] | bits[2] | bits[3]);
#endif
    }

    [[gnu::always_inline]] static void load(Quad& values, const std::int32_t* p) { values = load4(p); }

    [[gnu::always_inline]] static void keep_greater(Quad& selected, const Quad& values, const Quad& own)
    {
        selected = values > own ? values : selected;
    }

    [[gnu::always_inline]] static PositionMask greater_than(const std::int32_t* group, std::int32_t than)
    {
        Quad greater[quads];
        for (std::size_t q = 0; q < quads; ++q)
            greater[q] = load4(group + 4 * q) > than;
        return position_mask(greater);
    }
};

}  // namespace answering128_detail

// The AnsweringSteps of answer_in_groups in 128-bit lanes.
using Answering128Steps = answering128_detail::AnsweringSteps;
