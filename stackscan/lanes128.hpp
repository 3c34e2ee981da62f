// The 128-bit registers of x86-64's vector paths (SSE4's, and the 128-bit steps AVX2's and
// AVX-512's readers share with it) and of arm's NEON paths, as the compiler's generic vectors:
// the code those paths share is written once in them, and each path's own steps take and
// give them. The compiler turns the same lines into either's
// instructions; a cast between these and a processor's own register types costs none.
#pragma once

#include <cstdint>
#include <cstring>

namespace stackscan {

using Lanes8 = std::uint8_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));
using Lanes32 = std::uint32_t __attribute__((vector_size(16)));
using SignedLanes32 = std::int32_t __attribute__((vector_size(16)));
using Lanes64 = std::uint64_t __attribute__((vector_size(16)));

// The 32 bytes from a place on, in two registers.
struct LanesPair {
    Lanes8 first;
    Lanes8 second;
};

// The 16 bytes from p on, wherever p points.
[[gnu::always_inline]] inline Lanes8 load_lanes(const void* p)
{
    Lanes8 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return bytes;
}

}  // namespace stackscan
