/*
 * Parses the kernel's status text line by line, and restarts its peak count by writing to a second
 * file.
 */
#include "engine/base/resident_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace eng {

Resident_Memory residentMemory() {
  Resident_Memory r;
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) r.now_kb = std::atol(line.c_str() + 6);
    if (line.rfind("VmHWM:", 0) == 0) r.peak_kb = std::atol(line.c_str() + 6);
  }
  return r;
}

bool restartResidentPeak() {
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  // The write is buffered, so a refusal by the kernel shows only after this flush.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace eng
