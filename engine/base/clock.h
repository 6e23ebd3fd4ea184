// The frame clock: which frame the loop is in and its game time, for stamping what the game does.
// Written only by the director.
#pragma once

#include <cstdint>

namespace eng {

struct FrameStamp {
  uint64_t frame = 0;
  double seconds = 0;
};

FrameStamp currentFrame();
void setCurrentFrame(FrameStamp stamp);

// Times compare with this tolerance so that 36 frames of 1/60 s reach 0.6 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace eng
