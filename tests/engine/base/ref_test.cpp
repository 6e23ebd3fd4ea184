// The autorelease pool: a drain frees everything handed to it, also what the freed objects' destructors hand it.
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

// An object that hands a successor to the pool as it is destroyed, `depth` times down the line.
class Chain : public Ref {
 public:
  Chain(int depth, std::vector<int>& freed) : depth_(depth), freed_(freed) {}
  ~Chain() override {
    freed_.push_back(depth_);
    if (depth_ > 0) (new Chain(depth_ - 1, freed_))->autorelease();
  }

 private:
  int depth_;
  std::vector<int>& freed_;
};

TEST(AutoreleasePoolTest, DrainRunsUntilThePoolIsEmpty) {
  AutoreleasePool& pool = AutoreleasePool::instance();
  pool.drain();
  std::vector<int> freed;
  (new Chain(3, freed))->autorelease();
  auto* kept = new Chain(0, freed);
  kept->autorelease();
  kept->retain();
  pool.drain();
  // A single pass would leave the successors waiting in the pool for a frame that may never come.
  EXPECT_EQ(freed, (std::vector{3, 2, 1, 0}));
  EXPECT_EQ(pool.size(), 0u);
  EXPECT_EQ(kept->referenceCount(), 1u);
  kept->release();
  EXPECT_EQ(freed.size(), 5u);
}

}  // namespace
}  // namespace eng
