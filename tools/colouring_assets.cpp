// Draws the colouring page's pictures from the small description in assets/colouring_page.txt, at build time:
//   colouring_assets DESCRIPTION OUTPUT_DIR
// writes "Color_Page_1_tg_colorPage.png" (opaque line art), "Number_Img_1_%d_tg_colorPage.png" for the ten
// colours (the region numbers on a transparent picture), "Color_Dot_1_tg_colorPage.png" (one pixel of its palette
// colour inside every region, black elsewhere) and the buttons "CP_Btn_Up.png" and "CP_Btn_Back.png".
// Relies on libpng only, so that it can run before the core library is built.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The page's palette (colour k at index k - 1); a seed pixel must be exactly its region's colour.
constexpr uint8_t kPalette[10][3] = {{240, 57, 57},  {18, 150, 5},   {23, 10, 152}, {62, 57, 240},
                                     {57, 240, 62},  {57, 225, 240}, {225, 207, 8}, {57, 240, 75},
                                     {240, 57, 221}, {214, 121, 11}};
constexpr uint8_t kNumberInk[4] = {70, 70, 70, 255};

// 5 x 7 digits, one row a byte, the top row first, bit 4 the left column.
constexpr uint8_t kDigits[10][7] = {
    {14, 17, 19, 21, 25, 17, 14}, {4, 12, 4, 4, 4, 4, 14},   {14, 17, 1, 2, 4, 8, 31},
    {31, 2, 4, 2, 1, 17, 14},     {2, 6, 10, 18, 31, 2, 2},  {31, 16, 30, 1, 1, 17, 14},
    {6, 8, 16, 30, 17, 17, 14},   {31, 1, 2, 4, 8, 8, 8},    {14, 17, 17, 14, 17, 17, 14},
    {14, 17, 17, 15, 1, 2, 12}};
// A digit is 30 x 42 pixels at this scale. The margin in seedOf allows for that size, so raise the
// two together.
constexpr int kDigitScale = 6;

// Pixels are RGBA bytes, top row first and without padding between rows, which lets savePng hand
// each row to libpng straight from the vector.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) : width(w), height(h), rgba(size_t(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = r;
      rgba[i + 1] = g;
      rgba[i + 2] = b;
      rgba[i + 3] = a;
    }
  }
  // Does no bounds check, so x and y must lie inside the picture; set() checks them before it
  // calls this.
  uint8_t* at(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }
  // Replaces the pixel, alpha included, instead of blending. Points outside the picture are
  // dropped, so a number that overhangs the edge is clipped. `c` must point to four bytes.
  void set(int x, int y, const uint8_t* c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::copy(c, c + 4, at(x, y));
  }
};

struct Circle {
  float cx, cy, r;  // in the picture, y from the top
  int colour;
};
// The ranges are half-open, so neighbouring cells share no pixel. Circles are drawn only within
// the cell that holds them.
struct Cell {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1), y from the top
  int colour;
  std::vector<Circle> circles;
};

bool savePng(const std::string& path, const Picture& p) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which must therefore come before the
  // writing calls. When either struct could not be made, `!info` is true and setjmp is not reached
  // with a null `png`.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, p.width, p.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < p.height; ++y) png_write_row(png, &p.rgba[size_t(y) * p.width * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed save.
  return std::fclose(file) == 0;
}

// Returns false so that a caller can report and give up in one statement.
bool fail(const std::string& why) {
  std::fprintf(stderr, "colouring_assets: %s\n", why.c_str());
  return false;
}

// The values here hold when the description leaves a verb out. `clear` is the height of the strip
// at the bottom that seedOf avoids for cells.
struct Page {
  int width = 0, height = 0, line = 8, button = 68, clear = 0;
  std::vector<std::vector<Cell>> rows;
};

// Order matters in the description: `size` must come before the first `row`, whose cells are
// checked against the width at once, and a `circle` must follow the row it names. Rows stack
// downwards, `y` being the top of the next one.
bool readPage(const std::string& path, Page& page) {
  std::ifstream in(path);
  if (!in) return fail("cannot read " + path);
  int y = 0;
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::string verb;
    if (!(words >> verb)) continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (verb == "size") {
      if (!(words >> page.width >> page.height) || page.width <= 0 || page.height <= 0) return fail(where + "size W H");
    } else if (verb == "line") {
      if (!(words >> page.line) || page.line < 1) return fail(where + "line N");
    } else if (verb == "button") {
      if (!(words >> page.button) || page.button < 8) return fail(where + "button N");
    } else if (verb == "clear") {
      if (!(words >> page.clear) || page.clear < 0) return fail(where + "clear N");
    } else if (verb == "row") {
      int h = 0;
      if (!(words >> h) || h <= 0) return fail(where + "row H WIDTH:COLOUR...");
      std::vector<Cell> cells;
      int x = 0;
      // With a width of 300, "row 100 100:3 200:5" gives cells over x [0, 100) and [100, 300),
      // both 100 high.
      for (std::string cell; words >> cell;) {
        int w = 0, colour = 0;
        if (std::sscanf(cell.c_str(), "%d:%d", &w, &colour) != 2 || w <= 0 || colour < 1 || colour > 10)
          return fail(where + "bad cell '" + cell + "'");
        cells.push_back({x, y, x + w, y + h, colour, {}});
        x += w;
      }
      if (x != page.width) return fail(where + "the cells do not add up to the width");
      page.rows.push_back(cells);
      y += h;
    } else if (verb == "circle") {
      int row = 0, cell = 0, colour = 0;
      float cx = 0, cy = 0, r = 0;
      if (!(words >> row >> cell >> cx >> cy >> r >> colour) || row < 1 || row > int(page.rows.size()) || cell < 1 ||
          cell > int(page.rows[row - 1].size()) || colour < 1 || colour > 10 || r <= 0)
        return fail(where + "circle ROW CELL CX CY R COLOUR");
      // ROW and CELL count from 1. The centre is given relative to the cell's top left corner and
      // stored in picture coordinates: 50 60 in a cell starting at (100, 200) becomes (150, 260).
      Cell& c = page.rows[row - 1][cell - 1];
      c.circles.push_back({c.x0 + cx, c.y0 + cy, r, colour});
    } else {
      return fail(where + "unknown '" + verb + "'");
    }
  }
  if (y != page.height) return fail(path + ": the rows do not add up to the height");
  return true;
}

// 1 inside a region's colour, 0 on a line, and between the two on an anti-aliased circle outline.
float whiteness(const Page& page, const Cell& cell, float px, float py) {
  // Each cell draws half of the line along its edges, so two neighbours make up the full width,
  // while the picture's border gets only half.
  const float half = page.line / 2.0f;
  const float edge = std::min({px - cell.x0, cell.x1 - px, py - cell.y0, cell.y1 - py});
  if (edge < half) return 0;
  float w = 1;
  for (const Circle& c : cell.circles) {
    const float d = std::fabs(std::hypot(px - c.cx, py - c.cy) - c.r);
    // The outline fades over one pixel. For a line of 8, a distance of 3.5 from the circle gives
    // 0, 4 gives 0.5 and 4.5 gives 1. The minimum keeps the darkest outline where several meet.
    w = std::min(w, std::clamp(d - half + 0.5f, 0.0f, 1.0f));
  }
  return w;
}

// Where a region's number and seed go: a disc's centre; for a cell the point farthest from its discs, kept
// clear of its edges and of the strip the buttons cover.
void seedOf(const Page& page, const Cell& cell, int& sx, int& sy) {
  const int bottom = std::min(cell.y1, page.height - page.clear);
  // The middle of the usable area is the answer for a cell without circles, and the fallback when
  // the search below finds no better point.
  sx = (cell.x0 + cell.x1) / 2;
  sy = (cell.y0 + bottom) / 2;
  if (cell.circles.empty()) return;
  float best = -1;
  // Half of "10", the widest number, is 33 pixels, so it stays within this margin.
  const int margin = 36;
  for (int y = cell.y0 + margin; y < bottom - margin; y += 4)
    for (int x = cell.x0 + margin; x < cell.x1 - margin; x += 4) {
      float clear = 1e9f;
      // Distance to the nearest disc's rim, negative inside a disc. On a tie the first point
      // found, the topmost, stays.
      for (const Circle& c : cell.circles) clear = std::min(clear, std::hypot(x - c.cx, y - c.cy) - c.r);
      if (clear > best) {
        best = clear;
        sx = x;
        sy = y;
      }
    }
}

void drawNumber(Picture& p, int number, int cx, int cy) {
  const std::string text = std::to_string(number);
  const int advance = 6 * kDigitScale;
  // The last digit has no gap after it: "10" is 2 * 36 - 6 = 66 wide and starts 33 left of `cx`.
  const int left = cx - (int(text.size()) * advance - kDigitScale) / 2;
  const int top = cy - 7 * kDigitScale / 2;
  for (size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        // Column 0 tests bit 4. The top row of "1" is 4, so only its middle column is inked.
        // `number` must not be negative, as a minus sign has no entry in the table.
        if (!(kDigits[text[i] - '0'][row] & (16 >> col))) continue;
        for (int dy = 0; dy < kDigitScale; ++dy)
          for (int dx = 0; dx < kDigitScale; ++dx)
            p.set(left + int(i) * advance + col * kDigitScale + dx, top + row * kDigitScale + dy, kNumberInk);
      }
}

// A disc of `fill` with an outline of `ring` (or none), anti-aliased, on a transparent square.
Picture button(int size, const uint8_t* fill, const uint8_t* ring, float ringWidth) {
  Picture p(size, size, 0, 0, 0, 0);
  // The radius stops one pixel short of the square's edge to leave room for the soft rim.
  const float c = size / 2.0f, r = size / 2.0f - 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
      const float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      const bool onRing = ring && d > r - ringWidth;
      const uint8_t* ink = onRing ? ring : fill;
      // A null `fill` leaves the inside transparent.
      if (!ink) continue;
      // Coverage goes into alpha alone and the colour stays unscaled, as PNG expects.
      uint8_t px[4] = {ink[0], ink[1], ink[2], uint8_t(ink[3] * cover)};
      p.set(x, y, px);
    }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: colouring_assets DESCRIPTION OUTPUT_DIR\n");
    return 2;
  }
  Page page;
  if (!readPage(argv[1], page)) return 1;
  const std::string out = std::string(argv[2]) + "/";

  Picture art(page.width, page.height, 255, 255, 255, 255);
  // Opaque black marks the pixels that are no seed.
  Picture dots(page.width, page.height, 0, 0, 0, 255);
  std::vector<Picture> numbers(10, Picture(page.width, page.height, 0, 0, 0, 0));
  int regions[10] = {};
  for (const auto& row : page.rows)
    for (const Cell& cell : row) {
      for (int y = cell.y0; y < cell.y1; ++y)
        for (int x = cell.x0; x < cell.x1; ++x) {
          const auto v = uint8_t(std::lround(255 * whiteness(page, cell, x + 0.5f, y + 0.5f)));
          const uint8_t grey[4] = {v, v, v, 255};
          art.set(x, y, grey);
        }
      // Runs once for the cell itself and once for each of its circles, putting the seed and the
      // number at the same point.
      auto seed = [&](int colour, int x, int y) {
        const uint8_t* c = kPalette[colour - 1];
        const uint8_t px[4] = {c[0], c[1], c[2], 255};
        dots.set(x, y, px);
        drawNumber(numbers[colour - 1], colour, x, y);
        ++regions[colour - 1];
      };
      int sx = 0, sy = 0;
      seedOf(page, cell, sx, sy);
      seed(cell.colour, sx, sy);
      for (const Circle& c : cell.circles) seed(c.colour, int(c.cx), int(c.cy));
    }

  bool ok = savePng(out + "Color_Page_1_tg_colorPage.png", art) && savePng(out + "Color_Dot_1_tg_colorPage.png", dots);
  for (int k = 1; k <= 10 && ok; ++k)
    ok = savePng(out + "Number_Img_1_" + std::to_string(k) + "_tg_colorPage.png", numbers[k - 1]);
  const uint8_t white[4] = {255, 255, 255, 255}, rim[4] = {40, 40, 40, 255};
  // For the default size of 68 the rim spans radii 28 to 33 and the white disc reaches 31, so its
  // edge hides under the rim when both share a centre.
  ok = ok && savePng(out + "CP_Btn_Up.png", button(page.button, nullptr, rim, 5)) &&
       savePng(out + "CP_Btn_Back.png", button(page.button - 4, white, nullptr, 0));
  // The comma discards fail()'s false and makes 1 the exit code.
  if (!ok) return fail("cannot write the pictures under " + out), 1;
  std::printf("colouring_assets: %d regions:", regions[0] + regions[1] + regions[2] + regions[3] + regions[4] +
                                                   regions[5] + regions[6] + regions[7] + regions[8] + regions[9]);
  for (int n : regions) std::printf(" %d", n);
  std::printf("\n");
  return 0;
}
