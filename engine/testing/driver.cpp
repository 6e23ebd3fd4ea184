/*
 * Plays input into the running scene and reads the scene back. Touches and keys are queued on the
 * director, and time passes only through frames stepped here, so a gesture is a series of queued
 * events with frames between them. A point is checked in the coordinates it was given in, then
 * turned into view coordinates for the queue; one off the screen is reported and not queued.
 * Searches and descriptions both walk the running scene in draw order, so their results come in
 * the same order.
 */
#include "engine/testing/driver.h"

#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/scene.h"
#include "engine/testing/recorder.h"

namespace eng {
namespace {

int framesFor(double seconds) {
  // Written as a negation so that NaN gives no frames either, as zero and negative times do.
  if (!(seconds > 0)) return 0;
  // Rounds to the nearest frame: 2.4 steps give 2 frames, 2.5 give 3, and 0.4 give none.
  return static_cast<int>(std::llround(seconds / kFrameStep));
}

// Small noise (a rotation's 1e-8) and -0 print as 0.
std::string number(float v) {
  double d = std::abs(v) < 5e-7f ? 0.0 : static_cast<double>(v);
  return toJson(TraceValue{d});
}

// One handler for the whole process, shared by every Driver and made on first use.
OffScreenHandler& offScreenHandler() {
  static OffScreenHandler handler;
  return handler;
}

}  // namespace

// Hands back the handler it replaces, so that a caller can restore it later. An empty one brings
// the error log back.
OffScreenHandler Driver::setOffScreenHandler(OffScreenHandler handler) {
  return std::exchange(offScreenHandler(), std::move(handler));
}

// True when the point may be queued. Otherwise the handler, or the log when there is none, is told
// once per call, in design coordinates whichever were given.
bool Driver::onScreen(Vec2 p, Coords coords, const Caller& caller) const {
  const View& view = View::instance();
  const Size bounds = coords == Coords::View ? view.frameSize() : view.designResolutionSize();
  // The slack only absorbs the rounding of a drag's steps towards a point on the edge.
  constexpr float kSlack = 1e-3f;
  // The edges count as on the screen: with a width of 100, x = 100.0005 passes and 100.01 does
  // not. A NaN coordinate fails the comparisons and is off the screen.
  if (p.x >= -kSlack && p.x <= bounds.width + kSlack && p.y >= -kSlack && p.y <= bounds.height + kSlack) return true;
  const Vec2 design = coords == Coords::View ? view.viewToDesign(p) : p;
  if (offScreenHandler()) {
    offScreenHandler()(design, caller);
  } else {
    logAt(LogLevel::kError, "driver", "touch off the screen at (%g, %g) from %s:%u, not delivered",
          static_cast<double>(design.x), static_cast<double>(design.y), caller.file, caller.line);
  }
  return false;
}

void Driver::advance(int frames) {
  for (int i = 0; i < frames; ++i) director_.stepFrame(kFrameStep);
}

void Driver::advanceSeconds(double seconds) { advance(framesFor(seconds)); }

TouchPoint Driver::toView(int id, Vec2 p, Coords coords) const {
  return {id, coords == Coords::View ? p : View::instance().designToView(p)};
}

void Driver::touches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& fingers, Coords coords,
                     Caller caller) {
  // All the fingers are checked before one is queued: with the second of three off the screen, one
  // report is made and the other two fingers are dropped with it.
  for (const auto& finger : fingers)
    if (!onScreen(finger.second, coords, caller)) return;
  std::vector<TouchPoint> points;
  points.reserve(fingers.size());
  for (const auto& [id, p] : fingers) points.push_back(toView(id, p, coords));
  director_.queueTouches(phase, std::move(points));
}

void Driver::touchBegan(int id, Vec2 p, Coords coords, Caller caller) {
  touches(TouchPhase::Began, {{id, p}}, coords, caller);
}

void Driver::touchMoved(int id, Vec2 p, Coords coords, Caller caller) {
  touches(TouchPhase::Moved, {{id, p}}, coords, caller);
}

void Driver::touchEnded(int id, Vec2 p, Coords coords, Caller caller) {
  touches(TouchPhase::Ended, {{id, p}}, coords, caller);
}

void Driver::touchCancelled(int id, Vec2 p, Coords coords, Caller caller) {
  touches(TouchPhase::Cancelled, {{id, p}}, coords, caller);
}

void Driver::tap(Vec2 p, Coords coords, int id, Caller caller) {
  // Checked here although touches checks again: a tap off the screen is then reported once, not
  // for both press and release, and steps no frame.
  if (!onScreen(p, coords, caller)) return;
  touchBegan(id, p, coords, caller);
  advance(1);
  // No frame is stepped after the release; the caller advances when it wants one to run.
  touchEnded(id, p, coords, caller);
}

void Driver::drag(Vec2 from, Vec2 to, double seconds, Coords coords, int id, Caller caller) {
  // Both ends on the screen keep every point of the straight line between them on it.
  if (!onScreen(from, coords, caller) || !onScreen(to, coords, caller)) return;
  // At least one move, so even a drag of zero seconds reaches its end. With 4 moves the finger
  // goes to 0.25, 0.5, 0.75 and 1 of the way, and 5 frames are stepped: one after the press and
  // one after each move.
  int moves = std::max(1, framesFor(seconds));
  touchBegan(id, from, coords, caller);
  advance(1);
  for (int i = 1; i <= moves; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(moves);
    touchMoved(id, from + (to - from) * f, coords, caller);
    advance(1);
  }
  // Ends at the exact target, which the last computed move may miss by a rounding.
  touchEnded(id, to, coords, caller);
}

void Driver::keyPressed(KeyCode key) { director_.queueKey(key, true); }

void Driver::keyReleased(KeyCode key) { director_.queueKey(key, false); }

void Driver::key(KeyCode key) {
  keyPressed(key);
  // The frame keeps press and release apart; as with a tap, none follows the release.
  advance(1);
  keyReleased(key);
}

// The one search behind the finders: matches come in draw order, and with firstOnly the walk stops
// at the first, so a single find returns the earliest drawn of several equal names, tags or files.
template <class Match>
std::vector<Node*> Driver::findAll(Match match, bool firstOnly) const {
  std::vector<Node*> found;
  for (Node* node : drawOrder(director_.runningScene())) {
    if (!match(node)) continue;
    found.push_back(node);
    if (firstOnly) break;
  }
  return found;
}

namespace {
Node* first(const std::vector<Node*>& nodes) { return nodes.empty() ? nullptr : nodes.front(); }
}  // namespace

Node* Driver::findByName(const std::string& name) const {
  return first(findAll([&](Node* n) { return n->name() == name; }, true));
}

Node* Driver::findByTag(int tag) const { return first(findAll([&](Node* n) { return n->tag() == tag; }, true)); }

Node* Driver::findByFile(const std::string& file) const {
  return first(findAll([&](Node* n) { return n->resourceName() == file; }, true));
}

std::vector<Node*> Driver::findAllByName(const std::string& name) const {
  return findAll([&](Node* n) { return n->name() == name; }, false);
}

std::vector<Node*> Driver::findAllByTag(int tag) const {
  return findAll([&](Node* n) { return n->tag() == tag; }, false);
}

std::vector<Node*> Driver::findAllByFile(const std::string& file) const {
  return findAll([&](Node* n) { return n->resourceName() == file; }, false);
}

std::vector<NodeInfo> Driver::describe() const {
  std::vector<NodeInfo> out;
  Scene* scene = director_.runningScene();
  for (Node* node : drawOrder(scene)) {
    NodeInfo info = lookOf(*node);
    info.node = node;
    // Counts the ancestors: a node without a parent has depth 0, its grandchild 2.
    for (const Node* p = node->parent(); p; p = p->parent()) ++info.depth;
    out.push_back(std::move(info));
  }
  return out;
}

// Fills in what the node itself tells; the node pointer and the depth are left for describe to
// set.
NodeInfo Driver::lookOf(const Node& node) {
  NodeInfo info;
  info.kind = node.kind();
  info.file = node.resourceName();
  info.text = node.text();
  info.tag = node.tag();
  info.x = node.position().x;
  info.y = node.position().y;
  // The anchor point taken from the node's own space to the world's, beside the position as the
  // node holds it.
  Vec2 world = node.convertToWorldSpace(node.anchorPointInPoints());
  info.wx = world.x;
  info.wy = world.y;
  info.sx = node.scaleX();
  info.sy = node.scaleY();
  info.rot = node.rotation();
  info.opacity = node.opacity();
  info.visible = node.isVisible();
  info.shown = node.isShown();
  info.z = node.localZOrder();
  info.gz = node.globalZOrder();
  info.actions = node.numberOfRunningActions();
  info.percent = node.percentage();
  return info;
}

std::string Driver::describeJson() const {
  std::string out = "[";
  bool firstNode = true;
  for (const NodeInfo& n : describe()) {
    if (!firstNode) out += ",";
    firstNode = false;
    // The strings get no quotes here, so jsonEscape has to supply them; floats go through number
    // to keep rounding noise out of the text.
    out += "{\"kind\":" + jsonEscape(n.kind) + ",\"file\":" + jsonEscape(n.file) + ",\"text\":" + jsonEscape(n.text) +
           ",\"tag\":" + std::to_string(n.tag) + ",\"x\":" + number(n.x) + ",\"y\":" + number(n.y) +
           ",\"wx\":" + number(n.wx) + ",\"wy\":" + number(n.wy) + ",\"sx\":" + number(n.sx) +
           ",\"sy\":" + number(n.sy) + ",\"rot\":" + number(n.rot) + ",\"opacity\":" + std::to_string(n.opacity) +
           ",\"visible\":" + (n.visible ? "true" : "false") + ",\"shown\":" + (n.shown ? "true" : "false") +
           ",\"z\":" + std::to_string(n.z) + ",\"gz\":" + number(n.gz) + ",\"depth\":" + std::to_string(n.depth) +
           ",\"actions\":" + std::to_string(n.actions);
    // A negative percentage leaves the key out altogether, while 0 is written.
    if (n.percent >= 0) out += ",\"percent\":" + number(n.percent);
    out += "}";
  }
  return out + "]";
}

}  // namespace eng
