// The colour picture chore 59 of the Morvask scene: five black-and-white parts, each with its coloured version
// behind a dot stencil. A tap on one of five numbered brushes chooses a colour and greys its part; dragging
// anywhere paints that colour into view along the finger, and every checkpoint marker of the colour under the
// paint counts once. The chore ends when every marker of every colour is reached. It also writes the colouring
// state for its own picture.
#include <algorithm>
#include <span>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "game/globals.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Vec2 kMarkers_Brown[] = {
    {236, 537}, {208, 723}, {363, 757}, {549, 703}, {454, 693}, {379, 618}, {526, 515},
    {239, 484}, {236, 448}, {196, 395}, {227, 414}, {225, 365}, {268, 442}, {303, 456},
    {361, 457}, {395, 453}, {454, 454}, {493, 448}, {533, 463}, {566, 501}, {562, 550},
};
constexpr Vec2 kMarkers_Sky_Blue[] = {
    {199, 753}, {233, 747}, {241, 716}, {219, 691}, {184, 698}, {177, 730}, {380, 777}, {357, 779}, {340, 766},
    {349, 742}, {368, 736}, {385, 755}, {505, 544}, {536, 548}, {562, 523}, {549, 489}, {513, 488}, {493, 509},
};
constexpr Vec2 kMarkers_Pink[] = {
    {217, 575}, {261, 574}, {281, 534}, {263, 496}, {219, 495}, {197, 537},
    {443, 722}, {472, 715}, {482, 690}, {458, 667}, {425, 700}, {433, 674},
};
constexpr Vec2 kMarkers_Green[] = {
    {218, 622}, {245, 639}, {317, 493}, {337, 466}, {261, 409}, {305, 412}, {287, 384}, {331, 391},
    {452, 402}, {424, 423}, {416, 459}, {409, 490}, {433, 522}, {440, 493}, {525, 438}, {556, 420},
};
constexpr Vec2 kMarkers_Yellow[] = {
    {577, 732}, {587, 694}, {559, 665}, {524, 679}, {513, 716}, {537, 740},
    {370, 646}, {397, 641}, {411, 613}, {389, 589}, {356, 595}, {349, 630},
};

// Per colour (slot k - 1 for colour k): its black-and-white part, its coloured image, what the colouring state
// records for it, and its markers.
struct Colour_59 {
  const char* part = nullptr;
  const char* image = nullptr;
  Color3B code{};
  int done = 0;
  std::span<const Vec2> markers{};
  Vec2 brush{};
};
constexpr Colour_59 kColours[] = {
    {.part = "Black_White_1_Morvask.png", .image = "brown_color_image_Morvask.png", .code = {94, 45, 24},
     .done = 12, .markers = kMarkers_Brown, .brush = {759, 420}},
    {.part = "Black_White_4_Morvask.png", .image = "sky_blue_color_image_Morvask.png", .code = {0, 185, 255},
     .done = 3, .markers = kMarkers_Sky_Blue, .brush = {758, 488}},
    {.part = "Black_White_3_Morvask.png", .image = "pink_color_image_Morvask.png", .code = {255, 146, 193},
     .done = 2, .markers = kMarkers_Pink, .brush = {761, 557}},
    {.part = "Black_White_2_Morvask.png", .image = "green_color_image_Morvask.png", .code = {16, 192, 7},
     .done = 5, .markers = kMarkers_Green, .brush = {761, 626}},
    {.part = "Black_White_5_Morvask.png", .image = "yallow_color_image_Morvask.png", .code = {255, 206, 23},
     .done = 2, .markers = kMarkers_Yellow, .brush = {761, 694}},
};
constexpr int kColourCount = static_cast<int>(std::size(kColours));
static_assert(kColourCount + 1 == sizeof(Chores_Morvask::Brushes_M59) / sizeof(Sprite*));
static_assert(kColourCount <= Chores_Morvask::kMarkerGroups && kColourCount < kColourSlots);
static_assert([] {
  for (const Colour_59& c : kColours)
    if (c.markers.size() > Chores_Morvask::kGroupMarkers) return false;
  return true;
}());

// The picture's own count of parts as the colouring state has always recorded it, though its colours' counts
// add up to 24; nothing in this scene reads it.
constexpr int kPictureParts = 23;
constexpr int kColourDone = 100;      // a colour whose markers are all reached
constexpr int kPictureDone = 1000;    // every colour, once the chore has ended
constexpr float kDotRadius = 20;
constexpr Color3B kChosenGrey{166, 166, 166};
// The brush paints round dots of radius 20 anywhere, and the markers under each point of its stroke count.
constexpr kit::Scratch_Row<M> kBrush{.dot_size = 2 * kDotRadius};

constexpr Chore_Row kColourChores[] = {
    // Nothing slides in and no hint shows: the brushes wait at once, and moves paint with no hold.
    {.chore = 59, .waiting = kWaitingM59, .drag = kWaitingM59, .tool = nullptr,
     .background = "color_picture_bg_Morvask.png",
     .arrival_wait = 0, .shows_panel = false, .arrival_hint_none = true, .build = &M::Build_Chore_59,
     .arrive = &M::Arrive_59, .tapped = &M::Pick_Up_59, .moved = &M::chores_59_process},
};

}  // namespace

std::span<const Chore_Row> colourChores() { return kColourChores; }

void Chores_Morvask::Build_Chore_59(const Chore_Row&) {
  for (int k = 1; k <= kColourCount; ++k) {
    const Colour_59& colour = kColours[k - 1];
    Picture_Parts_M59[k] = hiddenSprite(this, colour.part, {385, 575});
    Scratch_Stencils_M59[k] = DrawNode::create(2.0f);
    Scratch_Clips_M59[k] = ClippingNode::create(Scratch_Stencils_M59[k]);
    Color_Images_M59[k] = hiddenSprite(Scratch_Clips_M59[k], colour.image, {385, 575});
    addChild(Scratch_Clips_M59[k], 0);
  }
  for (int k = 1; k <= kColourCount; ++k) {
    Sprite* brush = hiddenSprite(this, kit::numbered("Brush_%d.png", k), kColours[k - 1].brush, 1);
    brush->setScale(0.8f);
    Label* label = Label::create(kit::numbered("%d", k), "CP_Calibri Regular.ttf", 32);
    label->setColor(Color3B::white());
    label->setPosition({brush->contentSize().width / 2, brush->contentSize().height / 2});
    brush->addChild(label, 2);
    Brushes_M59[k] = brush;
    Brush_Labels_M59[k] = label;
  }
}

void Chores_Morvask::Arrive_59(const Chore_Row&) {
  Second_Tool_Probe->setScale(0.5f);
  for (int k = 1; k <= kColourCount; ++k) {
    Picture_Parts_M59[k]->setVisible(true);
    Color_Images_M59[k]->setVisible(true);  // still unseen through its empty stencil
    Brushes_M59[k]->setVisible(true);
  }
  Get_Picture_Data();
  HiddenInClrPg();
}

void Chores_Morvask::Get_Picture_Data() {
  Total_Image_Part_For_Color = kColourCount;
  totalInternalParts = kPictureParts;
  for (int k = 1; k <= kColourCount; ++k) {
    color_code_1[k] = kColours[k - 1].code;
    color_done[k] = kColours[k - 1].done;
  }
}

void Chores_Morvask::HiddenInClrPg() {
  for (int k = 1; k <= kColourCount; ++k) {
    const std::span<const Vec2> places = kColours[k - 1].markers;
    for (std::size_t i = 0; i < places.size(); ++i) Checkpoint_Marker_Groups[k][i + 1]->setPosition(places[i]);
  }
}

void Chores_Morvask::Pick_Up_59(const Chore_Row&) {
  // A tap while the last choice settles (0.4 s) or on the brush already pulsing is ignored.
  const int brushes = std::min(Total_Image_Part_For_Color, kColourCount);
  int k = 1;
  while (k <= brushes && !(Brushes_M59[k]->boundingBox().containsPoint(Touch_Pos) &&
                           Background->numberOfRunningActions() == 0 && Brushes_M59[k]->numberOfRunningActions() == 0))
    ++k;
  if (k > brushes) return;
  Chosen_Color = k;
  logf("Chores_Morvask", "ColorSelect=%d,Prev_Button=%d", k, 0);
  kit::playOnce("CP_Click.mp3");
  for (int j = 1; j <= kColourCount; ++j) {
    Brushes_M59[j]->stopAllActions();
    Brushes_M59[j]->setScale(0.8f);
    Picture_Parts_M59[j]->setColor(Color3B::white());
  }
  Background->runAction(DelayTime::create(0.4f));
  Picture_Parts_M59[k]->setColor(kChosenGrey);
  Brushes_M59[k]->runAction(
      RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 0.85f), ScaleTo::create(0.2f, 0.8f))));
}

void Chores_Morvask::chores_59_process(const Chore_Row&) {
  const int c = Chosen_Color;
  if (!kit::inRange(c, kColourCount)) return;
  const std::span<Sprite* const> markers(&Checkpoint_Marker_Groups[c][1], kColours[c - 1].markers.size());
  const int needed = static_cast<int>(markers.size());
  // The move's ends are in GL space; under the banner squash the layer is not, so the step carries each point into
  // the stencil's space (through its clip) and the layer's, and the paint and the probe stay under the finger.
  kit::scratchAlong({*this, {}, Scratch_Stencils_M59[c], nullptr, markers}, kit::valuesOf(kBrush),
                    {.touch = Touch_Pos,
                     .previous = Prev_Touch_Pos,
                     .current = Cur_Touch_Pos,
                     .probe = Second_Tool_Probe,
                     .done = Color_Hits[c],
                     .marker =
                         [&](Sprite* marker) {
                           marker->setPosition(kit::kParked);
                           if (Color_Hits[c] >= needed) Color_Hits[c] = kColourDone;
                         },
                     .finished =
                         [this] {
                           for (int j = 1; j <= kColourCount; ++j)
                             if (Color_Hits[j] != kColourDone) return false;
                           return true;
                         },
                     .complete =
                         [this] {
                           for (int j = 1; j <= kColourCount; ++j) Color_Hits[j] = kPictureDone;
                           Stage = kBusy;
                           Chore_Complete = true;
                           ViewCompleteParticle(0);
                         }});
}
