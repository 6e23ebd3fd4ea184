#include "engine/testing/recorder.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// A recorder that does not keep (the runner's without a trace) hands every event to its listener and holds none,
// so a long run does not grow; one that keeps holds them all in order.
TEST(RecorderTest, KeepsEventsOnlyWhenAskedToAndHandsEachToTheListener) {
  for (bool keeping : {true, false}) {
    SCOPED_TRACE(keeping);
    Recorder recorder;
    recorder.setKeeping(keeping);
    std::vector<std::string> heard;
    recorder.setListener([&](const TraceEvent& e) { heard.push_back(e.ev); });
    ScopedRecorder scope(recorder);
    for (int i = 0; i < 1000; ++i) trace("set", {{"value", int64_t{i}}});
    trace("flush");
    EXPECT_EQ(heard.size(), 1001u);
    EXPECT_EQ(heard.back(), "flush");
    EXPECT_EQ(recorder.events().size(), keeping ? 1001u : 0u);
  }
}

// A recorder installed over another (a fixture borrowing a test's world) takes the log lines while it lives and
// hands them back when it goes: the outer one must not go deaf to the log for the rest of its test.
TEST(RecorderTest, ANestedRecorderHandsTheLogBackToTheOneItCovered) {
  Recorder outer, inner;
  ScopedRecorder outerScope(outer);
  {
    ScopedRecorder innerScope(inner);
    logf("test", "inside");
  }
  logf("test", "after");
  ASSERT_EQ(inner.eventsOf("log").size(), 1u);
  EXPECT_EQ(inner.eventsOf("log")[0].str("text"), "test: inside");
  ASSERT_EQ(outer.eventsOf("log").size(), 1u);
  EXPECT_EQ(outer.eventsOf("log")[0].str("text"), "test: after");
}

}  // namespace
}  // namespace eng
