/*
 * Collects events in order, stamps them with the current frame and time, and renders them as JSON.
 * trace() is the entry for the rest of the program: it reads the one active pointer and hands the
 * event to record(), which stores it under a mutex and then calls the listener. ScopedRecorder
 * swaps that pointer for its lifetime and points the log sink at trace(), so a log line takes the
 * same path as any other event. With no active recorder, a traced event is dropped.
 */
#include "engine/testing/recorder.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace eng {
namespace {

std::atomic<Recorder*> activeRecorder{nullptr};
// One mutex for all recorders, not one for each.
std::mutex recordMutex;

std::string formatDouble(double v, const char* format) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

}  // namespace

std::string jsonEscape(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned, so that the bytes of UTF-8 text from 0x80 up do not turn negative and fall
  // under the 0x20 test; they pass through unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string toJson(const TraceValue& value) {
  struct Visitor {
    std::string operator()(std::nullptr_t) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    // Six significant digits: 0.25 stays 0.25, while 1234567.0 becomes 1.23457e+06.
    std::string operator()(double d) const { return formatDouble(d, "%.6g"); }
    std::string operator()(const std::string& s) const { return jsonEscape(s); }
    // Inserted as it is, neither quoted nor escaped, so the text must already be valid JSON.
    std::string operator()(const Json& j) const { return j.text; }
  };
  return std::visit(Visitor{}, value);
}

// With duplicate keys the first one wins. The pointer leads into this event's own fields and lasts
// only as long as they stay unchanged.
const TraceValue* TraceEvent::field(const std::string& key) const {
  for (const auto& [k, v] : fields)
    if (k == key) return &v;
  return nullptr;
}

std::string TraceEvent::str(const std::string& key) const {
  const TraceValue* v = field(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  return {};
}

int64_t TraceEvent::integer(const std::string& key) const {
  const TraceValue* v = field(key);
  if (!v) return 0;
  if (std::holds_alternative<int64_t>(*v)) return std::get<int64_t>(*v);
  // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
  if (std::holds_alternative<double>(*v)) return static_cast<int64_t>(std::get<double>(*v));
  if (std::holds_alternative<bool>(*v)) return std::get<bool>(*v) ? 1 : 0;
  return 0;
}

std::string TraceEvent::toJson() const {
  std::string out = "{\"t\":" + formatDouble(t, "%.3f") + ",\"frame\":" + std::to_string(frame) +
                    ",\"ev\":" + jsonEscape(ev);
  // The eng:: is needed: inside this member the plain name would find TraceEvent::toJson, which
  // takes no value.
  for (const auto& [k, v] : fields) out += "," + jsonEscape(k) + ":" + eng::toJson(v);
  return out + "}";
}

Recorder* Recorder::active() { return activeRecorder.load(); }

void Recorder::setActive(Recorder* recorder) { activeRecorder.store(recorder); }

void Recorder::record(std::string ev, TraceFields fields) {
  FrameStamp stamp = currentFrame();
  TraceEvent event{stamp.frame, stamp.seconds, std::move(ev), std::move(fields)};
  std::function<void(const TraceEvent&)> listener;
  {
    std::lock_guard<std::mutex> lock(recordMutex);
    // Copied rather than moved, because the listener still needs the event below.
    if (keeping_) events_.push_back(event);
    // The listener is copied under the lock and called after its release, so that a listener which
    // itself records does not lock the same mutex twice.
    listener = listener_;
  }
  if (listener) listener(event);
}

std::vector<TraceEvent> Recorder::eventsOf(const std::string& ev) const {
  std::vector<TraceEvent> out;
  for (const TraceEvent& e : events_)
    if (e.ev == ev) out.push_back(e);
  return out;
}

std::string Recorder::toJsonLines() const {
  std::string out;
  for (const TraceEvent& e : events_) out += e.toJson() + "\n";
  return out;
}

void trace(std::string ev, TraceFields fields) {
  if (Recorder* r = Recorder::active()) r->record(std::move(ev), std::move(fields));
}

ScopedRecorder::ScopedRecorder(Recorder& recorder) : previous_(Recorder::active()) {
  Recorder::setActive(&recorder);
  // The sink captures no recorder: trace() looks up the active one for each line, so a nested
  // scope needs no sink of its own.
  setLogSink([](const std::string& tag, const std::string& text) {
    trace("log", {{"text", tag.empty() ? text : tag + ": " + text}});
  });
}

ScopedRecorder::~ScopedRecorder() {
  Recorder::setActive(previous_);
  // A nested recorder hands the log lines back to the one it covered.
  if (!previous_) setLogSink({});
}

}  // namespace eng
