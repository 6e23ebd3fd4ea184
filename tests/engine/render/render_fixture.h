// Shared by the render and scene tests: a 100 x 100 design size, a fresh asset folder in which the tests write
// the pictures they need, and reading canvas pixels by design coordinates.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/ref.h"
#include "engine/director/view.h"
#include "engine/render/canvas.h"
#include "engine/resources/assets.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"

namespace eng::testing {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDesign_ = View::instance().designResolutionSize();
    savedRoot_ = Assets::root();
    View::instance().setDesignResolutionSize({100, 100});
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("chores_render_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(dir_);
    Assets::setRoot(dir_);
    TextureCache::instance().removeAllTextures();
  }

  void TearDown() override {
    AutoreleasePool::instance().drain();  // what the end of a frame does
    TextureCache::instance().removeAllTextures();
    Assets::setRoot(savedRoot_);
    View::instance().setDesignResolutionSize(savedDesign_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Writes a picture into the asset folder; rows top first, as a picture is seen.
  void picture(const std::string& name, int w, int h, const std::function<Color4B(int x, int y)>& colourAt) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Color4B c = colourAt(x, y);
        uint8_t* p = image.pixel(x, y);
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    ASSERT_TRUE(savePng((dir_ / name).string(), image));
  }
  void picture(const std::string& name, int w, int h, Color4B colour) {
    picture(name, w, h, [colour](int, int) { return colour; });
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;

 private:
  Size savedDesign_;
  std::filesystem::path savedRoot_;
};

// The pixel whose lower-left corner is (x, y) in design space, on a canvas the size of the design.
inline Color4B at(const Canvas& canvas, int x, int y) { return canvas.pixel(x, canvas.height() - 1 - y); }

}  // namespace eng::testing

namespace eng {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace eng
