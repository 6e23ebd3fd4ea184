/*
 * Flattens a node tree into a list of draw entries, sorts it by global z, then draws it while
 * keeping the canvas's mask stack in step with the clips around each entry. collect fills entries_
 * and clips_; the draw loop asks shows, then enterClips, before each draw. Entries and clips name
 * a clip by its index in clips_, so that list must not be reordered. The lists serve one pass and
 * are emptied at its start and end.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/director/view.h"
#include "engine/scene/clipping_node.h"

namespace eng {
namespace {

// Rounded product of two opacities in 0..255: 255 leaves the other as it is, and 128 under 128
// gives (16384 + 127) / 255 = 64.
uint8_t cascade(uint8_t own, uint8_t parent) { return static_cast<uint8_t>((own * parent + 127) / 255); }

// What the ancestors of a node pass down: displayed opacity of the parent when it cascades, else 255.
uint8_t inheritedOpacity(const Node* node) {
  // Links lead upwards but opacity passes downwards, so the chain is gathered first and walked
  // from the topmost ancestor. One that does not cascade resets the value to 255, whatever stood
  // above it.
  std::vector<const Node*> chain;
  for (const Node* p = node->parent(); p; p = p->parent()) chain.push_back(p);
  uint8_t pass = 255;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    uint8_t displayed = cascade((*it)->opacity(), pass);
    pass = (*it)->isCascadeOpacityEnabled() ? displayed : 255;
  }
  return pass;
}

}  // namespace

AffineTransform Renderer::designToCanvas(int width, int height) {
  Size design = designSize();
  float sx = design.width > 0 ? static_cast<float>(width) / design.width : 1;
  float sy = design.height > 0 ? static_cast<float>(height) / design.height : 1;
  // Row = height - sy * y: with a design 600 high on a canvas of 1200, sy is 2 and y = 100 lands
  // on row 1000.
  return {sx, 0, 0, -sy, 0, static_cast<float>(height)};
}

void Renderer::render(Node* root, Canvas& canvas) {
  if (!root) return;
  AffineTransform design = designToCanvas(canvas.width(), canvas.height());
  // Only the transform of root's parent goes in, because collect multiplies in root's own.
  AffineTransform parent = root->parent() ? design * root->parent()->nodeToWorldTransform() : design;
  render(root, canvas, parent, design, inheritedOpacity(root));
}

void Renderer::render(Node* root, Canvas& canvas, const AffineTransform& parentToCanvas,
                      const AffineTransform& designToCanvas, uint8_t parentOpacity) {
  if (!root) return;
  entries_.clear();
  clips_.clear();
  activeClips_.clear();
  designToCanvas_ = designToCanvas;
  collect(root, parentToCanvas, parentOpacity, -1);
  // Nearly every frame has no global z at all: the entries then stand in order, and a stable sort would only
  // copy them through a buffer and back.
  auto byGlobalZ = [](const Entry& a, const Entry& b) { return a.node->globalZOrder() < b.node->globalZOrder(); };
  if (!std::is_sorted(entries_.begin(), entries_.end(), byGlobalZ))
    std::stable_sort(entries_.begin(), entries_.end(), byGlobalZ);

  // The caller may have masks of its own on the canvas; only those pushed beyond this depth are
  // popped at the end.
  size_t baseDepth = canvas.maskDepth();
  // Nodes may be released by nothing during drawing, but a draw could in principle touch the tree: hold them.
  for (const Entry& e : entries_) e.node->retain();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (!shows(canvas, e.clip)) continue;
    enterClips(canvas, e.clip);
    DrawState state;
    state.transform = e.transform;
    state.designToCanvas = designToCanvas_;
    state.opacity = e.opacity;
    state.maskDepth = canvas.maskDepth();
    if (i + 1 < entries_.size()) entries_[i + 1].node->foresee(canvas);
    e.node->draw(canvas, state);
  }
  while (canvas.maskDepth() > baseDepth) canvas.popMask();
  for (const Entry& e : entries_) e.node->release();
  entries_.clear();
  clips_.clear();
  activeClips_.clear();
}

void Renderer::renderFrame(Node* scene) {
  Size frameSize = View::instance().frameSize();
  int w = std::max(1, static_cast<int>(frameSize.width)), h = std::max(1, static_cast<int>(frameSize.height));
  if (frame_.width() != w || frame_.height() != h) frame_.resize(w, h);
  frame_.clear({0, 0, 0, 255});
  render(scene, frame_);
}

// An invisible node drops out with its whole subtree. A clipping node's own entry keeps the clip
// it was given, and only its children get the one it opens.
void Renderer::collect(Node* node, const AffineTransform& parentToCanvas, uint8_t parentOpacity, int clip) {
  if (!node->isVisible()) return;
  AffineTransform transform = parentToCanvas * node->nodeToParentTransform();
  uint8_t displayed = cascade(node->opacity(), parentOpacity);
  uint8_t pass = node->isCascadeOpacityEnabled() ? displayed : 255;

  int childClip = clip;
  if (node->isClippingNode()) {
    clips_.push_back({static_cast<const ClippingNode*>(node), transform, clip, false, false, {}});
    childClip = static_cast<int>(clips_.size()) - 1;
  }

  // Kept by the node from frame to frame: sorting a copy of each list allocated and sorted on every frame.
  const std::vector<Node*>& children = node->childrenInDrawOrder();
  size_t i = 0;
  // Relies on the list being in local z order: with z of -2, -1, 0 and 3, two children go before
  // the node's entry and the second loop takes the other two.
  for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
    collect(children[i], transform, pass, childClip);
  entries_.push_back({node, transform, displayed, clip});
  for (; i < children.size(); ++i) collect(children[i], transform, pass, childClip);
}

// Walks outwards from the innermost clip, building each one's coverage first because hidesAll is
// not known before that.
bool Renderer::shows(Canvas& canvas, int clip) {
  for (int c = clip; c >= 0; c = clips_[c].parent) {
    coverage(clips_[c], canvas);
    if (clips_[c].hidesAll) return false;
  }
  return true;
}

// Pops and pushes only where the wanted chain differs from the active one: from 0, 1, 2 to 0, 3 it
// keeps 0, pops two masks and pushes one.
void Renderer::enterClips(Canvas& canvas, int clip) {
  std::vector<int> chain;
  for (int c = clip; c >= 0; c = clips_[c].parent) chain.push_back(c);
  std::reverse(chain.begin(), chain.end());
  size_t common = 0;
  while (common < chain.size() && common < activeClips_.size() && chain[common] == activeClips_[common]) ++common;
  while (activeClips_.size() > common) {
    canvas.popMask();
    activeClips_.pop_back();
  }
  for (size_t k = common; k < chain.size(); ++k) {
    canvas.pushMask(coverage(clips_[chain[k]], canvas));
    activeClips_.push_back(chain[k]);
  }
}

const std::vector<uint8_t>& Renderer::coverage(Clip& clip, const Canvas& canvas) {
  if (clip.built) return clip.coverage;
  clip.built = true;
  if (stencil_.width() != canvas.width() || stencil_.height() != canvas.height())
    stencil_.resize(canvas.width(), canvas.height());
  stencil_.setCoverageMode(true, clip.node->alphaThreshold());
  if (Node* node = clip.node->stencil()) {
    // A second Renderer is needed because render empties the lists that the outer pass is still
    // walking.
    Renderer nested;
    nested.render(node, stencil_, clip.transform, designToCanvas_, 255);
  }
  const bool inverted = clip.node->isInverted();
  const uint8_t inside = inverted ? 0 : 255, outside = inverted ? 255 : 0;
  const Canvas::Bounds drawn = stencil_.touched();
  // Parked scenery sits off the canvas: its stencils draw nothing, and so does everything they clip.
  if (drawn.empty() && !inverted) {
    clip.hidesAll = true;
    return clip.coverage;
  }
  const int w = canvas.width(), h = canvas.height();
  // The whole mask starts as `outside`, so only the rectangle the stencil touched has to be looked
  // at pixel by pixel.
  clip.coverage.assign(static_cast<size_t>(w) * h, outside);
  const uint32_t* px = stencil_.data();
  for (int y = drawn.y0; y < drawn.y1; ++y) {
    size_t row = static_cast<size_t>(y) * w;
    for (int x = drawn.x0; x < drawn.x1; ++x) clip.coverage[row + x] = px[row + x] ? inside : outside;
  }
  // The next clip draws on the same stencil canvas. The early return above can skip this because
  // nothing was drawn.
  stencil_.clearTouched();
  return clip.coverage;
}

}  // namespace eng
