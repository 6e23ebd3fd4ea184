// Strokes drawn into a stencil with a two-picture tool: a razor shaves hair off (chore 141, its blade above the
// finger), a towel wipes a dust cover away (chores 148 and 149, a patch each; chore 185, dirt over the whole scene
// in five clusters), a glue tube paints a glue line in along an oval (chore 152). Invisible markers over the work count once each; the last one finishes the picture at once.
// One step serves all five, read from their rows.
#include <iterator>
#include <span>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// Entries 0-30 in the left part of the patch, 31-67 in the right.
constexpr Vec2 kMarkers_T148[] = {
    {106, 603}, {136, 629}, {175, 638}, {219, 640}, {275, 636}, {317, 618}, {335, 580}, {330, 543}, {314, 512},
    {290, 480}, {255, 454}, {214, 442}, {174, 449}, {136, 465}, {110, 494}, {97, 525},  {96, 567},  {146, 589},
    {202, 595}, {250, 592}, {292, 568}, {133, 546}, {177, 555}, {220, 550}, {267, 537}, {150, 509}, {189, 518},
    {231, 511}, {171, 479}, {214, 482}, {51, 518},  {308, 662}, {361, 659}, {420, 659}, {480, 663}, {382, 608},
    {379, 570}, {436, 573}, {434, 609}, {462, 633}, {504, 643}, {546, 649}, {586, 646}, {629, 634}, {662, 609},
    {677, 574}, {682, 542}, {662, 512}, {641, 483}, {613, 457}, {579, 447}, {544, 447}, {509, 461}, {478, 479},
    {454, 513}, {444, 543}, {471, 592}, {514, 602}, {564, 603}, {609, 596}, {635, 567}, {487, 555}, {531, 563},
    {577, 560}, {501, 514}, {546, 525}, {600, 521}, {571, 489},
};
// Entries 34 and 35 share one point.
constexpr Vec2 kMarkers_T149[] = {
    {303, 798}, {303, 756}, {300, 708}, {261, 664}, {233, 626}, {214, 590}, {203, 547}, {199, 504}, {197, 464},
    {205, 423}, {219, 380}, {241, 339}, {266, 302}, {297, 254}, {302, 205}, {305, 170}, {371, 170}, {439, 171},
    {344, 226}, {402, 230}, {446, 256}, {443, 214}, {474, 290}, {502, 331}, {527, 374}, {548, 407}, {568, 482},
    {549, 559}, {527, 600}, {504, 639}, {478, 675}, {449, 707}, {443, 749}, {442, 789}, {372, 800}, {372, 800},
    {346, 755}, {398, 757}, {348, 708}, {398, 712}, {313, 664}, {375, 667}, {433, 663}, {284, 623}, {342, 629},
    {403, 629}, {461, 620}, {276, 576}, {330, 586}, {385, 592}, {436, 582}, {497, 573}, {255, 522}, {310, 532},
    {359, 535}, {414, 530}, {477, 532}, {498, 484}, {258, 468}, {306, 481}, {358, 486}, {427, 486}, {279, 418},
    {316, 367}, {368, 339}, {436, 352}, {500, 398}, {380, 413},
};
// A closed loop along the glue line, clockwise from the top.
constexpr Vec2 kMarkers_T152[] = {
    {348, 887}, {391, 881}, {428, 867}, {462, 838}, {488, 805}, {511, 765}, {514, 726}, {516, 680}, {513, 636},
    {503, 590}, {502, 546}, {501, 504}, {485, 458}, {481, 413}, {482, 373}, {479, 331}, {480, 289}, {473, 243},
    {473, 198}, {460, 162}, {434, 127}, {389, 105}, {349, 98},  {303, 110}, {268, 136}, {256, 183}, {247, 226},
    {249, 272}, {259, 322}, {268, 375}, {267, 436}, {263, 494}, {256, 547}, {240, 596}, {236, 643}, {231, 702},
    {227, 762}, {238, 817}, {266, 863}, {304, 887},
};
// Five clusters: the middle, lower right, lower left, upper right, upper left.
constexpr Vec2 kMarkers_T185[] = {
    {342, 676}, {427, 655}, {500, 574}, {443, 509}, {400, 444}, {332, 487}, {299, 542}, {306, 607}, {383, 616},
    {384, 538}, {672, 286}, {713, 227}, {721, 150}, {660, 91},  {624, 130}, {616, 195}, {628, 246}, {672, 197},
    {221, 215}, {189, 152}, {126, 128}, {53, 124},  {42, 198},  {92, 230},  {164, 231}, {126, 181}, {656, 735},
    {635, 796}, {655, 839}, {626, 834}, {245, 900}, {253, 932}, {185, 965}, {126, 936}, {52, 911},
};
// The hair's markers, spread over it in two passes.
constexpr Vec2 kMarkers_T141[] = {
    {352, 888}, {424, 916}, {501, 928}, {412, 864}, {480, 882}, {391, 814}, {452, 827}, {526, 844}, {435, 783},
    {503, 791}, {431, 738}, {490, 745}, {546, 746}, {470, 695}, {529, 695}, {416, 654}, {479, 644}, {380, 612},
    {432, 601}, {505, 609}, {344, 567}, {399, 561}, {458, 560}, {321, 521}, {369, 519}, {422, 518}, {306, 480},
    {360, 473}, {291, 437}, {337, 426}, {284, 392}, {319, 375}, {382, 910}, {462, 940}, {374, 858}, {445, 881},
    {514, 889}, {489, 834}, {400, 775}, {543, 791}, {468, 785}, {429, 697}, {506, 667}, {551, 663}, {524, 640},
    {506, 712}, {449, 664}, {477, 593}, {452, 627}, {400, 489}, {264, 355}, {299, 340}, {346, 603}, {370, 442},
    {561, 709}, {340, 916},
};
static_assert(std::size(kMarkers_T148) <= tuglet::kMarkerCount && std::size(kMarkers_T149) <= tuglet::kMarkerCount &&
              std::size(kMarkers_T152) <= tuglet::kMarkerCount && std::size(kMarkers_T185) <= tuglet::kMarkerCount &&
              std::size(kMarkers_T141) <= tuglet::kMarkerCount);

using T = chores_Tuglet;

struct Stroke_Row {
  int chore;
  int T::*stage;
  Sprite* T::*cover;  // the picture in the clip, which the probe must overlap to draw
  DrawNode* T::*stencil;
  ClippingNode* T::*clip;
  Sprite* T::*thumb;
  Sprite* T::*use;
  const char* cover_file;
  Vec2 cover_at;
  bool wipe;  // an inverted clip: the dots wipe the cover away; else they paint it in
  const char* thumb_file;
  Vec2 thumb_at;
  const char* use_file;
  std::span<const Vec2> markers;
  Vec2 probe_offset{};  // from the finger to the tool's working end, where the dots land
  float probe_scale = 1;
  const char* sound;
  float hold;
  double share;
  kit::Progress_Rule progress{};
  bool count_off_cover = false;  // the markers count on every move, not only over the cover
  bool hint_to_marker = false;   // the hint points at the first marker not yet counted
  bool silence_at_end = false;   // every sound stops before the sparkle
  Vec2 sparkle_at;
};

constexpr const char* kTowel = "Towel_Thumb 2_tg_148.png";
constexpr const char* kTowelUse = "Towel_Use 2_tg_148.png";

constexpr Stroke_Row kStrokes[] = {
    {.chore = 141,
     .stage = &T::Stage_T141,
     .cover = &T::Hair_T141,
     .stencil = &T::Scratch_Stencil_T141,
     .clip = &T::Scratch_Clip_T141,
     .thumb = &T::Tool_Thumb_T141,
     .use = &T::Tool_Use_T141,
     .cover_file = "Hair_tg_141.png",
     .cover_at = {416, 668},
     .wipe = true,
     .thumb_file = "Tools_Use_tg_141.png",
     .thumb_at = {624, 173},
     .use_file = "Tools_Use_tg_141.png",
     .markers = kMarkers_T141,
     .probe_offset = {0, 132},  // the razor's blade, at half the probe's size
     .probe_scale = 0.5f,
     .sound = "razor_sound1.mp3",
     .hold = 2.14f,
     .share = 1.7857142857,  // summed as a float: 56 markers end just under 100
     .progress = {.sum = kit::Share_Sum::Float},
     .sparkle_at = {416, 668}},
    {.chore = 148,
     .stage = &T::Stage_T148,
     .cover = &T::Dust_T148,
     .stencil = &T::Scratch_Stencil_T148,
     .clip = &T::Scratch_Clip_T148,
     .thumb = &T::Tool_Thumb_T148,
     .use = &T::Tool_Use_T148,
     .cover_file = "Dust_tg_148.png",
     .cover_at = {386, 543},
     .wipe = true,
     .thumb_file = kTowel,
     .thumb_at = {670, 130},
     .use_file = kTowelUse,
     .markers = kMarkers_T148,
     .sound = "towel_face_clean.mp3",
     .hold = 0.71f,
     .share = 1.47,  // 68 markers end at 99.96
     .sparkle_at = {386, 543}},
    {.chore = 149,
     .stage = &T::Stage_T149,
     .cover = &T::Dust_T149,
     .stencil = &T::Scratch_Stencil_T149,
     .clip = &T::Scratch_Clip_T149,
     .thumb = &T::Tool_Thumb_T149,
     .use = &T::Tool_Use_T149,
     .cover_file = "Dust_tg_149.png",
     .cover_at = {384, 484},
     .wipe = true,
     .thumb_file = kTowel,
     .thumb_at = {670, 130},
     .use_file = kTowelUse,
     .markers = kMarkers_T149,
     .sound = "towel_face_clean.mp3",
     .hold = 0.71f,
     .share = 1.47,
     .sparkle_at = {384, 484}},
    {.chore = 152,
     .stage = &T::Stage_T152,
     .cover = &T::Glue_Picture_T152,
     .stencil = &T::Scratch_Stencil_T152,
     .clip = &T::Scratch_Clip_T152,
     .thumb = &T::Tool_Thumb_T152,
     .use = &T::Tool_Use_T152,
     .cover_file = "Glue_tg_152.png",
     .cover_at = {372, 493},
     .wipe = false,
     .thumb_file = "Glue_Thumb_tg_152.png",
     .thumb_at = {670, 130},
     .use_file = "Glue_Use_tg_152.png",
     .markers = kMarkers_T152,
     .probe_offset = {-101, -71},  // the nozzle
     .sound = "Glue_Small.mp3",
     .hold = 1.07f,
     .share = 2.5,
     .sparkle_at = {372, 493}},
    // The towel of chore 185 is chore 148's.
    {.chore = 185,
     .stage = &T::Stage_T185,
     .cover = &T::Dirt_T185,
     .stencil = &T::Scratch_Stencil_T185,
     .clip = &T::Scratch_Clip_T185,
     .thumb = &T::Tool_Thumb_T148,
     .use = &T::Tool_Use_T148,
     .cover_file = "Dirt_tg_185.png",
     .cover_at = {384, 512},
     .wipe = true,
     .thumb_file = kTowel,
     .thumb_at = {670, 130},
     .use_file = kTowelUse,
     .markers = kMarkers_T185,
     .sound = "towel_face_clean.mp3",
     .hold = 0.71f,
     .share = 2.8571428571,
     .count_off_cover = true,
     .hint_to_marker = true,
     .silence_at_end = true,
     .sparkle_at = {384, 512}},
};

const Stroke_Row& strokeRow(int chore) {
  const Stroke_Row* row = kit::rowOf(kStrokes, chore);
  return row ? *row : kStrokes[0];
}

constexpr float kTaken = 0.9f;
constexpr float kDotRadius = 30;

}  // namespace

void chores_Tuglet::Build_Stroke(int chore) {
  const Stroke_Row& row = strokeRow(chore);
  for (std::size_t k = 0; k < row.markers.size(); ++k) Checkpoint_Markers[k]->setPosition(row.markers[k]);
  DrawNode*& stencil = this->*(row.stencil);
  stencil = DrawNode::create(2.0f);
  ClippingNode* clip = ClippingNode::create(stencil);
  this->*(row.clip) = clip;
  Sprite* cover = kit::sprite(row.cover_file, row.cover_at);
  this->*(row.cover) = cover;
  clip->addChild(cover);
  clip->setInverted(row.wipe);
  addChild(clip, 0);
  Sprite* thumb = kit::sprite(row.thumb_file, row.thumb_at);
  this->*(row.thumb) = thumb;
  addChild(thumb, 0);
  this->*(row.use) = Add_In_Hand(row.use_file);
}

void chores_Tuglet::Hint_Stroke(int chore) {
  const Stroke_Row& row = strokeRow(chore);
  Vec2 to = (this->*(row.cover))->position();
  if (row.hint_to_marker) {
    for (std::size_t k = 0; k < row.markers.size(); ++k)
      if (Checkpoint_Markers[k]->scale() == 1.0f) {
        to = Checkpoint_Markers[k]->position();
        break;
      }
  }
  OneWayMove((this->*(row.thumb))->position(), to, 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Stroke_Pick_Up(int chore) {
  const Stroke_Row& row = strokeRow(chore);
  Take_Thumb(this->*(row.thumb), this->*(row.use));
}

void chores_Tuglet::Stroke_Move(int chore) {
  const Stroke_Row& row = strokeRow(chore);
  Sprite* cover = this->*(row.cover);
  (this->*(row.use))->setPosition(Touch_Pos);
  Tool_Probe->setScale(row.probe_scale);
  // The dots land at the tool's working end, where the probe is.
  const kit::Scratch_Row<T> step{.probe_offset = row.probe_offset, .dot_offset = row.probe_offset,
                                 .dot_size = 2 * kDotRadius, .share = row.share,
                                 .count_off_cover = row.count_off_cover, .taken_scale = kTaken};
  Sprite* const covers[] = {cover};
  kit::scratchMove(
      {*this, covers, this->*(row.stencil), nullptr, std::span(Checkpoint_Markers).first(row.markers.size())}, step,
      {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
       .done = Done_Count,
       .contact = [&] { kit::throttledSound(Tool_Probe, Rub_Sound_Id, row.sound, row.hold); },
       .progress = [&](double share) { kit::addProgress(Progress_Bar, Percent_Label, share, row.progress); },
       .complete = [&] {
         this->*(row.stage) = tuglet::kDoneStroke;
         // What was never worked goes (or shows) at once with the rest.
         if (row.wipe) {
           cover->setVisible(false);
         } else {
           (this->*(row.stencil))->clear();
           (this->*(row.clip))->setInverted(true);
         }
         if (row.silence_at_end) AudioEngine::instance().stopAll();
         toolEndParticle(row.sparkle_at);
         Thumb_Finish(this->*(row.use), this->*(row.thumb));
       }});
}

void chores_Tuglet::Stroke_Release(int chore) {
  const Stroke_Row& row = strokeRow(chore);
  Send_Thumb_Home(this->*(row.use), this->*(row.thumb), true);
}
