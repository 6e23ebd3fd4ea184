// A picture that is mostly clear, kept as its non-clear pieces only: the page's number overlays are full-page
// pictures with a few numbers on them, and whole they would hold megabytes of clear pixels each. The pieces are
// disjoint rectangles that reach at least kMargin clear texels past every non-clear one, so that a piece drawn
// scaled up samples what the whole picture would have there.
// Relies on the engine's sprite, texture and picture loading.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/image.h"
#include "engine/scene/sprite.h"

namespace colouring {

// A rectangle of texels, origin at the picture's top-left corner.
struct Piece {
  int x = 0, y = 0, width = 0, height = 0;
};

// Texels are grouped in cells of kCell a side; a cell with any texel whose alpha is not 0 is kept, with the cells
// around it.
inline constexpr int kCell = 8;
inline constexpr int kMargin = kCell;

// The pieces of a picture, disjoint, covering every texel whose alpha is not 0; none for a clear picture.
std::vector<Piece> piecesOf(const eng::Image& picture);

// A sprite of the picture's size that draws nothing itself, with one child sprite a piece, each where the piece
// lies in the picture. A picture that cannot be read is the plain sprite of it (its placeholder).
// `scratch` holds the whole picture while it is cut, its buffer reused picture after picture.
eng::Sprite* trimmedSprite(const std::string& pictureName, eng::Image& scratch);
eng::Sprite* trimmedSprite(const std::string& pictureName);

}  // namespace colouring
