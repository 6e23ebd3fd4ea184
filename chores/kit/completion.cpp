// The completion steps of the chore scenes.
#include "chores/kit/completion.h"

#include <algorithm>
#include <cmath>

namespace kit {

eng::Action* runTimedSteps(eng::Node* node, std::vector<Timed_Step> steps) {
  std::vector<eng::Action*> sequence;
  float now = 0;
  for (Timed_Step& step : steps) {
    // A time before the previous step's would need a negative delay: the step runs right after it instead.
    const float wait = std::max(0.0f, step.at - now);
    now = std::max(now, step.at);
    if (wait > 0) sequence.push_back(eng::DelayTime::create(wait));
    sequence.push_back(eng::CallFunc::create(std::move(step.run)));
  }
  if (sequence.empty()) return nullptr;
  return node->runAction(eng::Sequence::create(sequence));
}

eng::CallFunc* unlessComplete(const bool& complete, std::function<void()> step) {
  // Once the chore is complete no late call-back may set a waiting stage or clear the busy flag again.
  return eng::CallFunc::create([&complete, step = std::move(step)] {
    if (!complete && step) step();
  });
}

}  // namespace kit
