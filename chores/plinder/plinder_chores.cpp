// The Plinder scene's 36 chore rows, in the scene's chore order: build, step, pick-up additions, slide, hint,
// release and exit.
#include <algorithm>
#include <iterator>

#include "chores/plinder/plinder_rows.h"

namespace plinder {

namespace {

// Sets shown together with the two points, so a row that names a hint cannot leave it switched off
// by mistake. A row without a hint keeps the field's own default instead. It is constexpr because
// the table below is built at compile time.
constexpr Hint hint(eng::Vec2 from, eng::Vec2 to) { return {.shown = true, .from = from, .to = to}; }

// Designated initialisers must follow the declaration order of the fields, and a field left out
// takes its default, so a row lists just what differs. The build, pick, take and held members
// receive the chore number, which lets Build_Rub or Scratch_Pick_Up serve many rows. The step and
// extra members receive none, so shared code enters through one-line wrappers that fix the number:
// chores_26_process calls Rub_Step(26), Release_31 calls Stop_Tool_Work(31). The flags in before
// are OR-ed into one value, so the order they are written in carries no meaning.
constexpr Plinder_Chore kChores[] = {
    {.chore = 26, .build = &C::Build_Rub, .step = &C::chores_26_process,
     .hint = hint({622, 118}, {341, 496}),
     .release = {.before = kPanel | kParticle, .hint = hint({622, 118}, {341, 496})}},
    {.chore = 27, .build = &C::Build_Rub, .step = &C::chores_27_process,
     .hint = hint({655, 132}, {395, 605}),
     .release = {.before = kPanel | kParticle, .hint = hint({655, 132}, {395, 605})}},
    {.chore = 28, .build = &C::Build_Scratch, .step = &C::chores_28_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({635, 152}, {374, 381}),
     .release = {.before = kThrottle | kParticle | kSound | kPanel, .hint = hint({635, 152}, {374, 381})}},
    {.chore = 29, .build = &C::Build_Rub, .step = &C::chores_29_process, .pick = &C::Pick_Up_29,
     .hint = hint({644, 179}, {397, 317}),
     .release = {.before = kSound | kParticle | kPanel, .tool_scale = 0.8f, .straighten = true,
                 .hint = hint({644, 179}, {397, 317})}},
    {.chore = 30, .layer_scale = 1, .build = &C::Build_Scratch, .step = &C::chores_30_process,
     .pick = &C::Scratch_Pick_Up, .hint = hint({629, 137}, {375, 562}),
     .release = {.before = kParticle | kThrottle | kSound | kPanel, .hint = hint({629, 137}, {375, 562})}},
    {.chore = 31, .layer_scale = 1, .build = &C::Build_Scratch, .step = &C::chores_31_process,
     .pick = &C::Scratch_Pick_Up, .hint = hint({629, 137}, {375, 562}),
     .release = {.before = kParticle | kSound | kPanel, .extra = &C::Release_31,
                 .hint = hint({629, 137}, {375, 562})}},
    {.chore = 32, .layer_scale = 1, .build = &C::Build_Rub, .step = &C::chores_32_process,
     .hint = hint({677, 151}, {341, 496}),
     .release = {.before = kParticle | kPanel, .extra = &C::Release_32, .rearmed = &C::Rearmed_P32}},
    {.chore = 33, .layer_scale = 1, .build = &C::Build_Leaves, .step = &C::chores_33_process, .panel_at_pick = false,
     .hint = hint({677, 151}, {341, 496}),
     .release = {.before = kThrottle | kSound, .hint = hint({677, 151}, {341, 496})}},
    {.chore = 34, .layer_scale = 1, .build = &C::Build_Scratch, .step = &C::chores_34_process,
     .pick = &C::Scratch_Pick_Up, .hint = hint({683, 137}, {363, 510}),
     .release = {.before = kThrottle | kPanel | kParticle, .hint = hint({683, 137}, {363, 510})}},
    {.chore = 35, .layer_scale = 1, .build = &C::Build_Foam, .step = &C::chores_35_process,
     .pick = &C::Full_Size_Pick_Up, .hint = hint({667, 157}, {368, 414}),
     // The return's hint ends at (368, 484), not at the start's (368, 414): kept as it stands.
     .release = {.before = kThrottle | kPanel | kParticle, .tool_scale = 0.9f, .hint = hint({667, 157}, {368, 484})}},
    {.chore = 122, .build = &C::Build_Hammer, .step = &C::chores_122_process, .pick = &C::Pick_Up_122,
     .panel_at_pick = false, .hint = hint({596, 207}, {233, 395}),
     .release = {.before = kSound, .extra = &C::Release_122}},
    {.chore = 123, .build = &C::Build_Apples, .step = &C::chores_123_process, .held = &C::Held_P123,
     .take = &C::Pick_Up_123, .slides = false, .hint = hint({343, 809}, {389, 82}), .opened = &C::Open_P123,
     .release = {.extra = &C::Release_123, .rearmed = &C::Rearmed_P123}, .exits = &C::Exit_P123},
    {.chore = 124, .build = &C::Build_Scratch, .step = &C::chores_124_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({596, 207}, {253, 395}),
     .release = {.before = kThrottle | kParticle | kSound, .hint = hint({596, 207}, {253, 395})}},
    {.chore = 125, .build = &C::Build_Rub, .step = &C::chores_125_process,
     .hint = hint({596, 207}, {233, 395}),
     .release = {.before = kPanel | kThrottle | kSound, .hint = hint({596, 207}, {233, 395})}},
    {.chore = 126, .build = &C::Build_Table, .step = &C::chores_126_process, .held = &C::Held_P126,
     .take = &C::Pick_Up_126, .slides = false, .opened = &C::Open_P126,
     .release = {.before = kPanel | kSound, .drop = &C::Drop_P126}, .out = {0, 0}},
    {.chore = 127, .build = &C::Build_Shoes, .step = &C::chores_127_process, .held = &C::Held_P127,
     .take = &C::Pick_Up_127, .slides = false, .opened = &C::Open_P127,
     .release = {.before = kSound, .drop = &C::Drop_P127}, .out = {0, 0}},
    {.chore = 128, .build = &C::Build_Rub, .step = &C::chores_128_process, .slide = {1000, 0},
     .hint = hint({212, 767}, {331, 425}),
     .release = {.before = kPanel | kParticle | kThrottle | kSound, .hint = hint({212, 767}, {331, 425})},
     .out = {-1000, 0}},
    {.chore = 129, .build = &C::Build_Keys, .step = &C::chores_129_process, .held = &C::Held_P129,
     .take = &C::Pick_Up_129, .slides = false, .hint = hint({142, 104}, {255, 713}),
     .release = {.before = kSound, .sound_at_end = true, .end_sound = "Noo.mp3"}, .out = {0, 0}},
    {.chore = 130, .build = &C::Build_Scratch, .step = &C::chores_130_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({640, 161}, {380, 811}),
     .release = {.before = kPanel | kParticle, .hint = hint({640, 161}, {380, 811})}},
    {.chore = 131, .build = &C::Build_Rubbish, .step = &C::chores_131_process, .held = &C::Held_P131,
     .take = &C::Pick_Up_131, .slides = false, .opened = &C::Open_P131, .release = {.drop = &C::Drop_P131}},
    {.chore = 132, .build = &C::Build_Scratch, .step = &C::chores_132_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({640, 161}, {350, 811}),
     .release = {.before = kPanel | kParticle | kThrottle | kSound, .hint = hint({640, 161}, {350, 811})}},
    {.chore = 133, .build = &C::Build_Pump, .step = &C::chores_133_process, .takes = &C::Takes_P133,
     .pick = &C::Pick_Up_133, .slides = false, .opened = &C::Open_P133,
     .release = {.before = kPanel | kSound, .extra = &C::Release_133, .no_sound = true, .to = eng::Vec2{658, 438}},
     .out = {0, 0}},
    {.chore = 134, .build = &C::Build_Rub, .step = &C::chores_134_process, .pick = &C::Loop_Pick_Up,
     .hint = hint({673, 150}, {353, 539}),
     .release = {.before = kSound | kPanel | kParticle, .hint = hint({673, 150}, {353, 539})}},
    {.chore = 135, .build = &C::Build_Rub, .step = &C::chores_135_process, .pick = &C::Loop_Pick_Up,
     .hint = hint({656, 82}, {405, 711}), .opened = &C::Open_P135,
     .release = {.before = kSound | kPanel, .hint = hint({656, 82}, {405, 711})}, .at_set_up = &C::eye_blink},
    {.chore = 156, .build = &C::Build_Scratch, .step = &C::chores_156_process, .take = &C::Pick_Up_156,
     .slides = false, .opened = &C::Open_P156,
     .release = {.before = kParticle | kSound | kPanel, .sound_at_end = true, .extra = &C::Release_156},
     .stage_in_opacity = true},
    {.chore = 157, .build = &C::Build_Drill, .step = &C::chores_157_process, .pick = &C::In_Use_Pick_Up,
     .hint = hint({670, 89}, {248, 421}),
     .release = {.before = kParticle | kSound | kPanel | kThrottle, .sound_at_end = true, .use_returns = true,
                 .extra = &C::Release_157, .ready_after = 0.5f, .hide_at_home = true}},
    {.chore = 158, .build = &C::Build_Dryer, .step = &C::chores_158_process, .pick = &C::Full_Size_Pick_Up,
     .hint = hint({670, 89}, {248, 421}),
     .release = {.before = kThrottle | kSound | kPanel | kParticle, .tool_scale = 0.5f, .sound_at_end = true}},
    {.chore = 159, .build = &C::Build_Rub, .step = &C::chores_159_process, .pick = &C::In_Use_Pick_Up,
     .hint = hint({677, 107}, {334, 646}),
     .release = {.before = kSound | kPanel | kThrottle, .sound_at_end = true, .use_returns = true,
                 .extra = &C::Release_159}},
    {.chore = 160, .build = &C::Build_Scratch, .step = &C::chores_160_process, .pick = &C::Pick_Up_160,
     .release = {.before = kParticle | kSound | kPanel | kThrottle, .extra = &C::Release_160,
                 .ready_after = 0.1f}},
    {.chore = 161, .build = &C::Build_Net, .step = &C::chores_161_process, .pick = &C::In_Use_Pick_Up,
     .release = {.before = kPanel, .use_returns = true, .ready_after = 0.5f, .hide_at_home = true},
     .out_in_use = true},
    {.chore = 162, .build = &C::Build_Scratch, .step = &C::chores_162_process, .pick = &C::Scratch_Pick_Up,
     .release = {.before = kSound | kPanel | kParticle | kThrottle, .use_returns = true, .ready_after = 0.5f,
                 .hide_at_home = true}},
    {.chore = 163, .build = &C::Build_Scratch, .step = &C::chores_163_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({693, 141}, {320, 360}),
     // The return's hint is not the start's: kept as it stands.
     .release = {.before = kPanel | kParticle | kThrottle, .sound_at_end = true,
                 .hint = hint({667, 157}, {368, 414})}},
    {.chore = 164, .build = &C::Build_Scratch, .step = &C::chores_164_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({705, 174}, {484, 496}),
     .release = {.before = kPanel | kParticle | kThrottle, .sound_at_end = true,
                 .hint = hint({705, 174}, {484, 496})}},
    {.chore = 165, .build = &C::Build_Scratch, .step = &C::chores_165_process, .pick = &C::Scratch_Pick_Up,
     .hint = hint({674, 104}, {383, 548}),
     .release = {.before = kPanel | kParticle | kThrottle, .sound_at_end = true,
                 .hint = hint({674, 104}, {383, 548})}},
    {.chore = 166, .build = &C::Build_Piggy, .step = &C::chores_166_process, .takes = &C::Takes_P166,
     .opened = &C::Open_P166, .releases = false},
    {.chore = 167, .build = &C::Build_Rub, .step = &C::chores_167_process,
     .hint = hint({674, 104}, {383, 548}),
     .release = {.before = kThrottle | kPanel | kSound | kParticle, .sound_at_end = true}},
};
// Ten rows for 26-35, fourteen for 122-135 and twelve for 156-167 make 36. Adding or dropping a
// row stops the build here until the count is changed too. A number above kLastChore also needs
// that constant raised, because P(n) indexes an array of kLastChore + 1 entries without a range
// check.
static_assert(std::size(kChores) == 36);

// Compares each row with the one before it, hence the start at 1. The test is >=, so a repeated
// number fails just as a falling one does: 35 followed by 122 passes, 35 followed by a second 35
// does not. Gaps between the ranges are allowed.
constexpr bool inChoreOrder() {
  for (std::size_t i = 1; i < std::size(kChores); ++i)
    if (kChores[i - 1].chore >= kChores[i].chore) return false;
  return true;
}
// The binary search in rowOf depends on this order. With a row out of place the search could step
// past it and report an existing chore as unknown at run time, so the mistake is caught while
// compiling instead.
static_assert(inChoreOrder());

}  // namespace

// The span is a view of the static table, with no copy made, so it and pointers to its rows stay
// valid for the whole run. Rows come out in rising chore number.
std::span<const Plinder_Chore> chores() { return kChores; }

// Finds the node that a touch or a release concerns. Rows 123, 126, 127, 129 and 131 carry many
// items and name a held member, which picks the item; for chore 123 that goes by Dragged_Index.
// Other rows fall back to the chore's single tool. That pointer starts null and stays so until a
// build member sets it, while stageIs and setStage take references, so a caller must have a real
// sprite before passing it on.
eng::Sprite* heldOf(C& scene, const Plinder_Chore& row) {
  // The brackets around scene.*row.held are required, because a call binds tighter than the
  // pointer-to-member operator.
  return row.held ? (scene.*row.held)(row.chore) : scene.P(row.chore).tool;
}

namespace {
// Maps a stage to an opacity for rows that keep it there: kReady gives 255, kInHand 254 and every
// other tag 252. The values lie so close to opaque that the change hardly shows on screen. The
// mapping cannot be reversed: kArriving, kReturning, kPlaced and kFinished all become 252.
constexpr uint8_t opacityOf(int tag) {
  return tag == plinder_tag::kReady ? 255 : tag == plinder_tag::kInHand ? 254 : 252;
}
}  // namespace

// Reads the stage from wherever the row keeps it; row 156 alone uses the opacity. There, stages
// that share 252 compare as equal: after setStage with kReturning, asking for kFinished is also
// true. With tags the match is exact.
bool stageIs(const eng::Sprite& tool, const Plinder_Chore& row, int tag) {
  return row.stage_in_opacity ? tool.opacity() == opacityOf(tag) : tool.tag() == tag;
}

// Writes one store and leaves the other untouched, so a stage set here has to be read back through
// stageIs with the same row. For row 156 the opacity is the stage: a fade or a setOpacity on that
// tool made elsewhere changes what stageIs answers.
void setStage(eng::Sprite& tool, const Plinder_Chore& row, int tag) {
  if (row.stage_in_opacity)
    tool.setOpacity(opacityOf(tag));
  else
    tool.setTag(tag);
}

// Returns a pointer into the static table, which the caller does not own, or null for a number
// this scene does not serve, so the result needs a check before use.
const Plinder_Chore* rowOf(int chore) {
  // Stops at the first row whose number is not below the one asked for. That is the row itself
  // when it exists, otherwise the next higher one: 122 lands on row 122, but so does 36.
  auto it = std::lower_bound(std::begin(kChores), std::end(kChores), chore,
                             [](const Plinder_Chore& row, int n) { return row.chore < n; });
  // The end test must come first, since 168 runs past the last row and there is nothing to read
  // there. The equality test then turns away numbers in a gap: 36 landed on row 122, the numbers
  // differ, and the result is null.
  return it != std::end(kChores) && it->chore == chore ? &*it : nullptr;
}

}  // namespace plinder
