// The printed answers on any processor, one at a time (scalar_formatting.hpp).

// Writes the `count` answers at out, as append_answers_by_eights does, and returns the end.
inline char* append_answers(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<ScalarFormattingSteps>(out, answers, count);
}
