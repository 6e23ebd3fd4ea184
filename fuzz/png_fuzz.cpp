// Fuzzes the PNG reader: any bytes must give an image or false, never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/resources/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::setLogSink([](const std::string&, const std::string&) {}), true);
  (void)quiet;
  eng::Image image;
  if (eng::decodePng(data, size, image)) {
    // A decoded picture is whole: every pixel can be read.
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) __builtin_trap();
  }
  return 0;
}
