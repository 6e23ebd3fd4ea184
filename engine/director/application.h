// The application object the engine calls: GL context attributes before the view exists, launch, background and
// foreground. The game provides one subclass and the native-app entry that creates it; the platform (the Java glue
// on a phone, the desktop runner here) calls the entry and then the object.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/geometry.h"

struct _JNIEnv;

namespace eng {

struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* instance();  // the one live application, or null

  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs glContextAttrs();
};

// Where the settings store and the analytics file live; set by the platform before launch.
void setDataDirectory(const std::filesystem::path& dir);
const std::filesystem::path& dataDirectory();

}  // namespace eng

// Implemented by the game: called once when the library is loaded, with the JNI environment (null on desktop).
extern "C" void eng_native_app_init(_JNIEnv* env);
