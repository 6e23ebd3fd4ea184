/*
 * Builds two advertising sprites, adds them to the given screen and returns them.
 */
#include "services/ad_buttons.h"

#include "game/globals.h"
#include "game/screen.h"
#include "services/vantaro.h"

eng::Sprite* AddIconAdFrame(eng::Node* screen, eng::Vec2 frameAt, eng::Vec2 iconAt) {
  eng::Sprite* frame = eng::Sprite::create("Ad_Button_UI.png");
  // Out of sight first: without a loaded icon the frame stays here, still a child of the screen
  // and still returned.
  frame->setPosition(-2000, -2000);
  screen->addChild(frame, 10);
  if (Vantaro::isIconADLoaded()) {
    frame->setPosition(frameAt);
    StoreiconadX = iconAt.x;
    StoreiconadY = iconAt.y;
    Vantaro::showIconAd(iconAt.x, iconAt.y, 100, 100);
  } else {
    Vantaro::hideIconAd();
  }
  return frame;
}

eng::Sprite* AddVideoButton(eng::Node* screen, eng::Vec2 at) {
  eng::Sprite* button = eng::Sprite::create("YoutubeButton.png");
  button->setPosition(at);
  // The pulse's lower scale, so its first swing starts without a jump.
  button->setScale(0.5f);
  screen->addChild(button, 12);
  button->runAction(Pulse(0.5f, 0.6f, 0.5f));
  return button;
}
