// The decoration reveal: RunAction_Method plays one option's script from its location's table (reveal_vocabulary.h)
// on the screen's piece nodes, with its cues, loop ambience, tickers, sparkles and the release of Busy_Flag.
// Relies on the catalogue, the engine's actions and scheduler, and a Reveal_Host for sounds and particle bursts.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "decoration/decor_catalogue.h"
#include "decoration/reveal_vocabulary.h"
#include "engine/base/geometry.h"

namespace eng {
class Node;
}

// The audio engine's invalid id: marks an empty loop slot (0 is a live id, the music's).
constexpr int kNoAudio = -1;

// What the reveal asks of the decoration screen's surroundings.
struct Reveal_Host {
  virtual ~Reveal_Host() = default;
  // The audio engine: play gives an id; pause, resume and stop of an ended id do nothing.
  virtual int playSound(const std::string& file, bool loop, float volume) = 0;
  virtual void pauseSound(int id) = 0;
  virtual void resumeSound(int id) = 0;
  virtual void stopSound(int id) = 0;
  // Hand_Indication::Particle on the screen's hint overlay (a design point; the burst follows after delay).
  virtual void particle(eng::Vec2 point, float scale, float delay, const std::string& plist) = 0;
};

// The decoration screen's part of the reveal; Upgrade_Screen holds one as a member.
struct Reveal_State {
  int Busy_Flag = 0;
  std::array<int, kDecorOptions> Fireplace_Loop_Sound_Ids{kNoAudio, kNoAudio, kNoAudio, kNoAudio, kNoAudio};
  std::array<int, kDecorOptions> Fountain_Loop_Sound_Ids{kNoAudio, kNoAudio, kNoAudio, kNoAudio, kNoAudio};
  // Per location, the nodes of cataloguePieces(location) in the same order (null or short where not made).
  std::array<std::vector<eng::Node*>, kDecorLocations> Piece_Nodes;
  // The screen's layer: screen tracks and the nine tickers run on it, keyed by the ticker's name.
  eng::Node* Owner = nullptr;
  Reveal_Host* Host = nullptr;
  // Counts the reveals started and superseded; a release step frees the screen only for the reveal still current.
  unsigned Reveal_Generation = 0;
};

// Upgrade_Screen::RunAction_Method: sets Busy_Flag and starts the script of (location, item, option). Where there is
// no script it logs one line and frees the screen again.
void RunAction_Method(Reveal_State& state, int location, int item, int option);
// The same with another table in place of the location's (tests; a table before it is wired into revealTable).
void runRevealScript(Reveal_State& state, int location, int item, int option, std::span<const Reveal_Step> table);
// The reset calls this before it moves pieces (and the screen whenever it takes Busy_Flag for anything else): the
// release steps of reveals started before it no longer touch Busy_Flag; their pieces still finish their moves.
void supersedeReveals(Reveal_State& state);
// Leaving the screen: stops every loop a reveal started and empties its slot.
void stopAmbience(Reveal_State& state);

// The node of a piece, or null.
eng::Node* pieceNode(const Reveal_State& state, const Piece_Key& key);
// Whether the location's table holds a script for (item, option).
bool hasRevealScript(int location, int item, int option);

// --- the callback steps and tickers (reveal_steps.cpp); the interpreter places them in the tracks
void Sound_Cue(Reveal_State& state, const std::string& file);
// Frees the screen if `generation` is still the current reveal's.
void Busy_Release(Reveal_State& state, unsigned generation);
void Completion_Sparkle(Reveal_State& state, eng::Vec2 point, float scale, const std::string& particle);
// The two items with a loop ambience: the fireplace (living room item 3) and the fountain (garden item 2), whose
// resume also frees the screen.
bool hasLoopAmbience(int location, int item);
bool ambienceFreesScreen(int location, int item);
// The loop ambience of the fireplace (living room item 3, "Fire_Short.mp3") and the fountain (garden item 2,
// "Fountain.mp3"); other items have none and are refused with a log line.
void Ambience_Start(Reveal_State& state, int location, int item, int option);
// Fountain: frees the screen (for the current reveal) first. Both: shows the option's emitters in catalogue order,
// then resumes the option's slot if it is filled.
void Ambience_Resume(Reveal_State& state, int location, int item, int option, unsigned generation);
// Schedules a ticker on the owner: runs times, the first at `first`, then every interval.
void scheduleTicker(Reveal_State& state, Reveal_Ticker ticker, float interval, int runs, float first);
// One run of a ticker: plays its file once.
void tickerRun(Reveal_State& state, Reveal_Ticker ticker);

// --- checking a table
// Problems found in the location's table: pieces it names that the catalogue lacks, lines out of place, bracket
// times, releases and ends that its tracks do not give. Empty when the table is sound.
std::vector<std::string> checkRevealTable(int location);
std::vector<std::string> checkRevealTable(int location, std::span<const Reveal_Step> table);
