// The process's resident memory as the kernel counts it (Linux's /proc/self/status): what the runner's memory log
// and the memory benchmarks read.
#pragma once

namespace eng {

struct Resident_Memory {
  long now_kb = 0;   // VmRSS
  long peak_kb = 0;  // VmHWM, since the start or the last restartResidentPeak
};

// Zeros where the kernel does not say.
Resident_Memory residentMemory();
// The peak counts again from now; false where the kernel does not allow it.
bool restartResidentPeak();

}  // namespace eng
