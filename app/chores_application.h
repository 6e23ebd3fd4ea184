// The game's application object: the launch sequence (view, frame rate, the 768 x 1024 design space, first-run
// settings, sound preloads, music, analytics, the loading screen), background and foreground. A start while the
// game already runs in the process keeps that game; one after it has ended begins it again; one on a settings
// store that cannot be opened or read now shows nothing and answers false. Relies on the engine's director, game
// start, audio, settings and analytics, and the ads bridge.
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

  // The banner squash's worker, run by viewScale at once and every second: restarts the background music if it no
  // longer loops and, once the host reports a banner that fits the frame, squashes the still unsquashed node.
  static void GetBannerHeight(eng::Node* node);
};

// The one application instance made by the native entry (null before it).
ChoresApplication* choresApplication();
