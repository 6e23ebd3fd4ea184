#include "engine/director/view.h"

namespace eng {

View& View::instance() {
  static View view;
  return view;
}

Vec2 View::viewToDesign(Vec2 view) const {
  return {view.x / scaleX(), design_.height - view.y / scaleY()};
}

Vec2 View::designToView(Vec2 design) const {
  return {design.x * scaleX(), (design_.height - design.y) * scaleY()};
}

}  // namespace eng
