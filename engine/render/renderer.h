// The renderer: walks a node tree in the engine's draw order (children by local z, negative z behind the parent,
// equal z by arrival, then everything stable-sorted by global z), hands each visible node its transform and
// displayed opacity, and applies the masks of clipping nodes. Also the frame target and its screenshots.
// Relies on the canvas and on scene/clipping_node.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"

namespace eng {

class ClippingNode;

class Renderer {
 public:
  // Exact fit: the design size stretched over a canvas of width x height, y flipped to rows top first.
  static AffineTransform designToCanvas(int width, int height);

  // Draws root and its subtree over what the canvas holds. Design space covers the whole canvas; root is placed
  // by its ancestors' transforms and inherits their cascaded opacity.
  void render(Node* root, Canvas& canvas);
  // Draws root's subtree with `parentToCanvas` standing for everything above root (render textures).
  void render(Node* root, Canvas& canvas, const AffineTransform& parentToCanvas,
              const AffineTransform& designToCanvas, uint8_t parentOpacity = 255);

  // The frame target: sized to the view's frame, cleared to opaque black, then the scene drawn.
  void renderFrame(Node* scene);
  const Canvas& frame() const { return frame_; }
  bool saveScreenshot(const std::string& path) const { return frame_.savePng(path); }

 private:
  struct Entry {
    Node* node;
    AffineTransform transform;
    uint8_t opacity;
    int clip;  // innermost clipping ancestor, index into clips_, -1 for none
  };
  struct Clip {
    const ClippingNode* node;
    AffineTransform transform;
    int parent;
    bool built = false;
    bool hidesAll = false;  // a plain stencil that covers nothing: nothing inside it shows
    std::vector<uint8_t> coverage;
  };

  void collect(Node* node, const AffineTransform& parentToCanvas, uint8_t parentOpacity, int clip);
  // False when a clip around the entry hides everything: it need not be drawn.
  bool shows(Canvas& canvas, int clip);
  void enterClips(Canvas& canvas, int clip);
  const std::vector<uint8_t>& coverage(Clip& clip, const Canvas& canvas);

  std::vector<Entry> entries_;
  std::vector<Clip> clips_;
  std::vector<int> activeClips_;
  AffineTransform designToCanvas_;
  Canvas frame_;
  Canvas stencil_;  // reused for every clip, cleared where drawn
};

}  // namespace eng
