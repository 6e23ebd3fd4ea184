// The recorder: what the game did (audio, settings, analytics, host calls, scene switches, log lines), stamped
// with frame and game time, kept in order and printable as JSON lines. The engine's services report to the active
// recorder, if any; the runner and the tests install one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// A JSON value of a trace field. Json holds already-encoded JSON (lists, objects).
struct Json {
  std::string text;
};
using TraceValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string, Json>;
using TraceFields = std::vector<std::pair<std::string, TraceValue>>;

struct TraceEvent {
  uint64_t frame = 0;
  double t = 0;
  std::string ev;
  TraceFields fields;

  const TraceValue* field(const std::string& key) const;
  std::string str(const std::string& key) const;   // "" when absent or not a string
  int64_t integer(const std::string& key) const;   // 0 when absent or not a number
  std::string toJson() const;                      // {"t":…,"frame":…,"ev":…,fields…}
};

std::string jsonEscape(const std::string& text);  // with the surrounding quotes
std::string toJson(const TraceValue& value);

class Recorder {
 public:
  static Recorder* active();
  static void setActive(Recorder* recorder);

  void record(std::string ev, TraceFields fields = {});
  const std::vector<TraceEvent>& events() const { return events_; }
  std::vector<TraceEvent> eventsOf(const std::string& ev) const;
  void clear() { events_.clear(); }
  std::string toJsonLines() const;
  // Called for each event as it is recorded (the runner prints as it goes).
  void setListener(std::function<void(const TraceEvent&)> listener) { listener_ = std::move(listener); }
  // A recorder that does not keep hands each event to its listener only, so a long run stays small (on by default).
  void setKeeping(bool keep) { keeping_ = keep; }

 private:
  std::vector<TraceEvent> events_;
  bool keeping_ = true;
  std::function<void(const TraceEvent&)> listener_;
};

// Records into the active recorder, if there is one. Safe from any thread.
void trace(std::string ev, TraceFields fields = {});

// Installs a recorder for its lifetime, and routes log lines into it as "log" events.
class ScopedRecorder {
 public:
  explicit ScopedRecorder(Recorder& recorder);
  ~ScopedRecorder();
  ScopedRecorder(const ScopedRecorder&) = delete;
  ScopedRecorder& operator=(const ScopedRecorder&) = delete;

 private:
  Recorder* previous_;
};

}  // namespace eng
