// The advertising buttons the screens place: the icon ad's frame and the video-sponsor button. Relies on the ads
// bridge for the icon.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

// The icon advertisement's frame, parked until the host has an icon loaded; then the frame moves to `frameAt` and
// the icon shows in the 100 x 100 box centred on `iconAt`, which is stored for the exit pop-up's No.
eng::Sprite* AddIconAdFrame(eng::Node* screen, eng::Vec2 frameAt, eng::Vec2 iconAt);
// The video-sponsor button, pulsing between 0.5 and 0.6 for ever.
eng::Sprite* AddVideoButton(eng::Node* screen, eng::Vec2 at);
