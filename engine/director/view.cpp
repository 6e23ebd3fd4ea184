/*
 * Stores a frame size only once it passes the range check, then maps points between frame and
 * design by the scale of each axis, flipping y about the design height.
 */
#include "engine/director/view.h"

#include <cmath>

#include "engine/base/log.h"

namespace eng {

View& View::instance() {
  static View view;
  return view;
}

bool View::isScreenSize(Size frame) {
  auto side = [](float v) { return std::isfinite(v) && v > 0 && v <= kMaxFrameSide; };
  return side(frame.width) && side(frame.height);
}

bool View::setFrameSize(Size frame) {
  if (!isScreenSize(frame)) {
    logAt(LogLevel::kWarning, "view", "frame %g x %g refused: no screen has it; keeping %g x %g", frame.width,
          frame.height, frame_.width, frame_.height);
    return false;
  }
  frame_ = frame;
  return true;
}

void View::open(const std::string& name, Size frame) {
  setFrameSize(frame);
  name_ = name;
  open_ = true;
}

Vec2 View::viewToDesign(Vec2 view) const {
  // With a 1536 x 2048 frame and the default design both scales are 2, so (200, 48) becomes (100,
  // 1000).
  return {view.x / scaleX(), design_.height - view.y / scaleY()};
}

Vec2 View::designToView(Vec2 design) const {
  return {design.x * scaleX(), (design_.height - design.y) * scaleY()};
}

}  // namespace eng
