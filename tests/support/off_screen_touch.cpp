// Fails the running test at its caller's line when it asks the driver for a touch off the screen: no finger could
// make it, so a test that passed by it would hide a chore that cannot be played.
#include <gtest/gtest.h>

#include "engine/testing/driver.h"

namespace {

const bool installed = [] {
  eng::Driver::setOffScreenHandler([](eng::Vec2 p, const eng::CallSite& caller) {
    ADD_FAILURE_AT(caller.file, static_cast<int>(caller.line))
        << "touch off the screen at (" << p.x << ", " << p.y << "): the screen is 0-768 across and 0-1024 up";
  });
  return true;
}();

}  // namespace
