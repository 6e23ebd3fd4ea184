// After each test program's tests, drain the autorelease pool as the end of a frame would, so that nodes the
// tests created and let go are freed (no frame loop runs here).
#include <gtest/gtest.h>

#include "engine/base/ref.h"

namespace {

class DrainPoolAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { eng::AutoreleasePool::instance().drain(); }
};

const auto* const kDrain = ::testing::AddGlobalTestEnvironment(new DrainPoolAtEnd);

}  // namespace
