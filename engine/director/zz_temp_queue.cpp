// Temporary stand-in for the director's queue of functions from other threads, until the frame loop lands
// (which runs the queue inside its frame step 2).
#include <mutex>
#include <vector>

#include "engine/director/director.h"

namespace eng {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>> queued;
}  // namespace

void Director::performFunctionInMainThread(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard<std::mutex> lock(queueMutex);
  queued.push_back(std::move(fn));
}

void Director::runQueuedFunctions() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex);
    batch.swap(queued);
  }
  // Outside the lock: a function may queue another, which waits for the next frame.
  for (auto& fn : batch) fn();
}
}  // namespace eng
