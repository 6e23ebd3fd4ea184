// Clipping node: its children show only inside its stencil (plain) or only outside it (inverted), switchable
// while running. The stencil is any node placed in the clipping node's space; a draw node stencil is kept
// rasterised. Only what the stencil covers counts, whatever its colour. The renderer builds the mask.
// The stencil stays outside the tree, but its transforms and conversions go through the clipping node, as the
// renderer draws it, so a point carried from the screen into the stencil lands where it shows.
#pragma once

#include "engine/base/ref.h"
#include "engine/scene/node.h"

namespace eng {

class ClippingNode : public Node {
 public:
  static ClippingNode* create(Node* stencil = nullptr);
  bool init() override { return true; }
  bool init(Node* stencil);
  const char* kind() const override { return "clip"; }

  // Retained; a stencil may serve several clipping nodes. A draw node is switched to rasterised. A stencil that
  // serves several stands in the space of the first that took it (each draws it in its own space all the same);
  // once that one lets it go, in none, until it is set on a clipping node again.
  void setStencil(Node* stencil);
  Node* stencil() const { return stencil_.get(); }
  // Plain (false) shows the children inside the stencil: an empty stencil shows nothing. Inverted shows them
  // outside: an empty stencil shows everything.
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  // 1 (the default): every pixel the stencil covers counts. Below 1: only its texels with a higher alpha.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float alphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

  ClippingNode() { clipping_ = true; }
  ~ClippingNode() override;

 private:
  void letGoOfStencil();

  RefPtr<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace eng
