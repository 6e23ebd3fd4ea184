// A fresh Zestrel chore scene for each test, on the chore scenes' shared fixture. Times are counted from the
// opening of the scene.
#pragma once

#include "chores/zestrel/zestrel.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"
#include "tests/chores/kit/scene_fixture.h"

class ZestrelTest : public Chore_Scene_Test<Zestrel> {
 protected:
  ZestrelTest() : Chore_Scene_Test("chores-zestrel", 46) {}

 public:
  // The id of the newest play of `file`, or the invalid id.
  int lastIdOf(const std::string& file) const {
    int id = eng::kInvalidAudioId;
    for (const eng::TraceEvent& e : recorder_.eventsOf("play"))
      if (e.str("file") == file) id = static_cast<int>(e.integer("id"));
    return id;
  }
  static eng::AudioState soundState(int id) { return eng::AudioEngine::instance().state(id); }
  static Hand_Indication& overlay() { return *Hand_Zestrel; }
};

inline bool near(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
