// The plain parser in 128-bit registers with SSE4: the 128-bit reader of reading128.hpp over
// the x86-64 128-bit steps (x86_64/reading_steps128.hpp).

using x86_128::Reading;

[[gnu::noinline]] inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    return Reading::convert_four_long(p, listed, k, out);
}

[[gnu::noinline]] inline int whitespace_blocks(const char* p) { return Reading::whitespace_blocks(p); }

using ReadingSteps = Reading::ReadingSteps<whitespace_blocks, convert_four_long>;

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_halves does.
inline std::size_t parse_plain(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    return parse_listed_or_halves<ReadingSteps, x86_128::OneNumberSteps>(pos, end, out, wanted);
}
