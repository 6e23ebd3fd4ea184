#include "decoration/restore_reset.h"

#include <span>
#include <string>

#include "decoration/piece_states.h"
#include "game/option_owned.h"
#include "engine/scene/node.h"

namespace {

constexpr int kLivingRoom = 1, kFireplace = 3;
constexpr int kGarden = 4, kFountain = 2;
constexpr int kLakeArea = 6;

bool validLocation(int location) { return location >= 1 && location <= kDecorLocations; }
bool validItem(int item) { return item >= 1 && item <= kDecorItems; }
bool validOption(int option) { return option >= 1 && option <= kDecorOptions; }

// The three calls out of the screen; a service left empty reads as absent or does nothing.
int readInt(const Decor_Services& services, const std::string& key) {
  return services.read_int ? services.read_int(key, 0) : 0;
}
void stop(const Decor_Services& services, int id) {
  if (services.stop_sound) services.stop_sound(id);
}
void resume(const Decor_Services& services, int id) {
  if (services.resume_sound) services.resume_sound(id);
}

// The node of catalogue row i of the location, or null when the screen made none.
eng::Node* pieceNode(Decor_Screen_State& screen, int location, int i) {
  const std::vector<eng::Node*>& nodes = screen.Piece_Nodes[static_cast<size_t>(location - 1)];
  return i >= 0 && static_cast<size_t>(i) < nodes.size() ? nodes[static_cast<size_t>(i)] : nullptr;
}

// The loop-sound slots of the item, or null for an item without ambience.
int* loopSlots(Decor_Screen_State& screen, int location, int item) {
  if (location == kLivingRoom && item == kFireplace) return screen.Fireplace_Loop_Sound_Ids;
  if (location == kGarden && item == kFountain) return screen.Fountain_Loop_Sound_Ids;
  return nullptr;
}

// Ids count from 0 (the music's is 0); an empty slot holds the invalid id and is never handed to the audio engine.
bool filled(int id) { return id >= 0; }

void restoreOption(Decor_Screen_State& screen, int location, int item, int option) {
  if (location == kLakeArea && item >= 2) screen.Lake_Restore_Option[item - 2] = option;
  std::span<const State_Row> rows = finalStates(location);
  std::span<const int> pieces = finalRowPieces(location);
  for (size_t r = 0; r < rows.size() && r < pieces.size(); ++r) {
    const Piece_Key& key = rows[r].key;
    if (key.item != item || (key.option != option && key.option != kShared)) continue;
    if (eng::Node* node = pieceNode(screen, location, pieces[r])) applyState(rows[r].state, *node, option);
  }
  // The fire or the water is shown by its row above; its sound resumes only if a reveal of this screen started it.
  if (int* slots = loopSlots(screen, location, item); slots && filled(slots[option - 1]))
    resume(screen.services, slots[option - 1]);
}

}  // namespace

void ThingsSet_UserDefault_Method(Decor_Screen_State& screen, float) {
  for (int k = 1; k <= kSavedChoices; ++k)
    screen.Saved_Choices[k - 1] = readInt(screen.services, "ShopaUnlock" + std::to_string(k));
  const int location = screen.LEVELNO;
  if (!validLocation(location)) return;
  for (int item = 1; item <= kDecorItems; ++item) {
    const int option = screen.Saved_Choices[kDecorItems * (location - 1) + item - 1];
    const std::string key = "ToolUnlock_" + std::to_string(location) + "_" + std::to_string(item) + "_" +
                            std::to_string(option);
    if (OptionOwned(readInt(screen.services, key), key) && validOption(option))
      restoreOption(screen, location, item, option);
  }
}

void Reset_method(Decor_Screen_State& screen) {
  const int location = screen.LEVELNO;
  const int item = screen.Current_Item;
  if (!validLocation(location) || !validItem(item)) return;
  std::span<const Decor_Piece> pieces = cataloguePieces(location);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].key.item != item) continue;
    eng::Node* node = pieceNode(screen, location, static_cast<int>(i));
    if (!node) continue;
    // The tail of an earlier reveal would otherwise go on moving the piece away from its start.
    node->stopAllActions();
    applyState(startState(pieces[i]), *node);
  }
  if (int* slots = loopSlots(screen, location, item))
    for (int option = 1; option <= kDecorOptions; ++option)
      if (filled(slots[option - 1])) stop(screen.services, slots[option - 1]);
}
