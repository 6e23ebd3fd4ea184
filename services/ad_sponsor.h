// The sponsor-video calls of the app's main activity. A layer by tradition only: it is never shown.
// Relies on the engine's host bridge and scene.
#pragma once

#include "engine/scene/scene.h"

class AdSponsor : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static AdSponsor* create();
  bool init() override;

  static void showVideoSponsorAds();
  static void showSponsorAds();
};
