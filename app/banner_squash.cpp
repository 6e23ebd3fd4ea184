// The banner squash every chore scene runs on its own layer (declared with the screen helpers), and its worker.
#include "app/chores_application.h"

#include <string>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "game/globals.h"
#include "game/screen.h"
#include "services/vantaro.h"

// One tick of the squash: the music restart, then the squash while the node is still unsquashed.
void ChoresApplication::GetBannerHeight(eng::Node* node) {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  if (!audio.isLoop(soundbg)) soundbg = audio.play(std::string(kBackgroundMusic), true, kMusicVolume);
  if (!node || node->scaleY() != 1.0f) return;
  // The layer's position names its lower-left corner, so the new anchor does not move it.
  node->setAnchorPoint({0.5f, 0});
  int height = Vantaro::getBannerHeight();
  // Only a banner that fits in the frame squashes; anything else counts as no banner.
  if (height <= 0 || static_cast<float>(height) >= Device_Resosultion_Height) return;
  node->setScaleY(node->scaleY() - static_cast<float>(height) / Device_Resosultion_Height);
}

void viewScale(eng::Node* node) {
  if (!node) return;
  ChoresApplication::GetBannerHeight(node);
  eng::Action* squash = eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(1.0f), eng::CallFunc::create([node] { ChoresApplication::GetBannerHeight(node); })));
  squash->setTag(kBannerSquashTag);
  node->runAction(squash);
}
