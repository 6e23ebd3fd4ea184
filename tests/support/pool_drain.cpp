// Drains the autorelease pool after every test, as the frame loop does after every frame, so that objects
// made with create() and never kept are freed (and leak checks see only real leaks).
#include <gtest/gtest.h>

#include "engine/base/ref.h"

namespace {

class PoolDrain : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { eng::AutoreleasePool::instance().drain(); }
};

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new PoolDrain);
  return true;
}();

}  // namespace
