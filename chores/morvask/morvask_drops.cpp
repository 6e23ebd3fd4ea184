// The item drop chores of the Morvask scene: 58, five books from the floor back onto the shelf. A book is taken
// from the floor, carried, and lands when it meets its own slot: it snaps there, hops, a sparkle marks it, and
// 0.6 s later the next book can be taken; the fifth starts the completion.
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;

namespace {

using M = Chores_Morvask;

constexpr Vec2 kFloor[] = {{414, 157}, {654, 135}, {91, 127}, {285, 45}, {543, 45}};
constexpr Vec2 kShelf[] = {{658, 588}, {215, 767}, {329, 768}, {132, 409}, {409, 590}};
constexpr int kBooks = static_cast<int>(std::size(kFloor));
static_assert(std::size(kShelf) == std::size(kFloor));
static_assert(kBooks + 1 == sizeof(Chores_Morvask::Floor_Books_M58) / sizeof(Sprite*));

// Nothing slides in: the books lie on the floor and the layer hands them over after 0.3 s.
constexpr Chore_Row kDropChores[] = {
    {.chore = 58, .waiting = 7, .drag = 8, .tool = nullptr, .background = "book_setup_color_bg_Morvask.png",
     .arrival_wait = 0.3f, .arrival_hint = {kFloor[0], kShelf[0], 0.4f}, .release_hint_none = true,
     .build = &M::Build_Chore_58, .arrive = &M::Arrive_58, .step = &M::chores_58_process,
     .tapped = &M::Pick_Book_58, .send_back = &M::Return_58},
};

constexpr double kBookShare = 20;

}  // namespace

std::span<const Chore_Row> dropChores() { return kDropChores; }

void Chores_Morvask::Build_Chore_58(const Chore_Row&) {
  for (int i = 1; i <= kBooks; ++i) {
    Floor_Books_M58[i] = hiddenSprite(this, kit::numbered("FloorBook_%d_Morvask.png", i), kFloor[i - 1], 2);
    Held_Books_M58[i] = hiddenSprite(this, kit::numbered("ShellBook_%d_Morvask.png", i), kShelf[i - 1]);
    Shelf_Slots_M58[i] = hiddenSprite(this, kit::numbered("ShellBook_%d_Morvask.png", i), kShelf[i - 1]);
  }
}

void Chores_Morvask::Arrive_58(const Chore_Row&) {
  for (int i = 1; i <= kBooks; ++i) Floor_Books_M58[i]->setVisible(true);
}

void Chores_Morvask::Pick_Book_58(const Chore_Row& chore) {
  int i = 1;
  while (i <= kBooks && !(Floor_Books_M58[i]->isVisible() && Floor_Books_M58[i]->boundingBox().containsPoint(Touch_Pos)))
    ++i;
  if (i > kBooks) return;
  Stage = chore.drag;
  Dragged_Index = i;
  kit::playOnce("touch_.mp3");
  Overlay.hand().HideHand();
  Progress_Back->setVisible(true);
  Floor_Books_M58[i]->setVisible(false);
  Held_Books_M58[i]->setVisible(true);
  Held_Books_M58[i]->setPosition(Touch_Pos);
  Held_Books_M58[i]->setLocalZOrder(2);
}

void Chores_Morvask::chores_58_process(const Chore_Row& chore) {
  // The index comes from a counter: a book number outside 1-5 names nothing.
  const int i = Dragged_Index;
  if (i < 1 || i > kBooks) return;
  Sprite* book = Held_Books_M58[i];
  book->setPosition(Touch_Pos);
  Sprite* slot = Shelf_Slots_M58[i];
  if (!book->boundingBox().intersectsRect(slot->boundingBox())) return;

  Stage = kBusy;
  ++Done_Count;
  kit::addProgress(Progress_Bar, Percent_Label, kBookShare);
  kit::playOnce("bubble_pop.mp3");
  book->setPosition(slot->position());
  kit::playOnce("jumping.mp3");
  book->runAction(JumpBy::create(0.5f, {0, 0}, 50, 1));
  ToolEnd(slot->position());
  // Only a landed book moves the chore on; the last one starts the completion.
  const int waiting = chore.waiting;
  if (Done_Count >= kBooks) Chore_Complete = true;
  runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this, waiting] {
                               if (Done_Count < kBooks) {
                                 Stage = waiting;
                                 return;
                               }
                               Progress_Bar->setPercentage(100);
                               Percent_Label->setString("100%");
                               ViewCompleteParticle(0);
                             })));
}

void Chores_Morvask::Return_58(const Chore_Row& chore) {
  const int i = Dragged_Index;
  if (i < 1 || i > kBooks) return;
  Sprite* book = Held_Books_M58[i];
  book->runAction(Sequence::create(MoveTo::create(0.2f, kFloor[i - 1]), Hide::create()));
  const int waiting = chore.waiting;
  Floor_Books_M58[i]->runAction(Sequence::create(DelayTime::create(0.2f), Show::create(),
                                                 kit::unlessComplete(Chore_Complete, [this, book, waiting] {
                                                   book->setLocalZOrder(1);
                                                   Stage = waiting;
                                                 })));
}
