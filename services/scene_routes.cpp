/*
 * Turns a slot into a scene change: the slot is called anew for each request, and the director is
 * reached only once that call has returned a scene.
 */
#include "services/scene_routes.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace routes {

SceneOpener openTitleScreen;
SceneOpener openLocationChooser;
SceneOpener openDecorationScreen;
LayerMaker makeExitPopup;

void replaceSceneWith(const SceneOpener& slot, const char* what) {
  // Calling an empty std::function throws, so this test has to come before the call.
  if (!slot) {
    eng::logf("routes", "no route to the %s: nothing opens", what);
    return;
  }
  eng::Scene* scene = slot();
  if (!scene) {
    eng::logf("routes", "the %s route gave no scene: nothing opens", what);
    return;
  }
  eng::Director::instance().replaceScene(scene);
}

void clearSceneRoutes() {
  openTitleScreen = nullptr;
  openLocationChooser = nullptr;
  openDecorationScreen = nullptr;
  makeExitPopup = nullptr;
}

}  // namespace routes
