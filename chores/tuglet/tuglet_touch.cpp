// Touch dispatch of the Tuglet scene: every handler stores the touch point first, then runs the routes of the
// running chore's row whose stage matches. The began routes are tested in order, each against the stage as it
// stands after the one before, as a pick-up and a later tap of one chore never share a stage.
#include "chores/tuglet/chores_tuglet.h"

using namespace eng;

void chores_Tuglet::Record_Touch(kit::Touch_Phase phase, Touch* touch) {
  Touch_Pos = convertToNodeSpace(touch->location());
  if (phase == kit::Touch_Phase::Moved) {
    Cur_Touch_Pos = Touch_Pos;
    Prev_Touch_Pos = convertToNodeSpace(touch->previousLocation());
  }
}

void chores_Tuglet::Route_Touch(kit::Touch_Phase phase) {
  if (!Row) return;
  using Routes = std::span<const tuglet::Route>;
  const Routes routes = phase == kit::Touch_Phase::Began   ? Routes(Row->began)
                        : phase == kit::Touch_Phase::Moved ? Routes(Row->moved)
                                                           : Routes(Row->ended);
  for (const tuglet::Route& route : routes)
    if (route.handler && Stage() == route.stage) (this->*(route.handler))(route.chore);
}

bool chores_Tuglet::onTouchBegan(Touch*, Event*) {
  Route_Touch(kit::Touch_Phase::Began);
  return true;
}
void chores_Tuglet::onTouchMoved(Touch*, Event*) { Route_Touch(kit::Touch_Phase::Moved); }
void chores_Tuglet::onTouchEnded(Touch*, Event*) { Route_Touch(kit::Touch_Phase::Ended); }
