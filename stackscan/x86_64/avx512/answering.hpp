// The next greater values with AVX-512: the registers and steps of answer_in_groups, with
// the thirty-two positions of a group in two registers, each comparison giving a mask.

// The AnsweringSteps of answer_in_groups. Groups of 32, twice the other paths': the vector work,
// with a mask to each comparison, costs less than the steps of the stack that a reach of 16
// leaves (bench/README.md has the figures).
struct AnsweringSteps {
    static constexpr std::size_t width = 32;
    using Lanes = std::int32_t __attribute__((vector_size(64)));
    // Four parts of eight distances: two chains of 32 made each group wait for 32 selections
    // in a row (bench/README.md has the cost).
    static constexpr std::size_t part = 8;

    static PositionMask position_mask(const Lanes (&no_greater)[2])
    {
        return _mm512_movepi32_mask(reinterpret_cast<__m512i>(no_greater[0])) |
               PositionMask{_mm512_movepi32_mask(reinterpret_cast<__m512i>(no_greater[1]))} << 16;
    }

    static void load(Lanes& values, const std::int32_t* p)
    {
        values = reinterpret_cast<Lanes>(_mm512_loadu_si512(p));
    }

    static void keep_greater(Lanes& selected, const Lanes& ahead, const Lanes& own)
    {
        const auto values = reinterpret_cast<__m512i>(ahead);
        selected = reinterpret_cast<Lanes>(_mm512_mask_mov_epi32(
            reinterpret_cast<__m512i>(selected), _mm512_cmpgt_epi32_mask(values, reinterpret_cast<__m512i>(own)), values));
    }

    static PositionMask greater_than(const std::int32_t* group, std::int32_t than)
    {
        const __m512i bound = _mm512_set1_epi32(than);
        return _mm512_cmpgt_epi32_mask(_mm512_loadu_si512(group), bound) |
               PositionMask{_mm512_cmpgt_epi32_mask(_mm512_loadu_si512(group + 16), bound)} << 16;
    }
};

inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<AnsweringSteps>(values, count);
}
