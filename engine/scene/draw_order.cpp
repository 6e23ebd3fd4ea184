/*
 * Flattens a node tree into the list of nodes in the order they are drawn. A recursive walk puts
 * each node after its children of negative local z and before the others, then a sort by global z
 * runs if the walk met a nonzero one. The shown variants leave out a hidden node with its whole
 * subtree.
 */
#include "engine/scene/draw_order.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {
namespace {

// The node keeps its children's order between calls, so a walk sorts only where a child came, went or moved.
void visit(Node* node, bool shownOnly, std::vector<Node*>& out, bool& anyGlobalZ) {
  if (node->globalZOrder() != 0) anyGlobalZ = true;
  const std::vector<Node*>& children = node->childrenInDrawOrder();
  // Both loops share i, which relies on the children being sorted by local z: -1, 0, 2 gives the
  // first child, the node, then the other two.
  size_t i = 0;
  for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
    if (!shownOnly || children[i]->isVisible()) visit(children[i], shownOnly, out, anyGlobalZ);
  out.push_back(node);
  for (; i < children.size(); ++i)
    if (!shownOnly || children[i]->isVisible()) visit(children[i], shownOnly, out, anyGlobalZ);
}

void order(Node* root, bool shownOnly, std::vector<Node*>& out) {
  out.clear();
  if (!root || (shownOnly && !root->isVisible())) return;
  bool anyGlobalZ = false;
  visit(root, shownOnly, out, anyGlobalZ);
  auto byGlobalZ = [](const Node* a, const Node* b) { return a->globalZOrder() < b->globalZOrder(); };
  // The sort must be stable, so that nodes of equal global z keep their tree order.
  if (anyGlobalZ && !std::is_sorted(out.begin(), out.end(), byGlobalZ))
    std::stable_sort(out.begin(), out.end(), byGlobalZ);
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
