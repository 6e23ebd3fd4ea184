#include "decoration/restore_reset.h"

#include <cstdio>
#include <span>

#include "decoration/piece_states.h"
#include "engine/scene/node.h"

namespace {

constexpr int kLivingRoom = 1, kFireplace = 3;
constexpr int kGarden = 4, kFountain = 2;
constexpr int kLakeArea = 6;

bool validLocation(int location) { return location >= 1 && location <= kDecorLocations; }
bool validItem(int item) { return item >= 1 && item <= kDecorItems; }
bool validOption(int option) { return option >= 1 && option <= kDecorOptions; }

std::string formatKey(const char* format, int a, int b = 0, int c = 0) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, a, b, c);
  return buffer;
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

// A slot only a reveal filled holds an id; empty ones are never handed to the audio engine.
bool filled(int id) { return id != kNoSound; }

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
    screen.services.resume_sound(slots[option - 1]);
}

}  // namespace

void ThingsSet_UserDefault_Method(Decor_Screen_State& screen, float) {
  for (int k = 1; k <= kSavedChoices; ++k) screen.Saved_Choices[k - 1] = screen.services.read_int(formatKey("ShopaUnlock%d", k), 0);
  const int location = screen.LEVELNO;
  if (!validLocation(location)) return;
  for (int item = 1; item <= kDecorItems; ++item) {
    const int option = screen.Saved_Choices[kDecorItems * (location - 1) + item - 1];
    const int owned = screen.services.read_int(formatKey("ToolUnlock_%d_%d_%d", location, item, option), 0);
    if (owned >= 1 && validOption(option)) restoreOption(screen, location, item, option);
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
      if (filled(slots[option - 1])) screen.services.stop_sound(slots[option - 1]);
}
