// The game's application object: the launch sequence (view, frame rate, the 768 x 1024 design space, first-run
// settings, sound preloads, music, analytics, the loading screen), background and foreground, and the banner
// squash every chore scene runs. Relies on the engine's director, audio, settings and analytics, and the ads bridge.
#pragma once

#include "engine/director/application.h"
#include "engine/scene/node.h"

class ChoresApplication : public eng::Application {
 public:
  ChoresApplication() = default;
  ~ChoresApplication() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Restarts the music if it no longer loops, and squashes the node once the host reports a banner.
  static void GetBannerHeight(eng::Node* node);
};

// Squashes the node at once and then every second, for as long as the node runs its actions.
void viewScale(eng::Node* node);

// The one application instance made by the native entry (null before it).
ChoresApplication* choresApplication();
