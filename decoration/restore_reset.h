// The decoration screen's restore (every item of the location shows its saved, owned option in its Final_State)
// and reset (all five options of the current item back to their Start_State, its running actions and ambience loop
// sounds stopped). Free functions over the part of the screen's state they use, so that Upgrade_Screen holds a
// Decor_Screen_State and forwards its two members. Relies on the catalogue, the piece states and the engine links.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "decoration/decor_catalogue.h"
#include "decoration/decor_engine_links.h"

namespace eng {
class Node;
}

constexpr int kSavedChoices = kDecorLocations * kDecorItems;  // "ShopaUnlock%d", 1 to 42

// What the two operations read and stop; the engine's by default, replaced in tests.
struct Decor_Services {
  std::function<int(const std::string& key, int fallback)> read_int = readSettingsInt;
  std::function<void(int id)> stop_sound = stopSound;
  std::function<void(int id)> resume_sound = resumeSound;
};

struct Decor_Screen_State {
  int LEVELNO = 0;
  int Current_Item = 0;
  // Entry k - 1: the applied option of item slot k, as the restore last read it (0: none).
  int Saved_Choices[kSavedChoices] = {};
  // Lake items 2 to 7, entry item - 2: the option the restore last handled.
  int Lake_Restore_Option[kDecorItems - 1] = {};
  // Entry option - 1: the loop sound the option's reveal started; kNoSound until then (0 is the music's id).
  int Fireplace_Loop_Sound_Ids[kDecorOptions] = {kNoSound, kNoSound, kNoSound, kNoSound, kNoSound};
  int Fountain_Loop_Sound_Ids[kDecorOptions] = {kNoSound, kNoSound, kNoSound, kNoSound, kNoSound};
  // Entry location - 1: the piece nodes parallel to cataloguePieces(location), not owned; null for one not made.
  std::array<std::vector<eng::Node*>, kDecorLocations> Piece_Nodes;
  Decor_Services services;
};

// The screen forwards its members: void Upgrade_Screen::Reset_method() { ::Reset_method(Decor); }, and the same for
// the restore. The restore's float is the scheduler's and is not used.
void ThingsSet_UserDefault_Method(Decor_Screen_State& screen, float unused);
void Reset_method(Decor_Screen_State& screen);
