/*
 * Passes two sponsor requests to static methods of the main activity, where the JNI signature
 * "()V" means no arguments and no result; the rest wraps a plain layer in a scene.
 */
#include "services/ad_sponsor.h"

#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"

eng::Scene* AdSponsor::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (!scene) return nullptr;
  // If the layer cannot be made, the scene is returned empty.
  if (AdSponsor* layer = AdSponsor::create()) scene->addChild(layer);
  return scene;
}

AdSponsor* AdSponsor::create() { return eng::createAutoreleased<AdSponsor>(); }

bool AdSponsor::init() { return eng::Layer::init(); }

void AdSponsor::showVideoSponsorAds() {
  eng::host::callStaticVoid(eng::host::kMainActivityClass, "showVideoSponsorAdsMethod", "()V");
}

void AdSponsor::showSponsorAds() {
  eng::host::callStaticVoid(eng::host::kMainActivityClass, "showSponsorAdsMethod", "()V");
}
