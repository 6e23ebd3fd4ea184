/*
 * Converts the stored view positions on each read, so the results follow the view's current
 * mapping.
 */
#include "engine/events/touch.h"

#include "engine/director/view.h"

namespace eng {

Vec2 Touch::location() const { return View::instance().viewToDesign(current_); }

Vec2 Touch::previousLocation() const { return View::instance().viewToDesign(previous_); }

Vec2 Touch::startLocation() const { return View::instance().viewToDesign(start_); }

}  // namespace eng
