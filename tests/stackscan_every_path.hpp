// What the unit tests of stackscan share: the fixtures that run a test once for each set of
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

// Every test of these fixtures runs once for each set of paths this processor supports,
// one fixture a stage, so that `ctest -R Reading`, `-R Answering` or `-R Formatting` runs
// one stage's tests.
class Reading : public testing::TestWithParam<stackscan::PathSet> {};
class Answering : public testing::TestWithParam<stackscan::PathSet> {};
class Formatting : public testing::TestWithParam<stackscan::PathSet> {};

}  // namespace testing_support
