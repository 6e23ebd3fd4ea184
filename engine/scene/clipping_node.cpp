#include "engine/scene/clipping_node.h"

#include "engine/scene/draw_node.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init(Node* stencil) {
  setStencil(stencil);
  return true;
}

ClippingNode::~ClippingNode() { letGoOfStencil(); }

void ClippingNode::setStencil(Node* stencil) {
  if (stencil_.get() == stencil) return;
  if (stencil_ && isRunning() && stencil_->isRunning()) stencil_->onExit();
  letGoOfStencil();
  stencil_ = stencil;
  // A stencil above this node in its own space would make the way up a loop: it keeps no clip's space then.
  bool above = false;
  for (const Node* n = this; n && !above; n = n->spaceParent()) above = n == stencil;
  if (stencil && !stencil->stencilOf_ && !above) stencil->stencilOf_ = this;
  if (auto* drawNode = dynamic_cast<DrawNode*>(stencil)) drawNode->setRasterised(true);
  if (stencil && isRunning() && !stencil->isRunning()) stencil->onEnter();
}

void ClippingNode::letGoOfStencil() {
  if (stencil_ && stencil_->stencilOf_ == this) stencil_->stencilOf_ = nullptr;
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
