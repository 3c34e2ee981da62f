// The plain parser in 128-bit registers with SSE4: the 128-bit reader of reading128.hpp over
// the x86-64 128-bit steps (x86_64/reading_steps128.hpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/listed_reading.hpp"
#include "stackscan/x86_64/reading_steps128.hpp"
#include "stackscan/x86_64/targets.hpp"

STACKSCAN_SSE4_BEGIN

namespace stackscan {

namespace sse4_detail {

using x86_128::Reading;

[[gnu::noinline]] inline bool convert_four_long(const char* p, const ListedNumbers& listed, int k, std::int32_t* out)
{
    return Reading::convert_four_long(p, listed, k, out);
}

[[gnu::noinline]] inline int whitespace_blocks(const char* p) { return Reading::whitespace_blocks(p); }

using ReadingSteps = Reading::ReadingSteps<whitespace_blocks, convert_four_long>;

}  // namespace sse4_detail

// Reads plain numbers from pos into out, at most `wanted`, as parse_listed_or_halves does.
inline std::size_t parse_plain_sse4(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted)
{
    return parse_listed_or_halves<sse4_detail::ReadingSteps, x86_128::OneNumberSteps>(pos, end, out, wanted);
}

}  // namespace stackscan

STACKSCAN_SSE4_END
