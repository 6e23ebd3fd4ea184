// Fill layers prepared from small pictures written as text, one character a pixel and the top row first:
// '#' black, '.' white, 'a' grey 79, 'b' grey 80, 't' transparent white. Points are given as (column, text row).
// Relies on the fill layer, the engine's textures and the shared colouring state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "colouring/sprite_flood_fill.h"
#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

using Rows = std::vector<std::string>;

inline eng::Image imageOf(const Rows& rows) {
  eng::Image image;
  image.height = static_cast<int>(rows.size());
  image.width = image.height ? static_cast<int>(rows[0].size()) : 0;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint8_t* p = image.pixel(x, y);
      const char c = rows[y][x];
      const uint8_t v = c == '#' ? 0 : c == 'a' ? 79 : c == 'b' ? 80 : 255;
      p[0] = p[1] = p[2] = v;
      p[3] = c == 't' ? 0 : 255;
    }
  return image;
}

class FillTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSharedGlobals();
    parent_ = eng::Node::create();
  }
  void TearDown() override { ResetSharedGlobals(); }

  // A fill layer prepared from the picture, at the origin of a plain parent.
  SpriteFloodFill* prepare(const eng::Image& image) {
    fill_ = SpriteFloodFill::create();
    eng::Texture* texture = eng::Texture::createWithImage(image, "fixture");
    fill_->createTexture(texture ? eng::Sprite::createWithTexture(texture) : eng::Sprite::create());
    parent_->addChild(fill_.get());
    height_ = image.height;
    return fill_.get();
  }
  SpriteFloodFill* prepare(const Rows& rows) { return prepare(imageOf(rows)); }

  // The middle of a pixel, in the parent's space.
  eng::Vec2 at(int column, int row) const {
    return {static_cast<float>(column) + 0.5f, static_cast<float>(height_ - 1 - row) + 0.5f};
  }
  eng::Color4B cellAt(int column, int row) const { return fill_->cell(column, height_ - 1 - row); }

  // 'x' where the cell has the colour's r, g and b, '-' elsewhere.
  Rows maskOf(eng::Color4B colour, int width) const {
    Rows out(height_, std::string(width, '-'));
    for (int row = 0; row < height_; ++row)
      for (int column = 0; column < width; ++column)
        if (SpriteFloodFill::checkPixel(cellAt(column, row), colour)) out[row][column] = 'x';
    return out;
  }

  // Highlights the region under the point and taps it with the selected colour, as the page does.
  void highlightAndPaint(eng::Vec2 p, eng::Color4B colour) {
    fill_->fillFromPointGrayColor(p, kGrey);
    fill_->fillFromPoint(p, colour);
  }

  static constexpr eng::Color4B kGrey{166, 166, 166, 255};
  static constexpr eng::Color4B kWhite{255, 255, 255, 255};
  static constexpr eng::Color4B kPaint{240, 57, 57, 255};

  eng::RefPtr<eng::Node> parent_;
  eng::RefPtr<SpriteFloodFill> fill_;
  int height_ = 0;
};
