// What reading means, for every path: the outcome of a read, the range of a value, the
// whitespace between values, and the contract of a plain parser, which reads many plain
// values at once and leaves the rest to the exact reader.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stackscan {

enum class ReadStatus {
    ok,
    end_of_input,   // nothing but whitespace was left
    not_a_number,   // text that does not start with an optional sign and a digit
    out_of_range,   // digits outside the signed 32-bit range
    source_error,   // the source reported an error
};

// The value with that sign and a magnitude that fits in 32 bits. Negated by all ones or none,
// with no branch: where signs come mixed, one on the sign would be mispredicted half the time.
inline std::int32_t signed_value(std::uint64_t magnitude, bool negative)
{
    const std::uint64_t sign = std::uint64_t{0} - negative;
    return static_cast<std::int32_t>((magnitude ^ sign) - sign);
}

// Whether the value with that sign and magnitude fits in 32 bits.
inline bool in_int32_range(std::uint64_t magnitude, bool negative)
{
    return magnitude <= (std::uint64_t{1} << 31) - 1 + negative;
}

// The value with that sign and magnitude, when it fits in 32 bits.
inline bool to_int32(std::uint64_t magnitude, bool negative, std::int32_t& value)
{
    if (!in_int32_range(magnitude, negative))
        return false;
    value = signed_value(magnitude, negative);
    return true;
}

// The whitespace "%d" skips: C's isspace in the C locale, which the program never changes.
inline bool is_whitespace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A plain parser: reads up to `wanted` values from pos into out, moves pos past
// the last one, and returns how many it read; it stops wherever the exact reader must judge.
// Where it stops short of `wanted`, it may have moved pos on past whitespace too, which the
// next read would skip; once it has read `wanted`, pos is just past the last one.
// It may read parse_room_before bytes before pos and parse_room_after past the end of the
// data, which ExactReader's buffer keeps on either side of it.
using PlainParser = std::size_t (*)(const char*& pos, const char* end, std::int32_t* out, std::size_t wanted);

// A vector reader loads the 32 bytes that end at a number's last digit, which for a number of
// one digit at pos start 31 bytes before it.
inline constexpr std::size_t parse_room_before = 31;
// A vector reader classifies the 64-byte block after the one it marks, and the last block it
// marks may start just before the end of the data.
inline constexpr std::size_t parse_room_after = 128;

}  // namespace stackscan
