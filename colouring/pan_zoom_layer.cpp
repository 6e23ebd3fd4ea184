/*
 * Turns finger positions into the layer's position and scale, and lets a drag run on after
 * release. The touch handlers keep Touches up to date and send each drag or pinch through
 * setPosition and setScale, which both end in clamp, so the bounds are enforced in one place. A
 * drag also builds up Momentum and Speed, which update spends frame by frame once no finger is
 * down. Extar_Var carries the fact of a pinch from the move events to the last lift. Touches
 * arrive only between onEnter and onExit, which add and remove the listener.
 */
#include "colouring/pan_zoom_layer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "game/globals.h"
#include "colouring/chores_tug_19_color.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"

using namespace eng;

namespace {

constexpr double kDegrees = 57.29578;
constexpr float kSameDirection = 30;     // degrees within which a drag keeps its direction
constexpr double kSpeedPerMomentum = 4.0;
constexpr double kGlideStep = 0.025;
constexpr double kGlideMove = 2.5;
constexpr double kRestSpeed = 0.004;
constexpr double kNoSpeed = 1.1920929e-7;

}  // namespace

PanZoomLayer* PanZoomLayer::create() { return eng::createAutoreleased<PanZoomLayer>(); }

// The listener's callbacks hold a bare this, so it must not outlive the layer. After onExit the
// handle is null and nothing is left to do here.
PanZoomLayer::~PanZoomLayer() {
  if (Listener) Director::instance().eventDispatcher().removeEventListener(Listener.get());
}

bool PanZoomLayer::init() {
  if (!LayerColor::init(Color4B{255, 0, 0, 0})) return false;
  // With the anchor at the corner, position() is the corner itself, which the arithmetic in clamp
  // counts on.
  setAnchorPoint({0, 0});
  Speed = 0;
  Max_Scale = 2.0f;
  Min_Scale = 0.1f;
  // The flag is shared state: left at 1 by an earlier Holding(), it would make this new layer
  // ignore touches.
  _isHolding = 0;
  return true;
}

void PanZoomLayer::onEnter() {
  LayerColor::onEnter();
  scheduleUpdate(0);
  if (!Listener) {
    Listener = EventListenerTouchAllAtOnce::create();
    Listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    Listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    Listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    Listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(Listener.get(), this);
  }
}

void PanZoomLayer::onExit() {
  unscheduleAllCallbacks();
  unscheduleUpdate();
  LayerColor::onExit();
  if (Listener) {
    Director::instance().eventDispatcher().removeEventListener(Listener.get());
    Listener = nullptr;
  }
  // With the listener gone no end event will arrive for these fingers, and a stale entry would
  // make the next drag count as a pinch.
  Touches.clear();
}

PanZoomLayer::Held_Touch* PanZoomLayer::held(int id) {
  for (Held_Touch& t : Touches)
    if (t.id == id) return &t;
  return nullptr;
}

// Overwrites Min_Scale, so a SetMinScale that is to last must come after this call. The position
// is not clamped here but at the next setPosition or setScale.
void PanZoomLayer::SetPanBoundsRect(Rect rect) {
  Pan_Bounds = rect;
  const Size visible = Director::instance().visibleSize();
  Min_Scale = std::max(rect.size.width / visible.width, rect.size.height / visible.height);
}

void PanZoomLayer::setScale(float s) {
  s = std::min(std::max(s, Min_Scale), Max_Scale);
  Node::setScale(s);
  // The limits in clamp depend on the scale, so the unchanged position has to be checked again.
  setPosition(position());
}

void PanZoomLayer::setPosition(Vec2 p) {
  Node::setPosition(p);
  clamp();
}

// Keeps x between minX * s + width and maxX * s, and y likewise. With bounds from -200 to 0, a
// width of 100 and s = 1, x stays within -100 to 0. An empty Pan_Bounds means no limits. It writes
// through Node::setPosition, since the layer's own setPosition would call back here without end.
void PanZoomLayer::clamp() {
  if (Pan_Bounds == Rect()) return;
  const float s = scale();
  const Size size = contentSize();
  const Rect view(position().x / s, position().y / s, size.width / s, size.height / s);
  Vec2 p = position();
  if (view.minX() < Pan_Bounds.minX() + view.size.width) p.x = (Pan_Bounds.minX() + view.size.width) * s;
  if (view.maxX() > Pan_Bounds.maxX() + view.size.width) p.x = (Pan_Bounds.maxX() + view.size.width) * s - size.width;
  if (view.maxY() > Pan_Bounds.maxY() + view.size.height)
    p.y = (Pan_Bounds.maxY() + view.size.height) * s - size.height;
  if (view.minY() < Pan_Bounds.minY() + view.size.height) p.y = (Pan_Bounds.minY() + view.size.height) * s;
  Node::setPosition(p);
}

// Only the touch handlers read this flag; update does not, so a glide already under way runs to
// its end.
void PanZoomLayer::Holding() { _isHolding = 1; }
void PanZoomLayer::UnHolding() { _isHolding = 0; }

void PanZoomLayer::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
  if (_isHolding == 1) return;
  // A further finger on top of two starts afresh: the old pair is forgotten, and its later moves
  // find no entry in held() and are ignored.
  if (Touches.size() == 2) {
    Touches.clear();
    logf("colouring", "_touches clear");
  }
  for (Touch* t : touches) {
    if (held(t->id())) continue;
    Touches.push_back({t->id(), t->location(), t->previousLocation()});
    logf("colouring", "_touches Add");
  }
  // A new finger stops a glide at once.
  Speed = 0;
  Momentum = Vec2();
  logf("colouring", "PanZoomLayer Began.....");
  logf("colouring", "_touches.size() Began %zd", Touches.size());
  logf("colouring", "Extar_Var Began %d", Extar_Var);
}

void PanZoomLayer::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (_isHolding == 1) return;
  for (Touch* t : touches)
    if (Held_Touch* h = held(t->id())) {
      h->location = t->location();
      h->previous = t->previousLocation();
    }
  const Size size = contentSize();
  // Moves are taken in the parent's space, where the position lives: under a banner's squash the same finger
  // travel is a longer way there, and the page must keep up with the finger on the screen.
  const Node* up = parent();
  const auto inParent = [up](Vec2 gl) { return up ? up->convertToNodeSpace(gl) : gl; };
  if (Touches.size() == 1) {
    const Held_Touch& t = Touches.front();
    const Vec2 d = inParent(t.location) - inParent(t.previous);
    setPosition(position() + d);
    const double a1 = std::atan2(Last_Delta.y, Last_Delta.x) * kDegrees;
    const double a2 = std::atan2(d.y, d.x) * kDegrees;
    // A drag that keeps its direction holds only its latest move as Momentum, while a turn adds to
    // what was there. Momentum is in fractions of the content size: a move of 10 across a width of
    // 1000 gives 0.01 and adds 0.04 to Speed.
    if (std::fabs(a1 - a2) <= kSameDirection) Momentum = Vec2();
    Last_Delta = d;
    Momentum.x += d.x / size.width;
    Momentum.y += d.y / size.height;
    Speed += kSpeedPerMomentum * std::sqrt(Momentum.x * Momentum.x + Momentum.y * Momentum.y);
    return;
  }
  if (Touches.size() < 2) return;

  // Stays set until the last finger goes, so lifting one finger of a pinch and dragging on with
  // the other still colours nothing.
  Extar_Var = 1;
  const Held_Touch& t0 = Touches[0];
  const Held_Touch& t1 = Touches[1];
  logf("colouring", "touch1 %f", t0.location.x);
  logf("colouring", "touch2 %f", t1.location.x);
  const Vec2 mid = (t0.location + t1.location) * 0.5f;
  const Vec2 prevMid = (t0.previous + t1.previous) * 0.5f;
  logf("colouring", "curPosLayer %f %f", mid.x, mid.y);
  logf("colouring", "prevPosLayer %f %f", prevMid.x, prevMid.y);

  // The page's point that was between the fingers is taken before the scale changes, and goes where they are now:
  // zoomed about the old midpoint and carried with it, so that it stays under the fingers move after move.
  const Vec2 held = convertToNodeSpace(prevMid);
  const float before = (t0.previous - t1.previous).length();
  // Fingers that were on one spot give no ratio to scale by.
  if (before > 0) {
    // Fingers going from 100 to 150 apart at scale 1 ask for 1.5. setScale may limit that, and the
    // shift below uses the scale really set, so the point is still aimed at the midpoint.
    const float wanted = scale() * (t0.location - t1.location).length() / before;
    setScale(wanted);
    logf("colouring", "setScale %f", wanted);
  }
  setPosition(position() + inParent(mid) - inParent(convertToWorldSpace(held)));
}

void PanZoomLayer::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  if (_isHolding == 1) return;
  for (Touch* t : touches)
    std::erase_if(Touches, [id = t->id()](const Held_Touch& h) { return h.id == id; });
  if (Touches.empty()) {
    if (Extar_Var == 1) {
      Extar_Var = 0;  // the pinch is over; nothing is coloured
    } else if (auto* page = dynamic_cast<chores_tug_19_color*>(parent())) {
      page->Apply_Color();
    }
  }
  logf("colouring", "PanZoomLayer End.....");
  logf("colouring", "Extar_Var End %d", Extar_Var);
  logf("colouring", "_touches.size() End %zd", Touches.size());
}

void PanZoomLayer::onTouchesCancelled(const std::vector<Touch*>& touches, Event*) {
  if (_isHolding == 1) return;
  // A finger the system takes away leaves the list: held on, it would turn the next drag into a pinch. It paints
  // nothing, and once no finger is left the gesture, pinch or not, is over.
  for (Touch* t : touches)
    std::erase_if(Touches, [id = t->id()](const Held_Touch& h) { return h.id == id; });
  if (Touches.empty()) Extar_Var = 0;
}

// Damps Speed while one finger is down, so that a drag that pauses before release glides less, and
// moves the layer only when no finger is held.
void PanZoomLayer::update(float dt) {
  if (dt > kLongestFrame) return;
  if (Touches.size() == 1) {
    Speed *= dt * 40 * 0.95;
    return;
  }
  if (!Touches.empty()) return;
  Speed = std::fabs(Speed);
  if (Speed < kNoSpeed) return;
  if (Speed < kRestSpeed) {
    Speed = 0;
    return;
  }
  // The cap makes Speed shrink on each gliding frame: at dt = 0.018 an uncapped f of 1.08 would
  // make it grow. At 60 frames a second f is 0.99 and a Speed of 0.1 becomes about 0.0966, until
  // it falls below kRestSpeed.
  const double f = std::min(60.0 * dt, 0.99);
  Speed = f * (Speed - f * Speed * kGlideStep);
  const Size size = contentSize();
  const double step = kGlideMove * Speed;
  // Momentum turns back from fractions into distance here: 0.05 of a width of 1000 at that Speed
  // moves the layer about 12. Passing through setPosition stops the glide at the bounds.
  setPosition(position() + Vec2(static_cast<float>(Momentum.x * size.width * step),
                                static_cast<float>(Momentum.y * size.height * step)));
}
