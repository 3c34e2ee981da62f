// The plain parser in 128-bit registers with SSE4: the 128-bit reader of reading128.hpp over
// the x86-64 128-bit steps (x86_64/reading_steps128.hpp).

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_halves does.
inline std::size_t parse_plain(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    return parse_listed_or_halves<x86_128::Reading::ReadingSteps, x86_128::Reading::OneNumberSteps>(pos, end, out, wanted);
}
