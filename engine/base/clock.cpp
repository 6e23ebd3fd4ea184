/*
 * Keeps the stamp in two atomics, so other threads may read while the director writes; both start
 * at zero.
 */
#include "engine/base/clock.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint64_t> frameIndex{0};
std::atomic<double> frameSeconds{0};
}  // namespace

FrameStamp currentFrame() { return {frameIndex.load(), frameSeconds.load()}; }

void setCurrentFrame(FrameStamp stamp) {
  frameIndex.store(stamp.frame);
  frameSeconds.store(stamp.seconds);
}

}  // namespace eng
