/*
 * Cuts a decoded picture into a few rectangles around its non-clear texels and rebuilds it as an
 * empty parent sprite with one textured child per rectangle. The search runs on a coarse grid:
 * cells with ink are marked, the marks widened by one cell, touching marks flooded into groups,
 * and the groups' boxes merged while any overlap. Only then are the boxes scaled to texels, copied
 * out row by row and placed with y flipped.
 */
#include "colouring/trimmed_picture.h"

#include <algorithm>
#include <cstring>

#include "engine/resources/texture.h"

using namespace eng;

namespace colouring {

namespace {

// The comparisons are strict, so boxes that only share an edge stay apart: x 0 with width 2 and x
// 2 give 2 < 2, false.
bool overlap(const Piece& a, const Piece& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Piece joined(const Piece& a, const Piece& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<Piece> piecesOf(const Image& picture) {
  std::vector<Piece> pieces;
  if (picture.empty() || picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4)
    return pieces;
  // Rounds up so that a partly filled last cell still counts: a width of 20 gives (20 + 7) / 8 = 3
  // columns.
  const int cols = (picture.width + kCell - 1) / kCell, rows = (picture.height + kCell - 1) / kCell;
  // Cells with ink, then those cells and their neighbours.
  std::vector<uint8_t> ink(static_cast<size_t>(cols) * rows, 0), kept(ink.size(), 0);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* px = picture.pixel(0, y);
    for (int x = 0; x < picture.width; ++x)
      if (px[x * 4 + 3] != 0) ink[static_cast<size_t>(y / kCell) * cols + x / kCell] = 1;
  }
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx) {
      if (!ink[static_cast<size_t>(cy) * cols + cx]) continue;
      for (int ny = std::max(0, cy - 1); ny <= std::min(rows - 1, cy + 1); ++ny)
        for (int nx = std::max(0, cx - 1); nx <= std::min(cols - 1, cx + 1); ++nx)
          kept[static_cast<size_t>(ny) * cols + nx] = 1;
    }
  // Each group of touching kept cells gives its bounding rectangle, in cells.
  std::vector<int> pending;
  for (int start = 0; start < cols * rows; ++start) {
    if (kept[start] != 1) continue;
    int x0 = cols, y0 = rows, x1 = -1, y1 = -1;
    // Marked 2 when queued, not when taken out, so a cell enters pending once however many
    // neighbours reach it.
    kept[start] = 2;
    pending.assign(1, start);
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      const int cx = at % cols, cy = at / cols;
      x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
      for (int ny = std::max(0, cy - 1); ny <= std::min(rows - 1, cy + 1); ++ny)
        for (int nx = std::max(0, cx - 1); nx <= std::min(cols - 1, cx + 1); ++nx) {
          const int n = ny * cols + nx;
          if (kept[n] == 1) {
            kept[n] = 2;
            pending.push_back(n);
          }
        }
    }
    pieces.push_back({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
  }
  // Rectangles that overlap become one, until none do.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size(); ++j)
        if (overlap(pieces[i], pieces[j])) {
          // The larger box may now touch pieces already compared, so the search starts over. Each
          // merge removes one piece, so it ends.
          pieces[i] = joined(pieces[i], pieces[j]);
          pieces.erase(pieces.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
  }
  // Cells to texels, the last row and column cut to the picture.
  for (Piece& p : pieces) {
    p = {p.x * kCell, p.y * kCell, p.width * kCell, p.height * kCell};
    // A box's last cell can stick out of the picture: at width 20, a cell starting at 16 is cut
    // from 8 to 4.
    p.width = std::min(p.width, picture.width - p.x);
    p.height = std::min(p.height, picture.height - p.y);
  }
  return pieces;
}

Sprite* trimmedSprite(const std::string& pictureName) {
  Image picture;
  return trimmedSprite(pictureName, picture);
}

Sprite* trimmedSprite(const std::string& pictureName, Image& picture) {
  if (!loadPng(pictureName, picture)) return Sprite::create(pictureName);
  Sprite* whole = Sprite::create();
  whole->setContentSize(Size(static_cast<float>(picture.width), static_cast<float>(picture.height)));
  for (const Piece& p : piecesOf(picture)) {
    Image cut;
    cut.width = p.width;
    cut.height = p.height;
    cut.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
      std::memcpy(cut.pixel(0, y), picture.pixel(p.x, p.y + y), static_cast<size_t>(p.width) * 4);
    Texture* texture = Texture::createWithImage(cut, pictureName);
    if (!texture) continue;
    Sprite* piece = Sprite::createWithTexture(texture);
    // With the anchor at the bottom-left corner, the position is that corner: in a picture 100
    // high, a piece at y 16 and 24 high goes to 100 - 16 - 24 = 60.
    piece->setAnchorPoint({0, 0});
    // The picture's rows count from the top, the sprite's space from the bottom.
    piece->setPosition(static_cast<float>(p.x), static_cast<float>(picture.height - p.y - p.height));
    whole->addChild(piece);
  }
  return whole;
}

}  // namespace colouring
