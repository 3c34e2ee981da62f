// The next greater values with SSE4: the whole-group work of answering128.hpp, compiled for
// SSE4, whose blends and 32-bit comparisons take the place of SSE2's longer sequences.

inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<Answering128Steps>(values, count);
}
