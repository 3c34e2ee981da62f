// What answering means, for every path: the positions of a group as the bits of a mask, and
// the room past the values that answering may use.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stackscan {

// A bit for each position of a group, the first in the lowest bit.
using PositionMask = std::uint32_t;

// The room past the values that answering with groups of `width` positions uses: the last
// group's positions past the values look a reach further still, and one more where values
// fall.
constexpr std::size_t answer_room(std::size_t width) { return 2 * width + 1; }

// The widest group any path may answer at once: a PositionMask has a bit for each position.
inline constexpr std::size_t widest_group = 8 * sizeof(PositionMask);

// How many entries past the values the array must have room for, whatever the path: enough
// for the widest groups.
inline constexpr std::size_t answer_padding = answer_room(widest_group);

// The mask of a group's first n positions, n up to a whole mask.
constexpr PositionMask first_positions(std::size_t n)
{
    return static_cast<PositionMask>((std::uint64_t{1} << n) - 1);
}

}  // namespace stackscan
