/*
 * Checks pixel conversion, textures, placeholders, the texture cache and the sprite frame cache by
 * feeding in small hand-made arrays and files and comparing the resulting bytes and sizes.
 * Whatever the source format, a texture's pixels are read back as RGBA, four bytes each. The
 * caches and the autorelease pool are process-wide, so the fixture empties them between tests. A
 * newly created texture is also held by the pool, so tests that create one directly and then count
 * references drain the pool first. Counted log lines show that bad input was refused and reported
 * the expected number of times.
 */
#include "engine/resources/texture.h"

#include <cmath>

#include "tests/engine/resources/fixture.h"

namespace eng {
namespace {

class TextureTest : public testing::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // A texture cached under the same name by an earlier test would otherwise be returned in place
    // of this test's own.
    TextureCache::instance().removeAllTextures();
  }
  // The frame cache, the texture cache and the pool can each hold a reference to the same texture,
  // so all three are emptied before the base fixture is torn down.
  void TearDown() override {
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
    ResourceTest::TearDown();
  }
};

using Px = std::vector<uint8_t>;

TEST(PixelFormatTest, ReadAndWriteFormulas) {
  struct Case {
    PixelFormat format;
    Px rgba;      // written
    Px bytes;     // as stored
    Px readBack;  // the stored bytes read again
  };
  // The 16-bit formats store the low byte first and drop low bits. In RGB565, 0x87, 0x83, 0x27
  // become 16, 32 and 4, packed as 0x8404 and stored as 04 84. Reading repeats the high bits in
  // the empty low ones: 16 gives 0x84, 32 gives 0x82, 4 gives 0x21. RGB5A1 keeps only the top bit
  // of alpha, so 127 reads back as 0 and 128 as 255. A format without alpha reads as opaque, and
  // A8 reads as white.
  const Case cases[] = {
      {PixelFormat::RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {PixelFormat::RGB565, {255, 0, 0, 9}, {0x00, 0xF8}, {255, 0, 0, 255}},
      {PixelFormat::RGB565, {0, 255, 0, 9}, {0xE0, 0x07}, {0, 255, 0, 255}},
      {PixelFormat::RGB565, {0, 0, 255, 9}, {0x1F, 0x00}, {0, 0, 255, 255}},
      {PixelFormat::RGB565, {0x87, 0x83, 0x27, 0}, {0x04, 0x84}, {0x84, 0x82, 0x21, 255}},
      {PixelFormat::A8, {10, 20, 30, 77}, {77}, {255, 255, 255, 77}},
      {PixelFormat::RGBA4444, {0x12, 0x34, 0x56, 0x78}, {0x57, 0x13}, {0x11, 0x33, 0x55, 0x77}},
      {PixelFormat::RGBA4444, {255, 255, 255, 255}, {0xFF, 0xFF}, {255, 255, 255, 255}},
      {PixelFormat::RGB5A1, {255, 0, 0, 255}, {0x01, 0xF8}, {255, 0, 0, 255}},
      {PixelFormat::RGB5A1, {0, 0, 255, 127}, {0x3E, 0x00}, {0, 0, 255, 0}},
      {PixelFormat::RGB5A1, {0, 255, 0, 128}, {0xC1, 0x07}, {0, 255, 0, 255}},
      {PixelFormat::RGB5A1, {0x84, 0x42, 0x21, 0}, {0x08, 0x82}, {0x84, 0x42, 0x21, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    EXPECT_EQ(bytesPerPixel(c.format), static_cast<int>(c.bytes.size()));
    // Two pixels, so that the order of pixels in memory is checked too.
    Px rgba = c.rgba;
    rgba.insert(rgba.end(), {0, 0, 0, 0});
    Px stored;
    encodePixels(c.format, rgba.data(), 2, 1, stored);
    ASSERT_EQ(stored.size(), c.bytes.size() * 2);
    // The second pixel is all zeros, so swapped pixels would show here; the exact total above also
    // rules out padding at the end of the row.
    EXPECT_EQ(Px(stored.begin(), stored.begin() + static_cast<long>(c.bytes.size())), c.bytes);
    Px back;
    // Decoding starts from the table's bytes, not from the encoder's output, so matching mistakes
    // in the two functions cannot cancel out.
    decodePixels(c.format, c.bytes.data(), 1, 1, back);
    EXPECT_EQ(back, c.readBack);
  }
}

TEST_F(TextureTest, UploadReplacesPixelsFormatAndSize) {
  const Px four(2 * 2 * 4, 200);
  Texture* texture = Texture::createWithData(four.data(), PixelFormat::RGBA8888, 2, 2, "t");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->contentSize(), Size(2, 2));
  const Px wide = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00};  // red, green, blue in RGB565
  texture->upload(wide.data(), PixelFormat::RGB565, 3, 1);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 1);
  EXPECT_EQ(texture->format(), PixelFormat::RGB565);
  EXPECT_EQ(texture->pixels().rgba, (Px{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}));

  // Null data, an empty width and an excessive width are each refused with one log line. The last
  // claims 100000 bytes from a six-byte array, so it must be refused before anything is read.
  texture->upload(nullptr, PixelFormat::A8, 5, 5);
  texture->upload(wide.data(), PixelFormat::A8, 0, 5);
  texture->upload(wide.data(), PixelFormat::A8, 100000, 1);
  EXPECT_EQ(texture->width(), 3);  // bad uploads are ignored
  EXPECT_EQ(logsContaining("ignored pixels"), 3u);
  EXPECT_EQ(Texture::createWithData(nullptr, PixelFormat::RGBA8888, 1, 1), nullptr);

  // Its own pixels handed back, in another format that reads them differently, are read before they are replaced.
  const Px own = texture->pixels().rgba;
  // The two alphas read are 255 and 0, the first bytes of the red pixel. Writing the first white
  // pixel in place would overwrite that 0 with 255 before it was read.
  texture->upload(texture->pixels().rgba.data(), PixelFormat::A8, 2, 1);
  EXPECT_EQ(texture->pixels().rgba, (Px{255, 255, 255, own[0], 255, 255, 255, own[1]}));
}

TEST_F(TextureTest, RowUploadReplacesOnlyItsBandAndRefusesRowsOutside) {
  const Px start(2 * 3 * 4, 10);
  Texture* texture = Texture::createWithData(start.data(), PixelFormat::RGBA8888, 2, 3, "rows");
  ASSERT_NE(texture, nullptr);
  const uint64_t before = texture->view().version;
  const Px middle = {1, 2, 3, 4, 5, 6, 7, 8};
  // The last two arguments are the first row and the number of rows. A row here is 2 pixels of 4
  // bytes, so row 1 covers bytes 8 to 15 and row 2 starts at byte 16.
  EXPECT_TRUE(texture->uploadRows(middle.data(), PixelFormat::RGBA8888, 1, 1));
  Px expected = start;
  std::copy(middle.begin(), middle.end(), expected.begin() + 8);
  EXPECT_EQ(texture->pixels().rgba, expected);
  EXPECT_NE(texture->view().version, before);  // nothing drawn from the old rows is laid again
  // Another format is read as it says, into the last row; the size and the format stay.
  const Px alphas = {0x40, 0x80};
  EXPECT_TRUE(texture->uploadRows(alphas.data(), PixelFormat::A8, 2, 1));
  EXPECT_EQ(Px(texture->pixels().rgba.begin() + 16, texture->pixels().rgba.end()),
            (Px{255, 255, 255, 0x40, 255, 255, 255, 0x80}));
  EXPECT_EQ(texture->format(), PixelFormat::RGBA8888);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 3);
  // Its own rows handed back, shifted by one.
  const Px whole = texture->pixels().rgba;
  // Rows 0 and 1 go to rows 1 and 2, so source and target overlap in row 1. A plain front-to-back
  // copy would write row 0 twice.
  EXPECT_TRUE(texture->uploadRows(texture->pixels().rgba.data(), PixelFormat::RGBA8888, 1, 2));
  EXPECT_EQ(Px(texture->pixels().rgba.begin() + 8, texture->pixels().rgba.end()), Px(whole.begin(), whole.end() - 8));

  const Px kept = texture->pixels().rgba;
  // Refused in turn: null data, a row before the first, rows 2 and 3 of a texture that ends at row
  // 2, and an empty band. A band that fits only in part is refused whole, not clipped.
  EXPECT_FALSE(texture->uploadRows(nullptr, PixelFormat::RGBA8888, 0, 1));
  EXPECT_FALSE(texture->uploadRows(middle.data(), PixelFormat::RGBA8888, -1, 1));
  EXPECT_FALSE(texture->uploadRows(middle.data(), PixelFormat::RGBA8888, 2, 2));
  EXPECT_FALSE(texture->uploadRows(middle.data(), PixelFormat::RGBA8888, 0, 0));
  EXPECT_EQ(texture->pixels().rgba, kept);
  EXPECT_EQ(logsContaining("ignored rows"), 4u);
}

TEST_F(TextureTest, PlaceholderIsATintedBoxWithADarkerBorderAndItsName) {
  // Fractional sizes are rounded to the nearest pixel: 200.4 gives 200 and 99.6 gives 100.
  Texture* a = Texture::createPlaceholder("Sofa.png", Size(200.4f, 99.6f));
  ASSERT_TRUE(a->isPlaceholder());
  EXPECT_EQ(a->contentSize(), Size(200, 100));
  // The border and fill pointers point into this image, which stays alive because the pool is not
  // drained before teardown.
  const Image& img = a->pixels();
  const uint8_t* border = img.pixel(0, 50);
  const uint8_t* fill = img.pixel(2, 2);
  EXPECT_EQ(border[3], 255);
  EXPECT_GT(fill[3], 64);
  EXPECT_LT(fill[3], 255);
  for (int c = 0; c < 3; ++c) EXPECT_LT(border[c], fill[c]);

  int written = 0;  // pixels inside the box that differ from the fill: the name
  for (int y = 1; y < img.height - 1; ++y) {
    for (int x = 1; x < img.width - 1; ++x) written += !std::equal(fill, fill + 4, img.pixel(x, y));
  }
  EXPECT_GT(written, 50);

  Texture* same = Texture::createPlaceholder("Sofa.png", Size(10, 10));
  Texture* other = Texture::createPlaceholder("Lamp.png", Size(10, 10));
  EXPECT_TRUE(std::equal(fill, fill + 4, same->pixels().pixel(2, 2)));
  // The tint depends on the name and not on the size. Only the three colour channels are compared,
  // so a difference in alpha alone would not pass.
  EXPECT_FALSE(std::equal(fill, fill + 3, other->pixels().pixel(2, 2)));

  EXPECT_EQ(Texture::createPlaceholder("x", Size(NAN, -5))->contentSize(), Size(1, 1));
  // Every placeholder on screen is painted, so each stays within a small budget, its shape kept.
  struct Bounded {
    Size asked, made;
  };
  // The results fit a longest side of 2048 and an area of 1048576 pixels. 2048 x 1024 is twice
  // that area, so both sides shrink by the square root of one half, to 1448 x 724. 2048 x 512 is
  // exactly at the area limit and stays.
  const Bounded bounded[] = {{Size(1e9f, 1), Size(2048, 1)},
                             {Size(4096, 4096), Size(1024, 1024)},
                             {Size(2048, 1024), Size(1448, 724)},
                             {Size(2048, 512), Size(2048, 512)},
                             {Size(768, 1024), Size(768, 1024)}};
  for (const Bounded& b : bounded) {
    Texture* box = Texture::createPlaceholder("x", b.asked);
    EXPECT_EQ(box->contentSize(), b.made) << b.asked.width << " x " << b.asked.height;
    EXPECT_EQ(box->pixels().rgba.size(), static_cast<size_t>(b.made.width * b.made.height * 4));
  }
}

TEST_F(TextureTest, CacheGivesPicturesAndPlaceholdersLoggedOncePerName) {
  write("placeholders.txt", "default 30 40\n");
  Image real{2, 3, Px(2 * 3 * 4, 99)};
  ASSERT_TRUE(savePng(path("Real Picture.png"), real));
  // The first 40 bytes keep the PNG signature and header chunk but break off inside the next
  // chunk, so the file is recognised as a PNG and then fails to decode.
  write("broken.png", read("Real Picture.png").substr(0, 40));
  useFolderAsRoot();
  TextureCache& cache = TextureCache::instance();

  Texture* loaded = cache.addImage("Real Picture.png");
  EXPECT_FALSE(loaded->isPlaceholder());
  EXPECT_EQ(loaded->contentSize(), Size(2, 3));
  EXPECT_EQ(loaded->pixels().rgba, real.rgba);
  EXPECT_EQ(cache.addImage("Real Picture.png"), loaded);

  Texture* missing = cache.addImage("gone.png");
  EXPECT_TRUE(missing->isPlaceholder());
  EXPECT_EQ(missing->contentSize(), Size(30, 40));
  EXPECT_EQ(cache.addImage("gone.png"), missing);
  // Emptying the cache forces the placeholder to be made again, yet the log count stays at one:
  // the record of reported names outlives the cached textures.
  cache.removeAllTextures();
  cache.addImage("gone.png");
  EXPECT_EQ(logsContaining("\"gone.png\": missing"), 1u);

  Texture* broken = cache.addImage("broken.png");
  EXPECT_TRUE(broken->isPlaceholder());
  EXPECT_EQ(logsContaining("broken.png"), 1u);
  EXPECT_EQ(logsContaining("corrupt PNG"), 1u);

  EXPECT_TRUE(cache.addImage("../outside.png")->isPlaceholder());
  EXPECT_EQ(logsContaining("outside.png"), 1u);
  // One line each for the missing, the broken and the outside picture; the good picture logged
  // nothing.
  EXPECT_EQ(logs_.size(), 3u);

  // Too large to read (a sparse file: nothing is written): one line, and the true one.
  write("huge.png", "");
  // One byte over the limit of 268435456, which gives the size quoted in the log line below.
  std::filesystem::resize_file(folder_ / "huge.png", Assets::kMaxFileBytes + 1);
  EXPECT_TRUE(cache.addImage("huge.png")->isPlaceholder());
  EXPECT_EQ(logsContaining("huge.png"), 1u);
  EXPECT_EQ(logsContaining("\"huge.png\": too large (268435457 bytes), drawn as a 30 x 40 placeholder"), 1u);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesHeldElsewhere) {
  useFolderAsRoot();
  TextureCache& cache = TextureCache::instance();
  Texture* kept = cache.addImage("a.png");
  cache.addImage("b.png");
  // Neither file exists, so both entries are placeholders. This extra reference is what sets a.png
  // apart from b.png, which only the cache keeps.
  RefPtr<Texture> holder(kept);
  EXPECT_EQ(cache.size(), 2u);
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.textureForKey("a.png"), kept);
  EXPECT_EQ(cache.textureForKey("b.png"), nullptr);
  cache.removeAllTextures();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(holder->referenceCount(), 1u);  // the holder's reference survives the cache
}

TEST_F(TextureTest, AddTextureReplacesTheKeysTexture) {
  TextureCache& cache = TextureCache::instance();
  const Px one(4, 1);
  Texture* first = Texture::createWithData(one.data(), PixelFormat::RGBA8888, 1, 1);
  Texture* second = Texture::createWithData(one.data(), PixelFormat::RGBA8888, 1, 1);
  // Keeps the first texture alive after it is replaced, so that its count can still be read.
  RefPtr<Texture> watch(first);
  cache.addTexture("k", first);
  cache.addTexture("k", second);
  EXPECT_EQ(cache.textureForKey("k"), second);
  AutoreleasePool::instance().drain();
  // With the pool drained, a count of 1 is the watch alone, so the cache let go of the texture it
  // replaced.
  EXPECT_EQ(watch->referenceCount(), 1u);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureTest, SpriteFramesAreFoundByNameAndKeepTheirTexture) {
  const Px pixels(4 * 4 * 4, 7);
  RefPtr<Texture> sheet(Texture::createWithData(pixels.data(), PixelFormat::RGBA8888, 4, 4, "sheet"));
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  // The frame is passed with an empty name and takes the key as its name, as checked below.
  frames.addSpriteFrame("hand_1.png", {sheet, Rect(0, 0, 2, 2), ""});
  const SpriteFrame* frame = frames.spriteFrameByName("hand_1.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->texture, sheet);
  EXPECT_EQ(frame->rect, Rect(0, 0, 2, 2));
  EXPECT_EQ(frame->name, "hand_1.png");
  EXPECT_EQ(frames.spriteFrameByName("hand_2.png"), nullptr);
  AutoreleasePool::instance().drain();
  // One reference is the test's own and the other belongs to the cached frame; removing the frames
  // gives the second back.
  EXPECT_EQ(sheet->referenceCount(), 2u);
  frames.removeAll();
  EXPECT_EQ(sheet->referenceCount(), 1u);
}

}  // namespace
}  // namespace eng
