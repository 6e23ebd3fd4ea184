// A recorder for a fixture that borrows the world of another (the long game): it starts with what the active
// recorder heard in the current frame (the frame the borrowed scene opened in, whose sounds a row may check) and
// hands on everything it records, so that the lender still hears the whole game.
// Relies on the recorder.
#pragma once

#include <memory>

#include "engine/director/director.h"
#include "engine/testing/recorder.h"

inline std::unique_ptr<eng::ScopedRecorder> borrowRecorder(eng::Recorder& inner) {
  eng::Recorder* outer = eng::Recorder::active();
  if (outer) {
    const uint64_t frame = eng::Director::instance().frameIndex();
    for (const eng::TraceEvent& e : outer->events())
      if (e.frame == frame) inner.record(e.ev, e.fields);
    inner.setListener([outer](const eng::TraceEvent& e) { outer->record(e.ev, e.fields); });
  }
  return std::make_unique<eng::ScopedRecorder>(inner);
}
