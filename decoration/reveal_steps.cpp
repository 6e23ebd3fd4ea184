// The reveal's callback steps and the nine construction sound tickers: what they do when a track reaches them.
#include <array>

#include "decoration/reveal_engine.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace {

// The two items with a loop ambience: its sound and slots, and whether its resume frees the screen.
struct Ambience {
  int location, item;
  const char* file;
  std::array<int, kDecorOptions> Reveal_State::*slots;
  bool frees_screen;
};
constexpr Ambience kAmbiences[] = {
    {1, 3, "Fire_Short.mp3", &Reveal_State::Fireplace_Loop_Sound_Ids, false},
    {4, 2, "Fountain.mp3", &Reveal_State::Fountain_Loop_Sound_Ids, true},
};

const Ambience* ambienceOf(int location, int item) {
  for (const Ambience& a : kAmbiences)
    if (a.location == location && a.item == item) return &a;
  return nullptr;
}

Reveal_Host* hostOf(const Reveal_State& state) {
  if (!state.Host) eng::logOnce("reveal:no host", "reveal", "no host for the reveal's sounds and bursts");
  return state.Host;
}

bool validOption(int option) { return option >= 1 && option <= kDecorOptions; }

}  // namespace

bool hasLoopAmbience(int location, int item) { return ambienceOf(location, item) != nullptr; }

bool ambienceFreesScreen(int location, int item) {
  const Ambience* a = ambienceOf(location, item);
  return a && a->frees_screen;
}

void Sound_Cue(Reveal_State& state, const std::string& file) {
  if (Reveal_Host* host = hostOf(state)) host->playSound(file, false, 1.0f);
}

void Busy_Release(Reveal_State& state, unsigned generation) {
  // A reveal that a reset (or a later reveal) has superseded no longer owns the flag.
  if (generation == state.Reveal_Generation) state.Busy_Flag = 0;
}

void Completion_Sparkle(Reveal_State& state, eng::Vec2 point, float scale, const std::string& particle) {
  if (Reveal_Host* host = hostOf(state)) host->particle(point, scale, 0.1f, particle);
}

void Ambience_Start(Reveal_State& state, int location, int item, int option) {
  const Ambience* a = ambienceOf(location, item);
  if (!a || !validOption(option)) {
    eng::logf("reveal", "no loop ambience for location %d, item %d, option %d", location, item, option);
    return;
  }
  Reveal_Host* host = hostOf(state);
  if (!host) return;
  int& slot = (state.*(a->slots))[static_cast<size_t>(option - 1)];
  // A loop started again replaces the one in its slot instead of running on unreachable.
  if (slot != kNoAudio) host->stopSound(slot);
  slot = host->playSound(a->file, true, 1.0f);
  host->pauseSound(slot);
}

void Ambience_Resume(Reveal_State& state, int location, int item, int option, unsigned generation) {
  const Ambience* a = ambienceOf(location, item);
  if (!a || !validOption(option)) {
    eng::logf("reveal", "no loop ambience for location %d, item %d, option %d", location, item, option);
    return;
  }
  if (a->frees_screen) Busy_Release(state, generation);
  for (const Decor_Piece* p : optionPieces(location, item, option))
    if (p->kind == Piece_Kind::Emitter)
      if (eng::Node* node = pieceNode(state, p->key)) node->setVisible(true);
  int slot = (state.*(a->slots))[static_cast<size_t>(option - 1)];
  if (slot == kNoAudio) return;  // an empty slot never reaches the audio engine
  if (Reveal_Host* host = hostOf(state)) host->resumeSound(slot);
}

void stopAmbience(Reveal_State& state) {
  for (const Ambience& a : kAmbiences)
    for (int& slot : state.*(a.slots)) {
      if (slot != kNoAudio && state.Host) state.Host->stopSound(slot);
      slot = kNoAudio;
    }
}

void tickerRun(Reveal_State& state, Reveal_Ticker ticker) {
  size_t t = static_cast<size_t>(ticker);
  if (t >= kRevealTickers) return;
  Sound_Cue(state, std::string(kRevealTickerFiles[t]));
}

void scheduleTicker(Reveal_State& state, Reveal_Ticker ticker, float interval, int runs, float first) {
  size_t t = static_cast<size_t>(ticker);
  if (t >= kRevealTickers || runs < 1) return;
  if (!state.Owner) {
    eng::logOnce("reveal:no owner", "reveal", "no owner node for the reveal's tickers and screen tracks");
    return;
  }
  Reveal_State* st = &state;
  state.Owner->schedule([st, ticker](float) { tickerRun(*st, ticker); }, std::string(kRevealTickerNames[t]), interval,
                        static_cast<unsigned>(runs - 1), first);
}
