// One finger on the screen: its id and its locations, kept in view coordinates (frame pixels, y down) and read
// in design coordinates (y up) through the view. Made and updated only by the event dispatcher.
#pragma once

#include "engine/base/geometry.h"

namespace eng {

class Touch {
 public:
  Touch(int id, Vec2 view) : id_(id), start_(view), previous_(view), current_(view) {}

  int id() const { return id_; }
  Vec2 locationInView() const { return current_; }
  Vec2 previousLocationInView() const { return previous_; }
  Vec2 startLocationInView() const { return start_; }
  // Design (GL) coordinates, y up.
  Vec2 location() const;
  Vec2 previousLocation() const;
  Vec2 startLocation() const;
  Vec2 delta() const { return location() - previousLocation(); }

  void moveTo(Vec2 view) {
    previous_ = current_;
    current_ = view;
  }

 private:
  int id_;
  Vec2 start_;
  Vec2 previous_;
  Vec2 current_;
};

}  // namespace eng
