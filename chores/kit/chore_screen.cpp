/*
 * Scales the layer, sets up the ads, then names the analytics events from whichChores, which must
 * therefore be set before the call.
 */
#include "chores/kit/chore_screen.h"

#include <string>

#include "chores/kit/layout.h"
#include "engine/analytics/analytics.h"
#include "game/globals.h"
#include "game/screen.h"
#include "services/vantaro.h"

namespace kit {

void Open_Chore_Screen(eng::Node* layer, Ads_Order ads) {
  viewScale(layer);
  Vantaro::removeVantaroRewardListener();
  if (ads == Ads_Order::Icon_Then_Banner) {
    Vantaro::hideIconAd();
    Vantaro::showBannerAdsTop();
  } else {
    Vantaro::showBannerAdsTop();
    Vantaro::hideIconAd();
  }
  // For chore 171 the three names are ProcessNumber171, ProcessNumber171Start and
  // ProcessNumber171Exit.
  const std::string screen = numbered("ProcessNumber%d", whichChores);
  eng::Analytics::instance().setCurrentScreen(screen, screen);
  eng::Analytics::instance().logEvent(numbered("ProcessNumber%dStart", whichChores));
  ExitName = numbered("ProcessNumber%dExit", whichChores);
}

}  // namespace kit
