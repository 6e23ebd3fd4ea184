// The view: the device frame in pixels, the design size the game is written in (768 x 1024), and the exact-fit
// mapping between them. View coordinates have y down; design (GL) coordinates have y up.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace eng {

class View {
 public:
  static View& instance();

  // The largest frame side any screen has, in pixels.
  static constexpr float kMaxFrameSide = 16384;
  // A frame a screen can have: both sides finite, positive and at most kMaxFrameSide.
  static bool isScreenSize(Size frame);

  // The platform opens the view once (the desktop runner, or the game's launch when none exists yet). A frame
  // that is no screen size is refused with a log line, and the view opens with the frame it had.
  void open(const std::string& name, Size frame);
  void close() { open_ = false; }
  bool isOpen() const { return open_; }
  const std::string& name() const { return name_; }

  // False, with a log line, for a frame that is no screen size: the frame in place (768 x 1024 until one is set)
  // is kept, so that no position is divided by 0 or sent to the host as a negative or endless rectangle.
  bool setFrameSize(Size frame);
  Size frameSize() const { return frame_; }
  // Exact fit: the design size stretched over the whole frame, each axis on its own.
  void setDesignResolutionSize(Size design) { design_ = design; }
  Size designResolutionSize() const { return design_; }
  float scaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }
  float scaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }

  Vec2 viewToDesign(Vec2 view) const;   // frame pixels, y down -> design, y up
  Vec2 designToView(Vec2 design) const;

 private:
  std::string name_;
  bool open_ = false;
  Size frame_{768, 1024};
  Size design_{768, 1024};
};

inline Size designSize() { return View::instance().designResolutionSize(); }

}  // namespace eng
