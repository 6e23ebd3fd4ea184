// Render texture: an offscreen target of w x h pixels. Between begin (optionally clearing) and end, nodes are
// drawn into it at once; end publishes the pixels to its texture. The texture is made when first asked for, so
// that a target that is only read back holds its pixels once. Its own space has the origin at the lower-left
// corner, y up, one unit a pixel. In a scene it shows its pixels like a sprite (kind "sprite", anchor at the
// centre, content size w x h). Relies on the renderer.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/render/canvas.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"

namespace eng {

class RenderTexture : public Node {
 public:
  static constexpr int kMaxSide = 4096;

  // Sides are kept within 1..kMaxSide.
  static RenderTexture* create(int width, int height);
  bool init() override { return init(1, 1); }
  bool init(int width, int height);
  const char* kind() const override { return "sprite"; }

  void begin();  // keeps what the target holds
  void beginWithClear(float r, float g, float b, float a);
  void beginWithClear(Color4B colour);
  // Draws the node and its subtree now, placed by its own transform in the target's space (its ancestors are
  // left out), as when visited from the top of the target.
  void drawNode(Node* node);
  void end();  // the texture now holds the pixels
  bool isDrawing() const { return drawing_; }
  void clear(Color4B colour);

  // Straight alpha. flipY true: rows top first, the picture as it looks (what a PNG holds). flipY false: rows
  // bottom first, the order an OpenGL read-back gives.
  Image newImage(bool flipY = true) const;
  // Writes the picture as it looks, as PNG at a file-system path.
  bool saveToFile(const std::string& path) const;

  // Made on the first call from the pixels as they stand (null when memory runs out); each end publishes to it.
  Texture* texture() const;
  const Canvas& canvas() const { return canvas_; }
  Canvas& canvas() { return canvas_; }

  void draw(Canvas& canvas, const DrawState& state) const override;

 private:
  Canvas canvas_;
  mutable RefPtr<Texture> texture_;
  bool drawing_ = false;
};

}  // namespace eng
