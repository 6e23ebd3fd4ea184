#include "engine/resources/image.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/base/log.h"
#include "engine/base/regular_file.h"
#include "engine/resources/assets.h"

namespace eng {
namespace {

constexpr const char* kTag = "png";
// Deflate expands at most about 1032:1, so a file too short for its rows cannot be complete.
constexpr uint64_t kMaxDeflateRatio = 1032;
// The most libpng may take at once (a chunk's data, a row): a chunk length is the file's word, not a size we owe.
constexpr size_t kMaxChunkBytes = 8u << 20;
constexpr int kMaxCachedChunks = 64;  // text and other ancillary chunks kept while reading

// Everything the decoder changes between setjmp and a possible longjmp lives here, reached through a pointer
// libpng also holds, so nothing is left indeterminate after the jump.
struct ReadContext {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t offset = 0;
  char message[200] = "unknown error";
  size_t refused = 0;  // the largest allocation libpng asked for beyond kMaxChunkBytes
  std::vector<uint8_t> pixels;
  std::vector<png_bytep> rows;
};

// libpng's allocator: whatever a chunk header claims, no single allocation goes beyond kMaxChunkBytes.
png_voidp limitedMalloc(png_structp png, png_alloc_size_t size) {
  auto* ctx = static_cast<ReadContext*>(png_get_mem_ptr(png));
  if (size > kMaxChunkBytes) {
    ctx->refused = std::max(ctx->refused, static_cast<size_t>(size));
    return nullptr;
  }
  return std::malloc(size);
}

void limitedFree(png_structp, png_voidp pointer) { std::free(pointer); }

void readBytes(png_structp png, png_bytep out, png_size_t n) {
  auto* ctx = static_cast<ReadContext*>(png_get_io_ptr(png));
  if (n > ctx->size - ctx->offset) png_error(png, "file is truncated");
  std::memcpy(out, ctx->data + ctx->offset, n);
  ctx->offset += n;
}

struct ErrorText {
  char message[200] = "unknown error";
};

void onReadError(png_structp png, png_const_charp message) {
  auto* ctx = static_cast<ReadContext*>(png_get_error_ptr(png));
  std::snprintf(ctx->message, sizeof ctx->message, "%s", message ? message : "error");
  png_longjmp(png, 1);
}

void onWriteError(png_structp png, png_const_charp message) {
  auto* text = static_cast<ErrorText*>(png_get_error_ptr(png));
  std::snprintf(text->message, sizeof text->message, "%s", message ? message : "error");
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

bool decode(ReadContext& ctx, Image& out) {
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &ctx, onReadError, ignoreWarning, &ctx,
                                             limitedMalloc, limitedFree);
  if (!png) {
    std::snprintf(ctx.message, sizeof ctx.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(ctx.message, sizeof ctx.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    // A refused allocation is the real reason, whatever libpng ran into after skipping that chunk.
    if (ctx.refused > 0) {
      std::snprintf(ctx.message, sizeof ctx.message, "a chunk claims %zu bytes, over the %zu MiB limit", ctx.refused,
                    kMaxChunkBytes >> 20);
    }
    return false;
  }
  png_set_read_fn(png, &ctx, readBytes);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxCachedChunks);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
  if (static_cast<long long>(width) * height > kMaxImagePixels) png_error(png, "too many pixels");
  uint64_t rowBytes = (static_cast<uint64_t>(width) * png_get_channels(png, info) * depth + 7) / 8 + 1;
  if (rowBytes * height > static_cast<uint64_t>(ctx.size) * kMaxDeflateRatio + 4096) {
    png_error(png, "file is truncated (too short for its picture size)");
  }

  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // only where there is no alpha
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unsupported pixel layout");

  bool allocated = true;
  try {
    ctx.pixels.resize(static_cast<size_t>(width) * height * 4);
    ctx.rows.resize(height);
  } catch (const std::bad_alloc&) {
    allocated = false;  // reported through libpng, whose error path frees its own state
  }
  if (!allocated) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) ctx.rows[y] = ctx.pixels.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, ctx.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);

  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.swap(ctx.pixels);
  return true;
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, Image& out, std::string* error) {
  ReadContext ctx;
  ctx.data = data;
  ctx.size = size;
  // The image's own buffer takes the pixels when it has room: no second picture's worth is held while decoding.
  ctx.pixels.swap(out.rgba);
  const bool png = data && size >= 8 && png_sig_cmp(data, 0, 8) == 0;
  if (png && decode(ctx, out)) return true;
  out.width = out.height = 0;
  out.rgba.swap(ctx.pixels);
  out.rgba.clear();
  if (error) *error = png ? ctx.message : "not a PNG file";
  return false;
}

bool decodePng(const uint8_t* data, size_t size, Image& out) {
  std::string error;
  if (decodePng(data, size, out, &error)) return true;
  logAt(LogLevel::kWarning, kTag, "cannot decode PNG: %s", error.c_str());
  return false;
}

bool loadPng(const std::string& assetName, Image& out) {
  std::string first;
  // A bad copy under the root gives way to a good one searched after it.
  for (const std::filesystem::path& path : Assets::candidates(assetName)) {
    std::string error;
    auto bytes = Assets::readPath(path, error);
    if (bytes && decodePng(bytes->data(), bytes->size(), out, &error)) return true;
    if (first.empty()) first = bytes ? "cannot decode " + path.string() + ": " + error : path.string() + ": " + error;
  }
  if (first.empty()) logf(kTag, "picture \"%s\" not found under %s", assetName.c_str(), Assets::root().c_str());
  else logAt(LogLevel::kWarning, kTag, "picture \"%s\": %s", assetName.c_str(), first.c_str());
  return false;
}

bool savePng(const std::string& path, const Image& image) {
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    logf(kTag, "not saving %s: the image is empty", path.c_str());
    return false;
  }
  std::string why;
  FILE* file = fopenRegularFile(path, "wb", why);
  if (!file) {
    logAt(LogLevel::kWarning, kTag, "cannot write %s: %s", path.c_str(), why.c_str());
    return false;
  }
  ErrorText text;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &text, onWriteError, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    logAt(LogLevel::kWarning, kTag, "cannot write %s: out of memory", path.c_str());
    return false;
  }
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.pixel(0, y));
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    logAt(LogLevel::kWarning, kTag, "cannot write %s: %s", path.c_str(), text.message);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) {
    logAt(LogLevel::kWarning, kTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace eng
