// Small builders the Plinder chore files share: the screen's middle where backgrounds stand, numbered picture
// names (the kit's), a sprite placed into its parent, and the jelly of six 0.1 s scale steps with which items land.
// Relies on the kit's layout builders and the engine's sprites and actions.
#pragma once

#include <string>

#include "chores/kit/layout.h"
#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

namespace plinder {

inline constexpr eng::Vec2 kCentre{384, 512};

using kit::numbered;

inline eng::Sprite* picture(eng::Node* parent, const std::string& file, eng::Vec2 at, int z = 0) {
  eng::Sprite* s = eng::Sprite::create(file);
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

// Six 0.1 s steps to the absolute (x, y) scales (squash, 1), (1, squash), (1, 1), (stretch, narrow), (narrow, 1),
// (1, 1).
inline eng::Action* jelly(float squash = 0.8f, float stretch = 1.1f, float narrow = 0.9f) {
  using eng::ScaleTo;
  return eng::Sequence::create(ScaleTo::create(0.1f, squash, 1.0f), ScaleTo::create(0.1f, 1.0f, squash),
                               ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, stretch, narrow),
                               ScaleTo::create(0.1f, narrow, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f));
}

// An item snapping onto its place: moved, grown to full size and jellied at once.
inline eng::Action* snapOnto(eng::Vec2 place) {
  return eng::Spawn::create(eng::MoveTo::create(0.5f, place), eng::ScaleTo::create(0.5f, 1), jelly());
}

}  // namespace plinder
