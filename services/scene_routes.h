// The screens the shared services open but do not own: the title screen (coin panel's home button), the location
// chooser (exit pop-up's Yes) and the decoration screen (end of the coin pop-up). The shell fills the slots at
// start-up; an empty slot logs one line and opens nothing. Relies on the director for the replace.
#pragma once

#include <functional>

namespace eng {
class Scene;
}

namespace routes {

using SceneOpener = std::function<eng::Scene*()>;

extern SceneOpener openTitleScreen;      // MainScreen::createScene
extern SceneOpener openLocationChooser;  // Level_Screen::createScene
extern SceneOpener openDecorationScreen; // Upgrade_Screen::createScene

// Replaces the running scene with the slot's scene. `what` names the screen in the log line of an empty slot.
void replaceSceneWith(const SceneOpener& slot, const char* what);

// Empties every slot (tests).
void clearSceneRoutes();

}  // namespace routes
