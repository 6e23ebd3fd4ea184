// Shared by the render and screenshot tests: a test run once per vector level of the draw, each level pinned for
// its run, a level this processor or CHORES_SIMD does not allow reported as skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/simd_level.h"

namespace eng {
inline void PrintTo(SimdLevel level, std::ostream* out) { *out << simdLevelName(level); }
}  // namespace eng

namespace eng::testing {

class SimdLevelTest : public ::testing::TestWithParam<SimdLevel> {
 protected:
  void SetUp() override {
    const SimdLevel level = GetParam();
    if (processorSimdLevel() < level)
      GTEST_SKIP() << "this processor has no " << simdLevelName(level) << " rows; its widest are "
                   << simdLevelName(processorSimdLevel());
    if (allowedSimdLevel() < level)
      GTEST_SKIP() << "CHORES_SIMD holds the draw to " << simdLevelName(allowedSimdLevel());
    pinSimdLevel(level);
  }
  void TearDown() override { pinSimdLevel(allowedSimdLevel()); }

  // For failure messages.
  static const char* level() { return simdLevelName(simdLevel()); }
};

inline std::string simdLevelTestName(const ::testing::TestParamInfo<SimdLevel>& info) {
  return simdLevelName(info.param);
}

}  // namespace eng::testing
