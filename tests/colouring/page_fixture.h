// A fresh colouring page for each test, on the chore scenes' shared fixture, with the page's own pictures as the
// build drew them. Times are counted from the opening of the page; points are design units (the page's own space).
// Relies on the colouring page.
// A fixture made outside a test borrows the world of whoever made it (the long game) through `adopt()`.
#pragma once

#include "game/globals.h"
#include "colouring/chores_tug_19_color.h"
#include "tests/chores/kit/scene_fixture.h"

class PageTest : public Chore_Scene_Test<chores_tug_19_color> {
 protected:
  PageTest() : Chore_Scene_Test("chores-colouring", 19) {}

  chores_tug_19_color* open() { return page_ = Chore_Scene_Test::open(19); }
  // The page the game is running, in a borrowed world: time 0 is now, and what the page does from here is recorded
  // here too.
  chores_tug_19_color* adopt() { return page_ = Chore_Scene_Test::adopt(); }
  // Opens the page and waits until the buttons are in and the entry guard is over.
  chores_tug_19_color& openAndEnter() {
    open();
    at(3.0);
    return *page_;
  }
  void tap(eng::Vec2 p) {
    driver_.tap(p);
    driver_.advance(2);
  }
  // Presses colour k's button and waits out its guard.
  void press(int k) {
    tap(page_->Button_Homes[k - 1]);
    seconds(0.4);
  }
  // Where seed n of colour k lies on the screen.
  eng::Vec2 seed(int k, int n) const { return page_->Pan_Layer->convertToWorldSpace(Position[k][n]); }
  // The fill layer's cell under a point of the screen.
  eng::Color4B cellAt(eng::Vec2 screen) const {
    const eng::Vec2 p = page_->Fill_Layer->convertToNodeSpace(screen);
    return page_->Fill_Layer->cell(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static bool sameColour(eng::Color4B a, eng::Color4B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  static constexpr eng::Color4B kGrey{166, 166, 166, 255};
  static constexpr eng::Color4B kWhite{255, 255, 255, 255};

  chores_tug_19_color* page_ = nullptr;
};
