/*
 * Turns elapsed time into the index of the picture to show. The constructor lays the frame delays
 * end to end in begins_, showAt finds the loop and then the frame in that table, and show passes
 * the picture on only when the index changes. Run directly, stepTo ends the action after the last
 * loop; under an ease, update reaches showAt with a reshaped time.
 */
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace eng {

Animate::Animate(std::vector<AnimationFrame> frames, unsigned loops) : frames_(std::move(frames)), loops_(loops) {
  for (AnimationFrame& frame : frames_) {
    frame.delay = static_cast<float>(saneDuration(frame.delay));
    begins_.push_back(loopDuration_);
    loopDuration_ += frame.delay;
  }
  duration_ = frames_.empty() ? 0 : loopDuration_ * loops_;
}

Animate* Animate::create(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops) {
  std::vector<AnimationFrame> frames;
  frames.reserve(pictures.size());
  for (const std::string& picture : pictures) frames.push_back({picture, delayPerFrame});
  return create(std::move(frames), loops);
}

Animate* Animate::create(std::vector<AnimationFrame> frames, unsigned loops) {
  auto* animate = new Animate(std::move(frames), loops);
  animate->autorelease();
  return animate;
}

Animate* Animate::clone() const { return finishClone(new Animate(frames_, loops_)); }

void Animate::onStart() {
  sprite_ = dynamic_cast<PictureTarget*>(target_);
  // No real index equals SIZE_MAX, so a restarted run sets its first picture even if the previous
  // run stopped on it.
  shown_ = SIZE_MAX;
}

void Animate::show(std::size_t index) {
  if (index == shown_) return;
  shown_ = index;
  if (sprite_) sprite_->setPicture(frames_[index].picture);
}

bool Animate::showAt(double elapsed) {
  // Must come first: with no frames, size() - 1 below would wrap around.
  if (frames_.empty() || loops_ == 0) return true;
  // Loops are counted from the elapsed time of this run; the frame is found within the loop.
  double loopsDone = loopDuration_ > 0 ? std::floor((elapsed + kTimeEpsilon) / loopDuration_) : loops_;
  if (loopsDone >= loops_) {
    show(frames_.size() - 1);
    return true;
  }
  double local = elapsed - loopsDone * loopDuration_;
  // With delays 0.25, 0.5, 0.25, begins_ is 0, 0.25, 0.75. An elapsed 1.3 is 0.3 into loop 1; the
  // first later start is 0.75, so the frame before it, 1, shows.
  auto next = std::upper_bound(begins_.begin(), begins_.end(), local + kTimeEpsilon);
  show(next == begins_.begin() ? 0 : static_cast<std::size_t>(next - begins_.begin()) - 1);
  return false;
}

void Animate::stepTo(double elapsed) {
  if (!done_ && showAt(elapsed)) done_ = true;
}

// Leaves done_ alone, so an ease that overshoots 1 and falls back can return to an earlier
// picture.
void Animate::update(float t) { showAt(std::max(0.0f, t) * duration_); }

}  // namespace eng
