/*
 * Renders the director's running scene anew, then saves that frame to the path; without a scene it
 * fails before drawing.
 */
#include "desktop/screenshot.h"

#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace chores_desktop {

bool saveScreenshot(const std::string& path) {
  eng::Scene* scene = eng::Director::instance().runningScene();
  if (!scene) return false;
  // Built on the first call that finds a scene, then reused by later ones.
  static eng::Renderer renderer;
  renderer.renderFrame(scene);
  return renderer.saveScreenshot(path);
}

}  // namespace chores_desktop
