// What a test's Java VM prints (its -Xcheck:jni warnings among it), caught through the VM's vfprintf hook and kept
// for the tests to inspect. Relies on the JDK's JNI header only.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace test_vm {

inline std::mutex outputMutex;
inline std::string output;

// Passed to the VM as its "vfprintf" option.
inline jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
  char buffer[1024];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(outputMutex);
  output += buffer;
  return n;
}

// Everything printed since the last call.
inline std::string takeVmOutput() {
  std::lock_guard<std::mutex> lock(outputMutex);
  return std::exchange(output, {});
}

}  // namespace test_vm
