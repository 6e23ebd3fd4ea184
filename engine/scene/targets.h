// Small interfaces that let actions drive node kinds they do not know: a frame animation swaps a picture by
// name (sprites), a progress action sets a percentage (progress sprites), a flip action sets a flip flag (sprites).
#pragma once

#include <string>

namespace eng {

class PictureTarget {
 public:
  virtual ~PictureTarget() = default;
  virtual void setPicture(const std::string& pictureName) = 0;  // takes the new picture's size
  virtual std::string picture() const = 0;
};

class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual void setPercentage(float percent) = 0;  // clamped to 0-100
  virtual float percentage() const = 0;
};

// Flip flags are set, never toggled: setting true twice leaves the node flipped.
class FlipTarget {
 public:
  virtual ~FlipTarget() = default;
  virtual void setFlippedX(bool flipped) = 0;
  virtual void setFlippedY(bool flipped) = 0;
};

}  // namespace eng
