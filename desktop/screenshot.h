// Screenshots of the running scene at the view's frame size, drawn by the CPU renderer when asked.
#pragma once

#include <string>

namespace chores_desktop {

bool saveScreenshot(const std::string& path);

}  // namespace chores_desktop
