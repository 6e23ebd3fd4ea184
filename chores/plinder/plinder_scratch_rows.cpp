// The scratch chores of the Plinder scene as rows: pictures, tool, probe, dots, sound, marker layouts and the
// completion's choices. Chores 28 to 130 number their markers from 1, the later ones from 0; a layout lists them
// in number order either way, and every named marker goes through markerSlot.
#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include "chores/kit/opacity_states.h"
#include "chores/kit/rows.h"

#include "chores/plinder/plinder_scratch.h"

namespace plinder {

using eng::Vec2;

namespace {

// layMarkers still puts such a marker at the parked place, so it keeps its slot and the numbers
// after it don't shift.
constexpr Vec2 P = C::kParked;  // a marker the chore never lays

// The 41st is never laid, so chore 28 has to pass every one of the other 42 it tests.
constexpr Vec2 kBasinMarkers[] = {
    {233, 511}, {287, 521}, {347, 521}, {389, 521}, {440, 520}, {505, 512}, {555, 495}, {589, 461}, {591, 425},
    {590, 366}, {542, 328}, {497, 303}, {436, 286}, {383, 286}, {322, 297}, {278, 310}, {237, 337}, {218, 365},
    {205, 408}, {207, 466}, {287, 458}, {392, 412}, {401, 252}, {622, 389}, {340, 470}, {450, 470}, {520, 450},
    {300, 400}, {360, 360}, {450, 360}, {520, 390}, {480, 420}, {270, 360}, {330, 420}, {430, 420}, {560, 420},
    {400, 330}, {470, 310}, {300, 330}, {227, 288}, P,          {327, 469}, {350, 257}, {507, 274},
};
// Chore 28 tests only the first 43, so the 44th, at {507, 274}, is placed but never counts. This
// is also the one layout put down by Lay_Setup_Markers rather than at pick-up.
static_assert(std::size(kBasinMarkers) == 44);

// The 33rd is laid but never tested.
constexpr Vec2 kFrameMarkers[] = {
    {232, 718}, {344, 719}, {437, 717}, {536, 705}, {226, 610}, {364, 604}, {488, 598}, {541, 532}, {399, 517},
    {262, 502}, {244, 422}, {379, 413}, {483, 404}, {526, 327}, {387, 312}, {262, 292}, {310, 239}, {475, 237},
    {256, 659}, {490, 725}, {243, 242}, {302, 744}, {301, 290}, {420, 660}, {300, 560}, {430, 560}, {320, 460},
    {450, 460}, {330, 370}, {450, 360}, {530, 440}, {530, 250}, {320, 330},
};
// Of the 32 tested, 28 are enough, so up to four can be missed.
static_assert(std::size(kFrameMarkers) == 33);

// The rows run from the top down, alternately left to right and right to left. Chore 31 names no
// single marker, so here the order is only for reading; 43 of the 46 are enough.
constexpr Vec2 kWindowMarkers[] = {
    {290, 686}, {326, 686}, {361, 686}, {400, 685}, {459, 685}, {496, 687},  //
    {480, 650}, {425, 650}, {370, 650}, {315, 650}, {273, 650},              //
    {280, 610}, {335, 610}, {390, 610}, {445, 610}, {496, 610},              //
    {490, 557}, {435, 557}, {380, 557}, {325, 557}, {273, 557},              //
    {280, 501}, {335, 501}, {390, 501}, {445, 501}, {496, 501},              //
    {490, 460}, {435, 460}, {380, 460}, {325, 460}, {273, 460},              //
    {280, 400}, {335, 400}, {390, 400}, {445, 400}, {496, 400},              //
    {470, 340}, {400, 340}, {330, 340}, {273, 340},                          //
    {290, 290}, {360, 290}, {430, 290}, {496, 290},                          //
    {463, 256}, {488, 256},
};
// rowsFit doesn't compare a row's `counted` with the length of its layout. The markers are shared
// by the scratch chores, so with a layout shorter than `counted` the surplus markers would be
// tested wherever they last stood. When a layout changes, change this size and the row's `counted`
// together.
static_assert(std::size(kWindowMarkers) == 46);

// Chore 34 ends at 24 of these 25, so a single marker can be missed.
constexpr Vec2 kShirtMarkers[] = {
    {250, 731}, {329, 733}, {413, 733}, {566, 716}, {647, 671}, {631, 611}, {595, 568}, {525, 617}, {412, 661},
    {287, 667}, {214, 609}, {157, 547}, {300, 560}, {400, 570}, {500, 540}, {320, 480}, {430, 480}, {520, 460},
    {300, 400}, {410, 390}, {520, 380}, {320, 320}, {430, 300}, {542, 211}, {551, 288},
};
static_assert(std::size(kShirtMarkers) == 25);

// 30 of the 31 have to be passed.
constexpr Vec2 kBagMarkers[] = {
    {275, 637}, {350, 633}, {441, 628}, {499, 622}, {242, 585}, {349, 585}, {445, 575}, {208, 503},
    {297, 499}, {389, 493}, {459, 484}, {540, 420}, {450, 415}, {360, 415}, {270, 420}, {180, 420},
    {172, 340}, {262, 340}, {352, 335}, {442, 330}, {532, 325}, {490, 262}, {400, 258}, {300, 262},
    {200, 262}, {235, 182}, {299, 182}, {425, 181}, {508, 198}, {562, 248}, {427, 231},
};
static_assert(std::size(kBagMarkers) == 31);

// The right wall keeps its ends at x 656 and x 761 (the last beyond the probe 70 left of a finger at the screen's
// edge); the others lie where a finger at the edge still brings the probe over them.
constexpr Vec2 kRoomMarkers[] = {
    {103, 747}, {142, 786}, {191, 828}, {243, 850}, {295, 892}, {350, 904}, {417, 904}, {477, 850}, {529, 802},
    {585, 773}, {634, 731}, {700, 644}, {705, 580}, {690, 520}, {710, 460}, {700, 400}, {761, 335}, {656, 270},
    {87, 777},  {60, 716},  {85, 656},  {50, 595},  {80, 534},  {45, 474},  {75, 413},  {37, 352},  {70, 292},
    {45, 231},  {65, 170},  {113, 1007}, {230, 1000}, {352, 997}, {464, 1003}, {565, 991}, {680, 985}, {200, 650},
    {300, 700}, {400, 720}, {500, 680}, {300, 550}, {420, 560}, {540, 560}, {250, 420}, {400, 400}, {550, 420},
};
// 40 of the 45 are enough. The slack of five matters here, because the probe runs 70 left of the
// finger and the right wall is hard to reach.
static_assert(std::size(kRoomMarkers) == 45);

// The row's first_number is 0, so the numbers in the margin are also the indices into this array.
// 46 of the 47 have to be passed.
constexpr Vec2 kPaintMarkers[] = {
    {391, 561},                                                                  // 0
    {245, 778}, {308, 810}, {409, 795}, {506, 794},                              // 1-40 in nine rows
    {540, 745}, {440, 740}, {340, 745}, {240, 740},                              //
    {160, 700}, {260, 700}, {360, 705}, {460, 700}, {555, 700},                  //
    {520, 655}, {420, 660}, {320, 655}, {220, 660},                              //
    {150, 620}, {250, 615}, {350, 620}, {450, 615}, {550, 610},                  //
    {500, 575}, {290, 575}, {200, 570}, {130, 580},                              //
    {160, 545}, {260, 540}, {470, 530}, {555, 540},                              //
    {530, 495}, {440, 500}, {330, 505}, {230, 500},                              //
    {501, 465}, {388, 473}, {277, 493}, {176, 510}, {123, 528}, {193, 505},      //
    {119, 803}, {178, 794}, {139, 755}, {175, 755}, {135, 681}, {127, 607},      // 41-46
};
static_assert(std::size(kPaintMarkers) == 47);

// Numbered from 0 like the paint layout. The chore ends at 43 of 48, so five can be missed.
constexpr Vec2 kCoffeeMarkers[] = {
    {512, 118},                                                                                 // 0
    {11, 195},  {39, 232},  {80, 245},  {122, 205}, {160, 160}, {195, 120}, {230, 170}, {262, 240},  // 1-31
    {300, 200}, {330, 130}, {365, 105}, {400, 160}, {430, 230}, {460, 260}, {490, 200}, {520, 170},
    {550, 240}, {580, 265}, {610, 210}, {630, 150}, {660, 110}, {690, 170}, {700, 240}, {670, 255},
    {640, 200}, {600, 120}, {700, 130}, {715, 200}, {734, 229}, {745, 122}, {723, 274},
    {292, 309}, {339, 309}, {410, 314},                                                         // 32-34
    {321, 155}, {166, 210}, {252, 209}, {338, 209}, {424, 208}, {510, 208}, {596, 207},         // 35-41
    {145, 219}, {15, 164},  {15, 136},  {27, 117},  {40, 86},   {64, 91},                       // 42-47
};
static_assert(std::size(kCoffeeMarkers) == 48);

// Ten or eleven around each spot; the first of each group (0, 10, 20, 30) is the spot's key.
constexpr Vec2 kSofaMarkers[] = {
    {239, 786}, {268, 784}, {314, 781}, {319, 737}, {283, 737}, {255, 697}, {302, 691}, {341, 671}, {233, 754},
    {76, 485},  {128, 481}, {179, 474}, {179, 438}, {137, 440}, {94, 430},  {94, 381},  {136, 389}, {200, 373},
    {195, 422}, {241, 320}, {298, 320}, {341, 287}, {285, 276}, {250, 246}, {290, 232}, {329, 254}, {335, 228},
    {272, 255}, {355, 304}, {539, 475}, {587, 486}, {627, 486}, {650, 464}, {647, 404}, {598, 441}, {562, 441},
    {554, 388}, {585, 381}, {641, 373}, {530, 367},
};
// The keys are found by number alone: entry 10 is {128, 481}, entry 20 is {298, 320} and entry 30
// is {587, 486}. Inserting or removing an entry before one of them would tie its spot to another
// place, and the checks below would still pass as long as the number is tested.
static_assert(std::size(kSofaMarkers) == 40);

// 58 of the 65 are enough, so seven can be missed.
constexpr Vec2 kCarpetMarkers[] = {
    {119, 628}, {215, 627}, {310, 626}, {405, 624}, {500, 623}, {598, 621},                          // 0-5
    {577, 578}, {505, 570}, {430, 565}, {355, 560}, {280, 555}, {205, 550}, {134, 545},              // 6-12
    {137, 488}, {223, 487}, {309, 487}, {395, 486}, {481, 486}, {567, 485}, {653, 484},              // 13-19
    {657, 430}, {582, 432}, {507, 434}, {432, 436}, {357, 438}, {282, 440}, {207, 441}, {130, 442},  // 20-27
    {125, 381}, {195, 380}, {265, 379}, {335, 378}, {405, 377}, {475, 376}, {548, 375},              // 28-34
    {598, 319}, {565, 356}, {532, 275}, {499, 350}, {466, 265}, {433, 345}, {400, 270}, {367, 340},  // 35-50
    {334, 280}, {301, 352}, {268, 268}, {235, 330}, {202, 290}, {169, 356}, {136, 265}, {107, 318},
    {113, 219}, {206, 221}, {299, 222}, {392, 223}, {485, 225}, {578, 226}, {670, 227},              // 51-57
    {631, 176}, {540, 178}, {450, 180}, {360, 182}, {270, 183}, {111, 185}, {165, 185},              // 58-64
};
static_assert(std::size(kCarpetMarkers) == 65);

// 53 to 56 stay parked, so 58 of the 60 laid must be passed.
constexpr Vec2 kTubMarkers[] = {
    {110, 415}, {188, 415}, {283, 414}, {388, 413}, {458, 411}, {523, 411}, {579, 410}, {656, 396}, {658, 373},
    {596, 370}, {530, 384}, {465, 378}, {400, 372}, {335, 366}, {270, 362}, {200, 360}, {130, 358}, {61, 357},
    {75, 321},  {152, 320}, {229, 319}, {306, 318}, {383, 317}, {460, 316}, {537, 315}, {614, 315}, {691, 314},
    {689, 279}, {609, 275}, {529, 271}, {449, 267}, {369, 263}, {289, 260}, {209, 257}, {128, 254}, {128, 216},
    {214, 208}, {300, 200}, {386, 192}, {472, 185}, {560, 178}, {548, 142}, {490, 129}, {430, 135}, {370, 140},
    {310, 145}, {255, 150}, {203, 153}, {682, 246}, {657, 208}, {375, 309}, {473, 204}, {148, 195}, P,
    P,          P,          P,          {620, 230}, {540, 225}, {300, 235}, {200, 290}, {420, 350}, {560, 345},
    {250, 390},
};
// The four parked entries are part of the 64 that the row counts, but they can't be passed, so the
// real slack is two and not six.
static_assert(std::size(kTubMarkers) == 64);

// 66 of the 69 have to be passed.
constexpr Vec2 kEarMarkers[] = {
    {358, 731}, {417, 732}, {409, 773}, {477, 750}, {500, 723}, {550, 690}, {480, 690}, {410, 690}, {340, 690},
    {270, 650}, {340, 650}, {410, 650}, {480, 650}, {560, 650}, {500, 610}, {430, 610}, {360, 610}, {290, 610},
    {230, 570}, {300, 570}, {370, 570}, {440, 570}, {510, 570}, {480, 530}, {410, 530}, {340, 530}, {270, 530},
    {230, 490}, {300, 490}, {370, 490}, {440, 490}, {510, 490}, {470, 450}, {400, 450}, {330, 450}, {260, 450},
    {250, 410}, {320, 410}, {390, 410}, {460, 410}, {440, 370}, {370, 370}, {300, 370}, {289, 202}, {313, 239},
    {367, 239}, {403, 275}, {433, 321}, {320, 304}, {353, 557}, {219, 610}, {572, 530}, {219, 450}, {540, 410},
    {300, 330}, {250, 250}, {450, 720}, {300, 730}, {260, 700}, {530, 470}, {560, 560}, {230, 370}, {500, 350},
    {350, 280}, {440, 280}, {380, 205}, {520, 300}, {230, 300}, {562, 603},
};
static_assert(std::size(kEarMarkers) == 69);

// 48 of the 49 have to be passed, which leaves a slack of one.
constexpr Vec2 kBoardMarkers[] = {
    {346, 818}, {376, 804}, {418, 778}, {330, 760}, {365, 755}, {400, 750}, {435, 745}, {440, 700}, {405, 700},
    {370, 700}, {335, 700}, {325, 645}, {360, 645}, {395, 645}, {430, 645}, {440, 590}, {405, 590}, {370, 590},
    {335, 590}, {320, 535}, {355, 535}, {390, 535}, {425, 535}, {443, 480}, {408, 480}, {373, 480}, {338, 480},
    {318, 425}, {353, 425}, {388, 425}, {423, 425}, {435, 370}, {400, 370}, {365, 370}, {330, 370}, {330, 315},
    {370, 315}, {410, 315}, {420, 265}, {380, 270}, {335, 275}, {404, 212}, {367, 232}, {353, 209}, {380, 193},
    {361, 257}, {425, 308}, {431, 250}, {397, 667},
};
static_assert(std::size(kBoardMarkers) == 49);

// --- the pictures of each chore, in the order they are built

constexpr Piece kBasin[] = {
    {.file = "Wash_basin_dust_plinder.png", .at = {401, 411}, .place = Place::Clip, .target = true, .end = End::Away},
};
// Here the dots reveal instead of erase: the dust lies whole in the chore layer and the clip shows
// the frame over it only where dots were drawn. A piece's place in these lists is also its index
// in the chore's targets, and the step, the completion and the hooks all rely on that.
constexpr Piece kFrame[] = {
    {.file = "Frame_dust_plinder.png", .at = {392, 479}, .scale = {1, 0.9f}, .target = true, .end = End::Away},
    {.file = "Frame_plinder.png", .at = {385, 484}, .place = Place::Clip},
};
// The same window picture is built twice. The copy in the clip appears dot by dot over the dust;
// the whole one lies under the dust, so when the completion moves the dust away, gaps between the
// strokes vanish at once.
constexpr Piece kWindow[] = {
    {.file = "Window_plinder_part.png", .at = {385, 484}},
    {.file = "Window_dust_plinder.png", .at = {392, 479}, .target = true, .end = End::Away},
    {.file = "Window_plinder_part.png", .at = {385, 484}, .place = Place::Clip},
};
// The wrap is what gets erased, but the shirt under it is the target, so the shirt's box decides
// where the iron works. The completion hides whatever is left of the wrap.
constexpr Piece kShirt[] = {
    {.file = "T_Shirt_plinder.png", .at = {385, 484}, .target = true},
    {.file = "wrap_T_Shirt_plinder.png", .at = {385, 484}, .place = Place::Clip, .end = End::Hidden},
};
// The third picture is the clean bag again, whole and hidden. The completion shows it as the dirty
// bag goes away, so that patches the brush never reached don't stay empty.
constexpr Piece kBag[] = {
    {.file = "bag_plinder.png", .at = {389, 444}, .target = true, .end = End::Away},
    {.file = "clean_bag_plinder.png", .at = {389, 444}, .place = Place::Clip},
    {.file = "clean_bag_plinder.png", .at = {389, 444}, .hidden = true, .end = End::Shown},
};
// The clip holds the same picture as the row's background, at the same place. Once the dust is
// moved away the background shows through wherever no dots were drawn, and no separate finished
// picture is needed.
constexpr Piece kRoom[] = {
    {.file = "Process_010_dust_plinder.png", .at = {386, 523}, .target = true, .end = End::Away},
    {.file = "Process_010_bg_plinder.png", .at = {384, 512}, .place = Place::Clip},
};
// The full paint is hidden, yet its box gates the spraying.
constexpr Piece kPaint[] = {
    {.file = "Process_012_paint_plinder.png", .at = {357, 594}, .place = Place::Scene, .hidden = true,
     .target = true, .end = End::Shown},
    {.file = "Process_012_paint_plinder.png", .at = {357, 594}, .place = Place::Clip},
};
// The drip switch has to stay second, because addDrip takes it from index 1. The dust has to come
// after it, since the clip, and with it the call of addDrip, comes with the first Clip piece.
constexpr Piece kCoffee[] = {
    {.file = "coffe_machine2_plinder.png", .at = {379, 511}},
    {.file = "coffe_machine3_plinder.png", .at = {555, 539}},  // the drip switch
    {.file = "Coffe_dustchange_plinder.png", .at = {384, 204}, .place = Place::Clip, .target = true,
     .end = End::Hidden},
};
// The mark and the colour of a spot share one centre, so the colour appears exactly where the mark
// stood.
constexpr Vec2 kSpots[] = {{290, 738}, {137, 431}, {290, 279}, {595, 432}};
// Hidden when built and first shown by the blink that Pick_Up_160 starts. It is a target from the
// outset, so its box gates the spray.
constexpr Piece spotMark(int k) {
  return {.file = "sofa_Mark_plinder.png", .at = kSpots[k], .place = Place::Scene, .hidden = true, .target = true};
}
// Not a target, and its end is left at Stays: spotsDone shows the colours one by one during play,
// and by the time the chore completes all four are visible.
constexpr Piece spotColour(int k) {
  return {.file = "sofa_Color_plinder.png", .at = kSpots[k], .place = Place::Scene, .hidden = true};
}
// keepSpots relies on this order: index 0 is the paint, 1 to 4 are the marks and 5 to 8 are the
// colours of the same spots. The paint is no target, so spraying works only over a mark even
// though the paint picture lies elsewhere too.
constexpr Piece kSofa[] = {
    {.file = "paint_plinder.png", .at = {364, 509}, .place = Place::Clip},
    spotMark(0),   spotMark(1),   spotMark(2),   spotMark(3),
    spotColour(0), spotColour(1), spotColour(2), spotColour(3),
};
// The dirt is both the erased cover and the target. The clean carpet under it is built whole, so
// moving the dirt away at the end leaves a finished picture.
constexpr Piece kCarpet[] = {
    {.file = "Carpet_plinder.png", .at = {383, 415}},
    {.file = "Carpet_Dust_plinder.png", .at = {382, 414}, .place = Place::Clip, .target = true, .end = End::Away},
};
// Built like the carpet: a clean picture below and the dirt in an inverted clip above it.
constexpr Piece kTub[] = {
    {.file = "bathtub_plinder.png", .at = {382, 268}},
    {.file = "bathtub_disrt_plinder.png", .at = {386, 265}, .place = Place::Clip, .target = true, .end = End::Away},
};
// The dirt is the only piece, so rubbing it off uncovers the background itself.
constexpr Piece kEar[] = {
    {.file = "ear_dust_plinder.png", .at = {387, 480}, .place = Place::Clip, .target = true, .end = End::Away},
};
// Dots beyond the board's outline show nothing: the clip holds the coloured board alone.
constexpr Piece kBoard[] = {
    {.file = "Skateboard_normal_plinder.png", .at = {384, 512}, .target = true},
    {.file = "Skateboard_Color_use_plinder.png", .at = {382, 515}, .place = Place::Clip},
    {.file = "Skateboard_Color_use_plinder.png", .at = {382, 515}, .hidden = true, .end = End::Shown},
};

// The tool is built with picture 1, so the loop opens on picture 2 to show a change at once and
// comes back to 1 last. At 0.3 s a frame one round takes 0.9 s.
constexpr const char* kBrushFrames[] = {"coffee_Brush_2_plinder.png", "coffee_Brush_3_plinder.png",
                                        "coffee_Brush_1_plinder.png"};
// Starts on the second picture for the same reason as the brush; one round takes 0.6 s.
constexpr const char* kSprayFrames[] = {"sofa_spray_2_plinder.png", "sofa_spray_1_plinder.png"};

// The drip goes under the clip, after the machine's pictures.
void addDrip(C& c) {
  // Runs in the middle of Build_Scratch, when the clip has been created but not yet added. By then
  // the two machine pictures are in the targets, while the dust, the tool and the tool's particle
  // don't exist yet.
  Chore_Nodes& n = c.P(156);
  c.Drip_Switch_P156 = n.targets.size() > 1 ? n.targets[1] : nullptr;
  c.Drip_Particle_P156 = eng::ParticleSystem::create("coffee_drop.plist");
  c.Drip_Particle_P156->setPosition(334, 484);
  // Endless but hidden: Open_P156 shows it when the chore opens and the tap on the switch in
  // Pick_Up_156 hides it.
  c.Drip_Particle_P156->setDuration(eng::ParticleSystem::kDurationInfinite);
  c.Drip_Particle_P156->setVisible(false);
  n.layer->addChild(c.Drip_Particle_P156);
}

// The `built` hook, called at the end of Build_Scratch when the pieces are all in place. Spots are
// numbered from 1, so slot 0 of both arrays isn't filled here.
void keepSpots(C& c) {
  const std::vector<eng::Sprite*>& built = c.P(160).targets;
  // The second test keeps k + 4 inside the list: with the nine sofa pieces, spot 4 takes its mark
  // from index 4 and its colour from index 8.
  for (std::size_t k = 1; k <= 4 && k + 4 < built.size(); ++k) {
    c.Spot_Marks_P160[k] = built[k];
    c.Spot_Colours_P160[k] = built[k + 4];
  }
}

// Declared ahead because the table and the function need each other: row 160 stores its address,
// and its body looks that row up in the table.
bool spotsDone(C& c);

// One row per chore, in which an unnamed field keeps the default from Scratch_Chore. `limit` is
// usually below `counted`, so that a few markers can be missed. In the rows with a limit, share
// times limit stays at or under 100: chore 31 gets 43 × 2.3 = 98.9 and chore 130 gets 40 × 2.5 =
// 100. The completion sets the bar to 100, so a shortfall doesn't show. Row 160 has no limit and
// ends through its `spots` hook instead.
constexpr Scratch_Chore kScratch[] = {
    {.chore = 28, .background = "Wash_basin_bg_plinder.png", .pieces = kBasin, .inverted = true,
     .tool = "Sponge_plinder.png", .tool_at = {1633, 155}, .particle = "bubble_sponge.plist",
     .scratch = {.dot_offset = {10, 0}, .dot_size = 30, .share = 2.3, .limit = 42}, .probe_scale = 0.3f,
     .sound = "Gorvel_soap_rubbing.mp3", .markers = kBasinMarkers, .lay_at_setup = true, .counted = 43},
    {.chore = 30, .background = "Frame_clean_bg.png", .pieces = kFrame, .clip_in_scene = true,
     .tool = "Wiper_plinder.png", .tool_at = {1634, 102}, .tool_scale = {1.1f, 1.1f}, .particle = "dirtDust.plist",
     .particle_at = {60, 80}, .particle_scale = {0.7f, 0.6f}, .scratch = {.probe_offset = {0, 90},
     .dot_offset = {-20, 80}, .dot_size = 60, .share = 3.3, .limit = 28, .hide_off_cover = false},
     .up_stroke = &C::Up_Stroke_P30, .sound = "sponge.mp3", .hold = 0.8f, .markers = kFrameMarkers, .counted = 32,
     .stop_throttle = false, .stop_sound = false},
    {.chore = 31, .background = "Window_bg_plinder.png", .pieces = kWindow, .tool = "Wiper_plinder.png",
     .tool_at = {1657, 87}, .tool_scale = {1.1f, 1.1f}, .particle = "dirtDust.plist", .particle_at = {60, 100},
     .particle_scale = {0.7f, 0.6f}, .scratch = {.probe_offset = {0, 70}, .dot_offset = {10, 22}, .dot_size = 23,
     .share = 2.3, .limit = 43, .hide_off_cover = false}, .probe_scale = 0.1f, .up_stroke = &C::Up_Stroke_P31,
     .sound = "sponge.mp3", .hold = 0.8f, .markers = kWindowMarkers, .counted = 46,
     .label = kit::Label_Moment::Before_Adding, .stop_throttle = false, .stop_sound = false},
    {.chore = 34, .background = "iron_cloth_bg_plinder.png", .pieces = kShirt, .inverted = true,
     .tool = "Iron_plinder.png", .tool_at = {1668, 138}, .particle = "CI_Iron.plist", .particle_at = {20, 30},
     .particle_scale = {0.7f, 0.6f}, .scratch = {.dot_offset = {10, 0}, .dot_size = 100, .share = 4.1, .limit = 24,
     .hide_off_cover = false}, .probe_scale = 0.5f, .sound = "m_ironcloth1.mp3", .markers = kShirtMarkers,
     .counted = 25, .stop_throttle = false, .stop_sound = false},
    {.chore = 124, .background = "bag_Shadow_plinder.png", .pieces = kBag, .tool = "brush_plinder.png",
     .tool_at = {1633, 155}, .particle = "dirtDust.plist", .particle_at = {40, 40}, .scratch = {.dot_offset = {10, 0},
     .dot_size = 30, .share = 3.3, .limit = 30}, .probe_scale = 0.5f, .sound = "brush.mp3", .markers = kBagMarkers,
     .counted = 31, .stop_sound = false},
    {.chore = 130, .background = "Process_010_bg_plinder.png", .pieces = kRoom, .tool = "dust_remove_brush_plinder.png",
     .tool_at = {1645, 126}, .arrives = false, .particle = "dirtDust.plist", .particle_at = {60, 80},
     .scratch = {.probe_offset = {-70, 0}, .dot_offset = {-18, 0}, .dot_size = 70, .share = 2.5, .limit = 40,
     .hide_off_cover = false}, .sound = "brush.mp3", .markers = kRoomMarkers, .counted = 45},
    {.chore = 132, .background = "Process_012_bg_plinder.png", .pieces = kPaint, .tool = "Process_012_tool_plinder.png",
     .tool_at = {1635, 91}, .arrives = false, .particle = "yellow_spray.plist", .particle_at = {170, 235},
     .scratch = {.probe_offset = {-5, 146}, .dot_offset = {-50, 150}, .dot_size = 50, .share = 2.1, .limit = 46,
     .hide_off_cover = false}, .sound = "spray.mp3", .markers = kPaintMarkers, .first_number = 0, .counted = 47,
     .sparkle = {391, 504}, .done_tag = plinder_tag::kFinished},
    {.chore = 156, .background = "coffe_machine1_plinder.png", .background_at = {383, 512}, .pieces = kCoffee,
     .inverted = true, .tool = "coffee_Brush_1_plinder.png", .tool_at = {1669, 211}, .arrives = false,
     .particle = "dirtDust.plist", .particle_at = {45, 15}, .scratch = {.probe_offset = {-50, -70},
     .dot_offset = {-23, -80}, .dot_size = 44, .share = 2.3, .limit = 43, .hide_off_cover = false}, .probe_scale = 0.5f,
     .sound = "sponge.mp3", .animation = kBrushFrames, .animating = &C::Tool_Anim_Flag_P156, .markers = kCoffeeMarkers,
     .first_number = 0, .counted = 48, .before_clip = addDrip, .sparkle = {391, 204}},
    {.chore = 160, .background = "color_paint_bg_plinder.png", .pieces = kSofa, .tool = "sofa_spray_1_plinder.png",
     .tool_at = {1673, 123}, .particle = "sky_sprey_plinder.plist", .particle_at = {15, 230}, .particle_behind = false,
     .scratch = {.probe_offset = {-32, 113}, .dot_offset = {-70, 120}, .dot_size = 40, .share = 2.7,
     .hide_off_cover = false}, .probe_scale = 0.3f, .sound = "spray.mp3", .animation = kSprayFrames,
     .animating = &C::Tool_Anim_Flag_P160, .animation_ends = true, .markers = kSofaMarkers, .first_number = 0,
     .counted = 40, .spots = spotsDone, .built = keepSpots},
    {.chore = 162, .background = "carpet_bg_plinder.png", .pieces = kCarpet, .inverted = true,
     .tool = "Carpet_thumb_plinder.png", .tool_at = {1706, 87}, .tool_scale = {1, 1.5f},
     .use = "Water_pipe_use_plinder.png", .use_at = {561, 297}, .use_offset = {230, -270},
     .particle = "waterCan_Change.plist", .particle_at = {-5, 577}, .particle_scale = {1.1f, 1.1f},
     .particle_behind = false, .scratch = {.probe_offset = {-140, 0}, .dot_offset = {-220, 0}, .dot_size = 30,
     .share = 1.7, .limit = 58, .hide_off_cover = false}, .sound = "shower.mp3", .hold = 4.7f,
     .markers = kCarpetMarkers, .first_number = 0, .counted = 65, .done_tag = plinder_tag::kCarpetDone, .write_label = false},
    {.chore = 163, .background = "bath_tub_bg_plinder.png", .pieces = kTub, .inverted = true,
     .tool = "Sponge_plinder.png", .tool_at = {1668, 145}, .tool_scale = {0.9f, 0.9f},
     .particle = "bubble_sponge.plist", .scratch = {.dot_size = 30, .share = 1.7, .limit = 58, .hide_off_cover = false},
     .probe_scale = 0.4f, .sound = "SC_snd_Soap_Rub.mp3", .hold = 1.3f, .markers = kTubMarkers, .first_number = 0,
     .counted = 64, .label = kit::Label_Moment::Before_Adding, .hide_particle = false},
    {.chore = 164, .background = "ear_bg_plinder.png", .pieces = kEar, .inverted = true, .tool = "Ear_Bud_Plinder.png",
     .tool_at = {1701, 196}, .arrives = false, .particle = "SC_Spider_Dirt.plist", .particle_at = {7, 300},
     .scratch = {.probe_offset = {0, 180}, .dot_offset = {0, 180}, .dot_size = 34, .share = 1.5, .limit = 66,
     .hide_off_cover = false}, .probe_scale = 0.3f, .sound = "SC_snd_Soap_Rub.mp3", .hold = 1.3f,
     .markers = kEarMarkers, .first_number = 0, .counted = 69, .label = kit::Label_Moment::Before_Adding,
     .write_label = false},
    {.chore = 165, .background = "skateboard_bg_plinder.png", .pieces = kBoard, .clip_in_scene = true,
     .tool = "Color_spray_use_plinder.png", .tool_at = {1675, 118}, .arrives = false,
     .particle = "sky_sprey_plinder.plist", .particle_at = {20, 200}, .scratch = {.probe_offset = {-30, 95},
     .dot_offset = {-60, 95}, .dot_size = 30, .share = 2, .limit = 48, .hide_off_cover = false}, .probe_scale = 0.3f,
     .sound = "spray.mp3", .hold = 0.7f, .markers = kBoardMarkers, .first_number = 0, .counted = 49,
     .label = kit::Label_Moment::Before_Adding, .write_label = false},
};

// Checks at compile time what the scratch code takes for granted about a row, so a bad row stops
// the build instead of failing in play.
constexpr bool rowsFit() {
  for (const Scratch_Chore& row : kScratch) {
    // The step forms a span of `counted` markers without a check of its own, so the bound is kept
    // here. A marker counts once, so a limit above `counted` could never be reached. Parked
    // markers aren't subtracted: chore 28 would pass with a limit of 43 although only 42 of its
    // tested markers are laid.
    if (row.counted > C::kMarkerCount || row.markers.size() > C::kMarkerCount || row.scratch.limit > row.counted)
      return false;
    // Without a limit the chore needs another way to end, and that is the `spots` hook.
    if (row.scratch.limit == 0 && !row.spots) return false;
    // The dots, the sound and the particle are gated by target boxes, so with no target the tool
    // would work nowhere.
    if (!std::any_of(row.pieces.begin(), row.pieces.end(), [](const Piece& p) { return p.target; })) return false;
    // The stencil is created only when the first Clip piece is built; a row without one would
    // leave the step with no stencil to draw into.
    if (!std::any_of(row.pieces.begin(), row.pieces.end(), [](const Piece& p) { return p.place == Place::Clip; }))
      return false;
  }
  return true;
}
// A new row is covered without further work, since the check walks the whole table.
static_assert(rowsFit());

// Chore 160's spots: the key markers, numbered 0, 10, 20 and 30 in its telling.
constexpr int kSpotKeys[] = {0, 10, 20, 30};
// The counts have one slot more than there are keys because spots run from 1: spot k uses key k -
// 1. Adding a key therefore needs a larger array as well.
static_assert(std::size(kSpotKeys) + 1 == std::tuple_size_v<decltype(C::Spot_Counts_P160)>);
// A key outside the tested markers would never be taken and its spot would never colour. Key 30
// passes because 30 is below the 40 counted, which gives slot 31.
constexpr bool spotKeysTested() {
  for (const Scratch_Chore& row : kScratch)
    if (row.chore == 160)
      return std::all_of(std::begin(kSpotKeys), std::end(kSpotKeys),
                         [&](int key) { return markerSlot(row, key).has_value(); });
  // Reached only when the table has no row 160, so removing or renumbering that row also stops the
  // build.
  return false;
}
static_assert(spotKeysTested());

// A spot whose key marker has counted colours on the tenth step from then, this one included.
bool spotsDone(C& c) {
  // Dereferenced without a test because spotKeysTested has already proved at compile time that row
  // 160 exists.
  const Scratch_Chore& row = *scratchRow(160);
  // kDone marks a coloured spot. Counting never gets past 10, so a running count can't be mistaken
  // for it.
  constexpr int kSteps = 10, kDone = 100;
  int done = 0;
  // Starts at 1 to skip the unused slot. The counts live in the scene, so they carry over from one
  // step to the next.
  for (std::size_t k = 1; k < c.Spot_Counts_P160.size(); ++k) {
    const auto slot = markerSlot(row, kSpotKeys[k - 1]);
    eng::Sprite* colour = c.Spot_Colours_P160[k];
    int& count = c.Spot_Counts_P160[k];
    // A spot without a colour picture is skipped and never counts as done, so the chore wouldn't
    // end through this hook.
    if (!slot || !colour) continue;
    // The increment stands last so that it happens only when the tests before it hold: the spot
    // isn't done, its key is taken and its colour is still hidden. The hook runs after the
    // markers, so the step that takes the key counts as 1 and the colour appears nine steps later.
    if (count != kDone && kit::hasMark(c.Checkpoint_Markers[*slot], kit::Mark::Taken) && !colour->isVisible() &&
        ++count == kSteps) {
      count = kDone;
      colour->setVisible(true);
      c.ToolEnd(colour->position());
    }
    // The total is built afresh on each step: spots coloured earlier still hold kDone, and one
    // coloured just now is included at once.
    if (count == kDone) ++done;
  }
  // True only with all four coloured; markers passed elsewhere on the sofa fill the bar but don't
  // end the chore.
  return done == static_cast<int>(std::size(kSpotKeys));
}

}  // namespace

// The table has static storage, so the span and the row pointers taken from it stay valid for the
// whole run.
std::span<const Scratch_Chore> scratchRows() { return kScratch; }

// The lookup goes by chore number and not by position, so rows can be reordered freely. The
// scratch methods return early when there is no row.
const Scratch_Chore* scratchRow(int chore) { return kit::rowOf(kScratch, chore); }

}  // namespace plinder
