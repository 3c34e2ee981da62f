// What the unit tests of stackscan share: the fixture that runs a test once for each set of
// paths this processor supports.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "stackscan/cpu_paths.hpp"

namespace stackscan {

// Names a set of paths in test messages.
inline void PrintTo(const PathSet& paths, std::ostream* out) { *out << paths.name; }

}  // namespace stackscan

namespace testing_support {

// Every test of this fixture runs once for each set of paths this processor supports.
class EveryPath : public testing::TestWithParam<stackscan::PathSet> {};

}  // namespace testing_support
