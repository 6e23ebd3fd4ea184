#include "engine/actions/action.h"

namespace eng {

Action::Action(double duration) : duration_(duration) {}

double saneDuration(float seconds) { return seconds > 0 ? static_cast<double>(seconds) : 0.0; }

void Action::start(Node* target) {
  target_ = target;
  done_ = false;
  ++generation_;
  onStart();
}

void Action::stepTo(double elapsed) {
  if (done_) return;
  if (duration_ <= 0 || reached(elapsed, duration_)) {
    unsigned generation = generation_;
    update(1);
    if (generation == generation_) done_ = true;
    return;
  }
  update(elapsed > 0 ? static_cast<float>(elapsed / duration_) : 0.0f);
}

void Action::stop() {
  ++generation_;
  onStop();
}

}  // namespace eng
