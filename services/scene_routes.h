// The screens the shared services open but do not own: the title screen (coin panel's home button), the location
// chooser (exit pop-up's Yes), the decoration screen (end of the coin pop-up) and the exit pop-up itself (the coin
// panel's location button and back key). The shell fills the slots at start-up; an empty slot logs one line and
// opens nothing. Relies on the director for the replace.
#pragma once

#include <functional>

namespace eng {
class Node;
class Scene;
}

namespace routes {

using SceneOpener = std::function<eng::Scene*()>;

extern SceneOpener openTitleScreen;      // MainScreen::createScene
extern SceneOpener openLocationChooser;  // Level_Screen::createScene
extern SceneOpener openDecorationScreen; // Upgrade_Screen::createScene

using LayerMaker = std::function<eng::Node*()>;

extern LayerMaker makeExitPopup;  // Exit_PopUp_Ad_View::create, a new autoreleased layer

// Replaces the running scene with the slot's scene. `what` names the screen in the log line of an empty slot.
void replaceSceneWith(const SceneOpener& slot, const char* what);

// Empties every slot (tests).
void clearSceneRoutes();

}  // namespace routes
