// The printed answers with SSE4: the portable formatter, compiled for SSE4.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stackscan/formatting.hpp"
#include "stackscan/portable/formatting.hpp"
#include "stackscan/x86_64/targets.hpp"

namespace stackscan {

STACKSCAN_SSE4 inline char* append_answers_sse4(char* out, const std::int32_t* answers, std::size_t count)
{
    return append_answers_by_eights<portable_detail::Eight>(out, answers, count);
}

}  // namespace stackscan
