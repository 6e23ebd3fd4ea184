#include "engine/scene/draw_order.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {
namespace {

bool drawsBefore(const Node* a, const Node* b) {
  if (a->localZOrder() != b->localZOrder()) return a->localZOrder() < b->localZOrder();
  return a->orderOfArrival() < b->orderOfArrival();
}

void visit(Node* node, bool shownOnly, std::vector<Node*>& out, std::vector<Node*>& scratch, bool& anyGlobalZ) {
  if (shownOnly && !node->isVisible()) return;
  if (node->globalZOrder() != 0) anyGlobalZ = true;
  const std::vector<Node*>& children = node->children();
  if (children.empty()) {
    out.push_back(node);
    return;
  }
  // Children are usually already in order; sort a copy only when they are not.
  size_t base = scratch.size();
  scratch.insert(scratch.end(), children.begin(), children.end());
  auto first = scratch.begin() + static_cast<std::ptrdiff_t>(base);
  if (!std::is_sorted(first, scratch.end(), drawsBefore)) std::sort(first, scratch.end(), drawsBefore);
  size_t count = children.size();
  size_t i = 0;
  for (; i < count && scratch[base + i]->localZOrder() < 0; ++i)
    visit(scratch[base + i], shownOnly, out, scratch, anyGlobalZ);
  out.push_back(node);
  for (; i < count; ++i) visit(scratch[base + i], shownOnly, out, scratch, anyGlobalZ);
  scratch.resize(base);
}

std::vector<Node*> order(Node* root, bool shownOnly) {
  std::vector<Node*> out;
  if (!root) return out;
  std::vector<Node*> scratch;
  bool anyGlobalZ = false;
  visit(root, shownOnly, out, scratch, anyGlobalZ);
  if (anyGlobalZ) {
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->globalZOrder() < b->globalZOrder(); });
  }
  return out;
}

}  // namespace

std::vector<Node*> drawOrder(Node* root) { return order(root, false); }

std::vector<Node*> shownDrawOrder(Node* root) { return order(root, true); }

}  // namespace eng
