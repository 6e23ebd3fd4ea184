// The driver the tests and the runner use: steps frames of 1/60 s, injects touches and keys (queued for step 1 of
// the next frame), finds nodes of the running scene and describes it in draw order.
// Relies on the director, the view and drawOrder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/director.h"

namespace eng {

class Node;

// Where injected points are given: design (GL, y up) or view (frame pixels, y down).
enum class Coords { Design, View };

// One node of the running scene as a dump shows it.
struct NodeInfo {
  std::string kind;
  std::string file;
  std::string text;
  int tag = -1;
  float x = 0, y = 0;    // position in the parent
  float wx = 0, wy = 0;  // the anchor point in the world
  float sx = 1, sy = 1;
  float rot = 0;
  int opacity = 255;
  bool visible = true;
  bool shown = true;  // it and every ancestor visible
  int z = 0;
  float gz = 0;
  int depth = 0;  // the scene is 0
  int actions = 0;
  float percent = -1;  // progress sprites only
  Node* node = nullptr;
};

// Where a call came from, the file and line of the caller.
struct CallSite {
  const char* file = "";
  unsigned line = 0;
  // As a default argument: the call that left it out (std::source_location is not in every standard library the
  // build uses).
  static constexpr CallSite current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return {file, line};
  }
};

// Called when a caller asks for a touch off the screen (a design point outside 0-768 by 0-1024, or a view point
// outside the frame), with the point in design units and the caller. Such a touch is never delivered: no finger
// could make it, so a test that relied on one would pass for a fault. The tests' handler fails the running test;
// without one the driver logs an error line.
using OffScreenHandler = std::function<void(Vec2 design, const CallSite& caller)>;

class Driver {
 public:
  using Caller = CallSite;

  // Returns the previous handler; an empty one restores the log line.
  static OffScreenHandler setOffScreenHandler(OffScreenHandler handler);

  explicit Driver(Director& director = Director::instance()) : director_(director) {}

  void advance(int frames = 1);
  void advanceSeconds(double seconds);  // rounded to whole frames
  uint64_t frame() const { return director_.frameIndex(); }
  double time() const { return director_.time(); }

  // One finger; each call queues one event. Every point must be on the screen (see OffScreenHandler).
  void touchBegan(int id, Vec2 p, Coords coords = Coords::Design, Caller caller = Caller::current());
  void touchMoved(int id, Vec2 p, Coords coords = Coords::Design, Caller caller = Caller::current());
  void touchEnded(int id, Vec2 p, Coords coords = Coords::Design, Caller caller = Caller::current());
  void touchCancelled(int id, Vec2 p, Coords coords = Coords::Design, Caller caller = Caller::current());
  // Several fingers in one event; refused whole when any finger is off the screen.
  void touches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& fingers, Coords coords = Coords::Design,
               Caller caller = Caller::current());
  // Began, one frame, ended; the ended is delivered by the next advance.
  void tap(Vec2 p, Coords coords = Coords::Design, int id = 0, Caller caller = Caller::current());
  // Began at from, one frame, then one move a frame for round(seconds * 60) frames (at least one) ending at to,
  // then ended at to, delivered by the next advance. With either end off the screen nothing is delivered and no
  // frame runs.
  void drag(Vec2 from, Vec2 to, double seconds, Coords coords = Coords::Design, int id = 0,
            Caller caller = Caller::current());
  void keyPressed(KeyCode key);
  void keyReleased(KeyCode key);
  // Pressed, one frame, released; the release is delivered by the next advance.
  void key(KeyCode key);

  // In the running scene, first in draw order; null when there is none.
  Node* findByName(const std::string& name) const;
  Node* findByTag(int tag) const;
  Node* findByFile(const std::string& file) const;  // Node::resourceName()
  std::vector<Node*> findAllByName(const std::string& name) const;
  std::vector<Node*> findAllByTag(int tag) const;
  std::vector<Node*> findAllByFile(const std::string& file) const;

  std::vector<NodeInfo> describe() const;
  // One node as describe() shows it, but for its depth in the scene (left 0) and its own pointer (left null).
  static NodeInfo lookOf(const Node& node);
  // A JSON list of objects with keys kind, file, text, tag, x, y, wx, wy, sx, sy, rot, opacity, visible, shown, z,
  // gz, depth, actions, and percent for progress sprites.
  std::string describeJson() const;

 private:
  TouchPoint toView(int id, Vec2 p, Coords coords) const;
  // True when p is on the screen; otherwise reports it and the caller.
  bool onScreen(Vec2 p, Coords coords, const Caller& caller) const;
  template <class Match>
  std::vector<Node*> findAll(Match match, bool firstOnly) const;

  Director& director_;
};

}  // namespace eng
