// The next greater values with AVX2: the registers and steps of answer_in_groups, sixteen
// positions at a time in two registers.

inline __m256i load_eight_values(const std::int32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

inline PositionMask sign_bits(__m256i low, __m256i high)
{
    return static_cast<PositionMask>(_mm256_movemask_ps(_mm256_castsi256_ps(low))) |
           static_cast<PositionMask>(_mm256_movemask_ps(_mm256_castsi256_ps(high))) << 8;
}

// The AnsweringSteps of answer_in_groups. Groups of 16: one of 32, in four registers, costs more
// in blends than it saves in steps of the stack.
struct AnsweringSteps {
    static constexpr std::size_t width = 16;
    using Lanes = std::int32_t __attribute__((vector_size(32)));
    // Two parts of eight distances: two chains of sixteen made the group's answers wait longer.
    static constexpr std::size_t part = 8;

    static PositionMask position_mask(const Lanes (&no_greater)[2])
    {
        return sign_bits(reinterpret_cast<__m256i>(no_greater[0]), reinterpret_cast<__m256i>(no_greater[1]));
    }

    static void load(Lanes& values, const std::int32_t* p) { values = reinterpret_cast<Lanes>(load_eight_values(p)); }

    static void keep_greater(Lanes& selected, const Lanes& ahead, const Lanes& own)
    {
        const auto values = reinterpret_cast<__m256i>(ahead);
        const __m256i greater = _mm256_cmpgt_epi32(values, reinterpret_cast<__m256i>(own));
        selected = reinterpret_cast<Lanes>(_mm256_blendv_epi8(reinterpret_cast<__m256i>(selected), values, greater));
    }

    static PositionMask greater_than(const std::int32_t* group, std::int32_t than)
    {
        const __m256i bound = _mm256_set1_epi32(than);
        return sign_bits(_mm256_cmpgt_epi32(load_eight_values(group), bound),
                         _mm256_cmpgt_epi32(load_eight_values(group + 8), bound));
    }
};

inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<AnsweringSteps>(values, count);
}
