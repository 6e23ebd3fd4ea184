// Frame animation: shows a list of pictures on a picture target (a sprite), each for its own delay, once or a
// number of loops (for ever: wrap it in RepeatForever). The first picture shows when it starts, the last stays
// when it ends, and a stopped animation leaves the picture it was showing.
// Relies on: Action (actions/action.h), PictureTarget (scene/targets.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace eng {

class PictureTarget;

struct AnimationFrame {
  std::string picture;
  float delay = 0;  // seconds this picture stays
};

class Animate : public Action {
 public:
  static Animate* create(const std::vector<std::string>& pictures, float delayPerFrame, unsigned loops = 1);
  static Animate* create(std::vector<AnimationFrame> frames, unsigned loops = 1);
  Animate* clone() const override;
  void stepTo(double elapsed) override;
  void update(float t) override;  // under an ease

  const std::vector<AnimationFrame>& frames() const { return frames_; }
  unsigned loops() const { return loops_; }

 protected:
  Animate(std::vector<AnimationFrame> frames, unsigned loops);
  void onStart() override;
  // Shows the frame due at `elapsed`; true once every loop is over.
  bool showAt(double elapsed);
  void show(std::size_t index);

  std::vector<AnimationFrame> frames_;
  std::vector<double> begins_;  // start of each frame within a loop
  double loopDuration_ = 0;
  unsigned loops_;
  PictureTarget* sprite_ = nullptr;
  std::size_t shown_ = SIZE_MAX;
};

}  // namespace eng
