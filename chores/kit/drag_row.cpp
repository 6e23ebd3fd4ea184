// The drag family's flight back.
#include "chores/kit/drag_row.h"

#include <vector>

#include "chores/kit/completion.h"
#include "engine/actions/actions.h"

namespace kit {

// `complete` is held by reference and read only when the flight ends, so the flag must outlive the
// action.
void flyBack(eng::Node* item, eng::Vec2 home, float seconds, bool hide, eng::Node* again, const bool& complete,
             std::function<void()> rearm) {
  std::vector<eng::Action*> steps{eng::MoveTo::create(seconds, home)};
  if (hide) steps.push_back(eng::Hide::create());
  if (again) steps.push_back(eng::CallFunc::create([again] { again->setVisible(true); }));
  // Comes last, so the scene is rearmed only after the item is home and `again` shows.
  steps.push_back(unlessComplete(complete, std::move(rearm)));
  item->runAction(eng::Sequence::create(steps));
}

}  // namespace kit
