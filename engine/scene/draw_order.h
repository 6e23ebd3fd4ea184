// Draw order of a subtree, shared by the renderer and touch dispatch: back to front, children by local z (negative
// z behind the parent, equal z by arrival), then stable-sorted by global z across the whole subtree.
// Relies on Node's child order only.
#pragma once

#include <vector>

namespace eng {

class Node;

// Every node of the subtree (root included), back-most first.
std::vector<Node*> drawOrder(Node* root);
// Same, skipping invisible nodes and everything under them (what the renderer draws).
std::vector<Node*> shownDrawOrder(Node* root);
// The same into a caller's vector (cleared first), to reuse its storage frame after frame.
void drawOrder(Node* root, std::vector<Node*>& out);
void shownDrawOrder(Node* root, std::vector<Node*>& out);

}  // namespace eng
