// Shared by the button and scroll view tests: a running scene over the 100 x 100 design of the render fixture,
// a driver for touches and frames, and a log of button events.
#pragma once

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/ui_button.h"
#include "engine/testing/driver.h"
#include "tests/engine/render/render_fixture.h"

namespace eng::testing {

inline const char* eventName(ui::TouchEventType type) {
  switch (type) {
    case ui::TouchEventType::Began: return "began";
    case ui::TouchEventType::Moved: return "moved";
    case ui::TouchEventType::Ended: return "ended";
    case ui::TouchEventType::Canceled: return "canceled";
  }
  return "?";
}

class UiFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Director::instance().reset();
    scene = Scene::create();
    Director::instance().runWithScene(scene.get());
  }
  void TearDown() override {
    Director::instance().reset();
    scene = nullptr;
    RenderFixture::TearDown();
  }

  // A button whose events land in `log` as "<name> <type>".
  ui::Button* button(const std::string& name, const std::string& picture, Node* parent) {
    ui::Button* b = ui::Button::create(picture, "", "");
    b->addTouchEventListener([this, name](Ref*, ui::TouchEventType type) {
      log.push_back(name + " " + eventName(type));
    });
    parent->addChild(b);
    return b;
  }

  Canvas render() {
    Canvas canvas(100, 100);
    Renderer().render(scene.get(), canvas);
    return canvas;
  }

  RefPtr<Scene> scene;
  Driver driver;
  std::vector<std::string> log;
};

}  // namespace eng::testing
