/*
 * Keeps process-wide state behind plain accessors, with no lock: the application built last, the
 * GL attributes and the data folder.
 */
#include "engine/director/application.h"

namespace eng {
namespace {
Application* current = nullptr;
GLContextAttrs attributes;
std::filesystem::path& dataDir() {
  // Built on first use, so even another file's static initialiser gets a constructed path.
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

Application::Application() { current = this; }

Application::~Application() {
  // Destroying an older object leaves a newer one registered.
  if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { attributes = attrs; }

GLContextAttrs Application::glContextAttrs() { return attributes; }

void setDataDirectory(const std::filesystem::path& dir) { dataDir() = dir; }

const std::filesystem::path& dataDirectory() { return dataDir(); }

}  // namespace eng
