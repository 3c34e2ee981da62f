// Unit tests of the array that holds stackscan's values and waiting positions, apart from
// any path: it grows past the size it first reserves and keeps what it holds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "stackscan/growing_array.hpp"

namespace {

TEST(GrowingArray, GrowsPastItsMostKeepingItsElements)
{
    // Large enough to be reserved whole in address space, where that is how it is built.
    constexpr std::size_t most = std::size_t{1} << 20;
    stackscan::GrowingArray<std::uint32_t> array(most, 32);
    for (std::uint32_t k = 0; k < most; ++k) {
        ASSERT_TRUE(array.reserve(1));
        array.push_back_unchecked(k);
    }
    ASSERT_TRUE(array.reserve(3 * most));
    ASSERT_GE(array.capacity(), 4 * most);
    for (std::uint32_t k = 0; k < most; ++k) {
        ASSERT_TRUE(array.reserve(1));
        array.push_back_unchecked(most + k);
    }
    for (std::uint32_t k = 0; k < 2 * most; ++k)
        ASSERT_EQ(array[k], k);
    array.data()[array.capacity() + 31] = 1;  // the padding is kept too
}

}  // namespace
