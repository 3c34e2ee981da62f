// The next greater values on any processor: answer_in_groups with the steps of
// answering128.hpp, which the compiler makes SSE2 or NEON where the processor has them, and
// with steps of one position a register where it has no vector registers, inlined by force,
// as generic/answering.hpp says.

// The AnsweringSteps of answer_in_groups where the processor has no vector registers. Quads
// of generic vectors there become four plain registers each, too many for a reach's chains,
// and the compiler moves them through the stack; one position to a register keeps the chains
// in registers, and each value of the reach is read once. Groups of 8 cost the least
// (bench/README.md has the counts).
struct OneLaneSteps {
    static constexpr std::size_t width = 8;
    using Lanes = std::int32_t __attribute__((vector_size(sizeof(std::int32_t))));
    static constexpr std::size_t part = width;

    [[gnu::always_inline]] static PositionMask position_mask(const Lanes (&masks)[width])
    {
        PositionMask bits = 0;
        for (std::size_t k = 0; k < width; ++k)
            bits |= static_cast<PositionMask>(masks[k][0] & 1) << k;
        return bits;
    }

    [[gnu::always_inline]] static void load(Lanes& values, const std::int32_t* p)
    {
        std::memcpy(&values, values_at(p), sizeof values);
    }

    [[gnu::always_inline]] static void keep_greater(Lanes& selected, const Lanes& values, const Lanes& own)
    {
        selected = values > own ? values : selected;
    }

    [[gnu::always_inline]] static PositionMask greater_than(const std::int32_t* group, std::int32_t than)
    {
        PositionMask greater = 0;
        for (std::size_t k = 0; k < width; ++k)
            greater |= static_cast<PositionMask>(group[k] > than) << k;
        return greater;
    }
};

// Replaces each of the `count` values with the nearest strictly greater value to its right,
// or -1. `values` has room for `answer_padding` entries past them. False when memory runs out.
inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
#if defined(STACKSCAN_BASE_HAS_VECTORS)
    return answer_in_groups<Answering128Steps>(values, count);
#else
    return answer_in_groups<OneLaneSteps>(values, count);
#endif
}
