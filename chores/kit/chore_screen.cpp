#include "chores/kit/chore_screen.h"

#include <cstdio>
#include <string>

#include "app/chores_application.h"
#include "app/globals.h"
#include "engine/analytics/analytics.h"
#include "services/vantaro.h"

namespace kit {

namespace {

std::string withChore(const char* format) {
  char text[48];
  std::snprintf(text, sizeof text, format, whichChores);
  return text;
}

}  // namespace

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
  const std::string screen = withChore("ProcessNumber%d");
  eng::Analytics::instance().setCurrentScreen(screen, screen);
  eng::Analytics::instance().logEvent(withChore("ProcessNumber%dStart"));
  ExitName = withChore("ProcessNumber%dExit");
}

}  // namespace kit
