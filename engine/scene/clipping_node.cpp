#include "engine/scene/clipping_node.h"

#include "engine/scene/draw_node.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_.get() == stencil) return;
  if (stencil_ && isRunning() && stencil_->isRunning()) stencil_->onExit();
  stencil_ = stencil;
  if (auto* drawNode = dynamic_cast<DrawNode*>(stencil)) drawNode->setRasterised(true);
  if (stencil && isRunning() && !stencil->isRunning()) stencil->onEnter();
}

// The stencil is outside the tree: it enters and leaves with the clipping node.
void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ && stencil_->isRunning()) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

}  // namespace eng
