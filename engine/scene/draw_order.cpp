#include "engine/scene/draw_order.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/node.h"

namespace eng {
namespace {

// Children are sorted by keys copied out of them, so that comparisons do not chase node pointers.
struct Key {
  int z;
  uint64_t arrival;
  Node* node;
};

// A lambda, not a function: std::sort inlines it.
constexpr auto drawsBefore = [](const Key& a, const Key& b) {
  return a.z != b.z ? a.z < b.z : a.arrival < b.arrival;
};

void visit(Node* node, bool shownOnly, std::vector<Node*>& out, std::vector<Key>& scratch, bool& anyGlobalZ) {
  if (node->globalZOrder() != 0) anyGlobalZ = true;
  const std::vector<Node*>& children = node->children();
  if (children.empty()) {
    out.push_back(node);
    return;
  }
  size_t base = scratch.size();
  for (Node* child : children)
    if (!shownOnly || child->isVisible()) scratch.push_back({child->localZOrder(), child->orderOfArrival(), child});
  auto first = scratch.begin() + static_cast<std::ptrdiff_t>(base);
  if (!std::is_sorted(first, scratch.end(), drawsBefore)) std::sort(first, scratch.end(), drawsBefore);
  // Indexes, not iterators: the recursion grows scratch.
  size_t end = scratch.size();
  size_t i = base;
  for (; i < end && scratch[i].z < 0; ++i) visit(scratch[i].node, shownOnly, out, scratch, anyGlobalZ);
  out.push_back(node);
  for (; i < end; ++i) visit(scratch[i].node, shownOnly, out, scratch, anyGlobalZ);
  scratch.resize(base);
}

void order(Node* root, bool shownOnly, std::vector<Node*>& out) {
  out.clear();
  if (!root || (shownOnly && !root->isVisible())) return;
  thread_local std::vector<Key> scratch;  // visit calls no outside code, so one buffer a thread is enough
  scratch.clear();
  bool anyGlobalZ = false;
  visit(root, shownOnly, out, scratch, anyGlobalZ);
  if (anyGlobalZ) {
    std::stable_sort(out.begin(), out.end(),
                     [](const Node* a, const Node* b) { return a->globalZOrder() < b->globalZOrder(); });
  }
}

}  // namespace

void drawOrder(Node* root, std::vector<Node*>& out) { order(root, false, out); }

void shownDrawOrder(Node* root, std::vector<Node*>& out) { order(root, true, out); }

std::vector<Node*> drawOrder(Node* root) {
  std::vector<Node*> out;
  order(root, false, out);
  return out;
}

std::vector<Node*> shownDrawOrder(Node* root) {
  std::vector<Node*> out;
  order(root, true, out);
  return out;
}

}  // namespace eng
