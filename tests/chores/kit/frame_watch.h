// What the watches of a chore's tests share: each looks at every frame from its start on, whoever steps the frames
// and however the touches came, under its own key, and stops looking when it goes. Not copied: the scheduler holds it.
// Relies on the director's scheduler.
#pragma once

#include <functional>
#include <utility>

#include "engine/director/director.h"

class Frame_Watch {
 public:
  Frame_Watch(const Frame_Watch&) = delete;
  Frame_Watch& operator=(const Frame_Watch&) = delete;

 protected:
  explicit Frame_Watch(const char* key) : key_(key) {}
  ~Frame_Watch() { eng::Director::instance().scheduler().unschedule(key_, this); }

  // `look` runs every frame from now on.
  void everyFrame(std::function<void()> look) {
    eng::Director::instance().scheduler().schedule([look = std::move(look)](float) { look(); }, this, key_, 0,
                                                   eng::kRepeatForever, 0, false);
  }

 private:
  const char* key_;
};
