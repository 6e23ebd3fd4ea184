// Chore 188, the last of the sequence: a floor wiper rubbed over four puddles fades each by 4 a move until it is
// dry (5 or below, still faintly there), with the wiping sound at most once per 0.79 s. The fourth dry puddle
// ends the chore and resets the stored chore number, so the decoration screen built after the coin pop-up starts
// the sequence again at chore 1.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/tuglet/tuglet_rub.h"
#include "engine/actions/actions.h"
#include "engine/settings/settings_store.h"

using namespace eng;

namespace {

constexpr Vec2 kPuddles_T188[] = {{249, 107}, {616, 68}, {274, 243}, {682, 334}};
static_assert(std::size(kPuddles_T188) + 1 == std::extent_v<decltype(chores_Tuglet::Water_Spots_T188)>);
constexpr int kPuddleTotal_T188 = static_cast<int>(std::size(kPuddles_T188));
// From 255 a puddle is dry after 63 rubs (3); a dry one is left as it is.
constexpr kit::Rub_Fade kWipe_T188{.delta = -4, .live = 6, .done = 5, .snap = false};
// The probe is the wiper's head.
constexpr tuglet::Rub kWiper_T188{
    .row = {.tool = &chores_Tuglet::Tool_Use_T188, .probe = &chores_Tuglet::Tool_Probe, .probe_offset = {0, 50},
            .targets = [](const chores_Tuglet& t) { return kit::oneBased(t.Water_Spots_T188); }, .fade = kWipe_T188,
            .share = 0.3921},
    .sound = "mop.mp3",
    .hold = 0.79f};
constexpr int kLastChore = 188;

bool wet(const Sprite* puddle) { return puddle->opacity() > kWipe_T188.done; }

}  // namespace

void chores_Tuglet::Build_T188(int) {
  for (std::size_t k = 0; k < std::size(kPuddles_T188); ++k) {
    Water_Spots_T188[k + 1] = Add_Sprite(kit::numbered("water_%d_tg_188.png", static_cast<int>(k) + 1), kPuddles_T188[k]);
  }
  Tool_Thumb_T188 = Add_Sprite("Wiper_tg_188.png", {670, 130});
  Tool_Use_T188 = Add_In_Hand("Wiper_tg_188.png");
}

// From the resting wiper to the first puddle still wet; with all four dry, no hint.
void chores_Tuglet::Hint_T188(int) {
  for (Sprite* puddle : kit::oneBased(Water_Spots_T188)) {
    if (!wet(puddle)) continue;
    OneWayMove(Tool_Thumb_T188->position(), puddle->position(), 0, 0, 1, tuglet::kForever);
    return;
  }
}

void chores_Tuglet::Pick_Up_188(int) {
  Take_Thumb(Tool_Thumb_T188, Tool_Use_T188);
}

void chores_Tuglet::choresCall_188(int) {
  kit::Rub_Frame frame = tuglet::rubFrame(*this, kWiper_T188);
  frame.finished = [this](int k) {
    toolEndParticle(Water_Spots_T188[k]->position());
    if (++Done_Count != kPuddleTotal_T188) return;
    Stage_T188 = tuglet::kDoneT188;
    Thumb_Finish(Tool_Use_T188, Tool_Thumb_T188);
    // The sequence wraps: the decoration screen built after the coin pop-up reads 0 and its Play opens chore 1.
    // Only the last chore's own number is reset; the store writes it through at once, so a kill from here on
    // keeps it. The global keeps 188 for the rest of the scene.
    SettingsStore& store = SettingsStore::instance();
    if (store.getInt("whichChores", 0) == kLastChore) store.setInt("whichChores", 0);
  };
  kit::rubMove(*this, kWiper_T188.row, frame, Done_Count);
}

void chores_Tuglet::Release_188(int) { Send_Thumb_Home(Tool_Use_T188, Tool_Thumb_T188, /*rehint=*/true); }
