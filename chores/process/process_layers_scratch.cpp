// The sections of init for the eight scratch chores (3, 6, 10, 115, 168, 170, 177, 180): a cover or picture in a
// clip node whose dot stencil starts empty and not inverted (so it shows nothing), invisible checkpoint markers
// standing on their points, and a tool 1000 to the right of its resting point with its particle hidden.
#include <algorithm>
#include <functional>
#include <span>

#include "chores/process/chores_process.h"
#include "chores/kit/layout.h"

using namespace eng;
using namespace kit;

namespace {

// Marker points in index order (marker k stands on element k - 1).
constexpr Vec2 kMarkersP3[] = {
    {35, 753},  {224, 749}, {427, 751}, {604, 755}, {134, 668}, {337, 670}, {523, 676}, {700, 638}, {609, 547},
    {435, 600}, {234, 598}, {56, 598},  {151, 517}, {351, 515}, {514, 455}, {696, 472}, {235, 446}, {51, 455},
    {132, 373}, {371, 377}, {619, 373}, {686, 719}, {233, 683}, {333, 598}, {248, 518}};
// The length of the table decides how many markers are made: these 20 points fill elements 1 to 20
// of the marker array, which therefore needs 21 elements. Changing the order of the points changes
// which index stands where.
constexpr Vec2 kMarkersP6[] = {
    {174, 564}, {182, 703}, {327, 720}, {447, 720}, {565, 734}, {607, 559}, {259, 455}, {255, 358}, {252, 255},
    {520, 248}, {523, 353}, {524, 459}, {383, 235}, {397, 356}, {393, 464}, {295, 619}, {496, 628}, {360, 548},
    {488, 553}, {407, 629}};
constexpr Vec2 kMarkersP10[] = {
    {151, 896}, {364, 897}, {577, 897}, {266, 797}, {495, 815}, {109, 720}, {392, 714}, {619, 722}, {262, 641},
    {111, 611}, {519, 617}, {691, 614}, {388, 551}, {613, 528}, {493, 465}, {705, 428}, {598, 371}, {489, 283},
    {674, 252}, {230, 530}, {89, 474},  {266, 421}, {357, 363}, {106, 346}, {233, 297}, {83, 234},  {339, 212},
    {98, 109},  {293, 102}, {456, 103}, {654, 101}};
constexpr Vec2 kMarkersP115[] = {
    {163, 180}, {89, 258},  {219, 264}, {91, 374},  {221, 397}, {158, 497}, {169, 617}, {165, 726}, {261, 739},
    {271, 828}, {377, 852}, {390, 755}, {501, 772}, {462, 660}, {572, 657}, {507, 566}, {614, 515}, {527, 448},
    {179, 590}, {509, 327}, {575, 377}, {647, 313}, {536, 260}, {610, 236}, {147, 314}};
constexpr Vec2 kMarkersP168[] = {
    {181, 670}, {651, 669}, {183, 352}, {652, 350}, {181, 515}, {661, 510}, {412, 676}, {411, 346}, {292, 587},
    {545, 588}, {308, 444}, {532, 442}, {420, 519}, {295, 515}, {201, 434}, {287, 371}, {410, 433}, {557, 508},
    {420, 595}, {299, 667}, {188, 595}, {525, 667}, {648, 587}, {660, 436}, {538, 347}, {490, 548}, {480, 402},
    {360, 556}, {363, 479}, {353, 395}, {344, 623}};
constexpr Vec2 kMarkersP170[] = {
    {94, 450},  {69, 399},  {68, 348},  {98, 303},  {162, 286}, {217, 305}, {247, 347}, {257, 402}, {233, 452},
    {167, 471}, {137, 417}, {192, 395}, {113, 373}, {167, 350}, {314, 489}, {306, 433}, {368, 436}, {412, 403},
    {358, 384}, {299, 375}, {297, 534}, {281, 591}, {379, 518}, {458, 546}, {526, 551}, {465, 507}, {424, 472},
    {553, 504}, {574, 456}, {543, 409}, {543, 359}};
// The longest table, 49 points, so its member array needs 50 elements for the last marker, at
// {354, 651}, to be built.
constexpr Vec2 kMarkersP177[] = {
    {217, 727}, {193, 680}, {179, 597}, {174, 534}, {225, 479}, {164, 422}, {99, 361},  {113, 293}, {122, 201},
    {158, 123}, {271, 117}, {301, 183}, {401, 204}, {479, 175}, {586, 151}, {647, 220}, {629, 300}, {560, 345},
    {497, 407}, {404, 435}, {448, 502}, {453, 580}, {482, 675}, {366, 711}, {299, 647}, {332, 554}, {334, 459},
    {247, 393}, {402, 346}, {333, 358}, {205, 323}, {292, 310}, {208, 191}, {535, 251}, {482, 313}, {458, 248},
    {353, 254}, {251, 267}, {258, 551}, {388, 627}, {383, 505}, {300, 504}, {251, 604}, {287, 711}, {269, 347},
    {605, 254}, {532, 203}, {421, 672}, {354, 651}};
constexpr Vec2 kMarkersP180[] = {
    {164, 844}, {303, 845}, {433, 845}, {645, 816}, {644, 698}, {734, 624}, {726, 515}, {647, 429}, {709, 330},
    {670, 205}, {106, 248}, {52, 369},  {52, 483},  {136, 554}, {136, 659}, {48, 744},  {217, 749}, {403, 753},
    {546, 733}, {225, 575}, {382, 632}, {595, 538}, {590, 629}, {399, 530}, {232, 460}, {220, 346}, {506, 370},
    {368, 323}, {487, 578}, {587, 313}, {312, 715}};

// The constant half of a scratch chore; Scratch_Members is the half that gets written. The tables
// below fill it by position, and tool_rest and tool_anchor are neighbours of the same type, so
// swapping them still compiles.
struct Scratch_Layout {
  const char* base_file;  // chores 3 and 6 lay a picture in their layer, under the markers and the clip
  // Not read when base_file is null.
  Vec2 base_at;
  const char* cover_file;  // the clip node's content
  Vec2 cover_at;
  // A view, not a copy: it relies on the marker tables living as long as the program, which
  // namespace-scope constants do.
  std::span<const Vec2> markers;
  const char* tool_file;
  Vec2 tool_rest;  // where the opener's slide ends
  // A fraction of the tool's picture, from its lower left corner. This point of the picture is
  // what lands on tool_rest.
  Vec2 tool_anchor;
  const char* particle_file;  // in the tool's own space
  Vec2 particle_at;
  int particle_z;  // -1 draws behind the tool
};

constexpr Vec2 kCentred{0.5f, 0.5f};

constexpr Scratch_Layout kScratchP3{"home_P3_QJ.png", {384, 365}, "home_dust_P3_QJ.png", {399, 551}, kMarkersP3,
                                    "sponge_tool_P3_QJ.png", {665, 120}, kCentred, "SpongeDust_Particle.plist",
                                    {65, 25}, -1};
// Base and cover share one point, so the centres of the two shirts coincide and the cover lies
// squarely on the shirt in the layer.
constexpr Scratch_Layout kScratchP6{"white_tshirt_1_QJ.png", {384, 512}, "white_tshirt_2_QJ.png", {384, 512},
                                    kMarkersP6, "colour_sprey_P6_QJ.png", {665, 120}, kCentred,
                                    "YellowColour_Particle.plist", {53, 225}, 0};
constexpr Scratch_Layout kScratchP10{nullptr, {}, "ice_P10_QJ.png", {384, 512}, kMarkersP10,
                                     "Snow_Shovel_P10_QJ.png", {515, 145}, kCentred, "SnowDust_Particle.plist",
                                     {452, 30}, 0};
constexpr Scratch_Layout kScratchP115{nullptr, {}, "HAir_P115_QJ.png", {365, 512}, kMarkersP115,
                                      "Spray_1_P115_QJ.png", {665, 160}, kCentred, "backspayCream.plist",
                                      {23, 225}, 0};
// The null particle file goes with the null particle member that Build_Chore_168 passes; this tool
// gets no particle.
constexpr Scratch_Layout kScratchP168{nullptr, {}, "laptop_dirt_P168_QJ.png", {417, 512}, kMarkersP168,
                                      "Towel_use_P168_QJ.png", {630, 160}, kCentred, nullptr, {}, 0};
// Held near its upper left corner: {675, 100} is where the point a tenth in from the left and nine
// tenths up comes to rest, and most of the picture hangs below and to the right of it. The
// particle's {25, 830} is still counted from the picture's lower left corner, whatever the anchor.
constexpr Scratch_Layout kScratchP170{nullptr, {}, "Cycle_Dust_P170_QJ.png", {394, 436}, kMarkersP170,
                                      "Water_pump_use_P170_QJ.png", {675, 100}, {0.1f, 0.9f}, "waterPipe.plist",
                                      {25, 830}, 0};
constexpr Scratch_Layout kScratchP177{nullptr, {}, "Dust_P177_QJ.png", {374, 427}, kMarkersP177,
                                      "Vacuum_use_P177_QJ.png", {605, 70}, kCentred,
                                      "VaccumeParticle_Quasp.plist", {50, 110}, -1};
constexpr Scratch_Layout kScratchP180{nullptr, {}, "Dust_P180_QJ.png", {395, 539}, kMarkersP180,
                                      "Towel_use_P180_QJ.png", {630, 140}, kCentred, "TowelDustParticle.plist",
                                      {75, 160}, -1};

// The members one section fills; `base` and `particle` are null for chores that have none.
struct Scratch_Members {
  // References to the scene's own pointers, so buildScratch sets the chore's members directly,
  // even through a const Scratch_Members. The order in the braces matters: cover and tool have the
  // same type, and exchanging them compiles.
  Layer*& layer;
  Sprite** base;
  Sprite*& cover;
  DrawNode*& stencil;
  ClippingNode*& clip;
  std::span<Sprite*> markers;  // the one-based member array, element 0 unused
  Sprite*& tool;
  ParticleSystem** particle;
};

// Builds markers 1 to count and leaves element 0 alone. The shorter side wins: 20 points and a
// 21-element array give min(20, 21 - 1) = 20, while a smaller array drops the last points
// silently. The array must have at least its unused element 0, because size() - 1 is unsigned and
// would wrap on an empty span.
void addMarkers(Chores_Process& scene, const Scratch_Layout& layout, std::span<Sprite*> markers) {
  const std::size_t count = std::min(layout.markers.size(), markers.size() - 1);
  for (std::size_t k = 1; k <= count; ++k) {
    markers[k] = sprite("CloseNormal.png", kParked);
    // Hiding affects drawing alone; the marker keeps its position and size for hit tests.
    markers[k]->setVisible(false);
    scene.addChild(markers[k], 0);
  }
  // The parking place is overwritten before the scene is ever shown: markers stand on their points from the start.
  for (std::size_t k = 1; k <= count; ++k) markers[k]->setPosition(layout.markers[k - 1]);
}

// Builds one chore from its layout and stores the nodes through m. Children of equal z draw in the
// order they are added, so the sequence here is also the depth: clip, then whatever beforeTool
// adds, then the tool on top. beforeTool is called at once and not kept, so a lambda capturing
// this is fine.
void buildScratch(Chores_Process& scene, const Scratch_Layout& layout, const Scratch_Members& m,
                  const std::function<void()>& beforeTool = {}) {
  // Has to come first, since the base picture is added to this layer.
  m.layer = kit::parkedLayer(&scene);
  const bool markersFirst = layout.base_file != nullptr;
  // Both halves must agree: a file without a member to store it in, or a member without a file,
  // builds no base and leaves the member untouched.
  if (m.base && layout.base_file) {
    *m.base = sprite(layout.base_file, layout.base_at);
    // The base moves with the layer, while the cover and markers hang under the scene and do not.
    m.layer->addChild(*m.base);
  }
  // With a base the markers go in before the clip, otherwise after it. They are invisible, so the
  // picture is the same either way; what differs is their place among the scene's children.
  if (markersFirst) addMarkers(scene, layout, m.markers);

  // Not inverted, with an empty stencil: the clip shows nothing until its opener or play says otherwise.
  m.stencil = DrawNode::create(2);
  // The clip and the member share one stencil node, so dots drawn through the member change what
  // the clip shows.
  m.clip = ClippingNode::create(m.stencil);
  m.cover = sprite(layout.cover_file, layout.cover_at);
  m.clip->addChild(m.cover);
  // Origin and scale 1 make the clip's coordinates those of the scene, so the cover, the stencil's
  // dots and the marker points can be compared without conversion.
  m.clip->setPosition(0, 0);
  m.clip->setScale(1);
  // Under the scene, not the parked layer: the cover is at its final place from the start, and the
  // empty stencil is what keeps it out of sight.
  scene.addChild(m.clip);

  if (!markersFirst) addMarkers(scene, layout, m.markers);
  // An empty std::function throws when called, and the chores that pass nothing leave it empty.
  if (beforeTool) beforeTool();

  // For chore 3, {665, 120} plus the slide of 1000 gives {1665, 120}, off to the right until the
  // opener brings it in.
  m.tool = sprite(layout.tool_file, layout.tool_rest + kSlide);
  m.tool->setAnchorPoint(layout.tool_anchor);
  scene.addChild(m.tool);
  // Needs both the member and the file, like the base.
  if (m.particle && layout.particle_file) {
    // Left running: it shows particles from the moment the play makes it visible.
    *m.particle = particles(layout.particle_file, layout.particle_at);
    (*m.particle)->setVisible(false);
    // As a child of the tool it follows every move of it. At z 0 it draws over the tool's picture,
    // at -1 behind it.
    m.tool->addChild(*m.particle, layout.particle_z);
  }
}

}  // namespace

void Chores_Process::Build_Chore_3() {
  buildScratch(*this, kScratchP3,
               {Chore_Layer_P3, &Wall_P3, Dirt_P3, Scratch_Stencil_P3, Scratch_Clip_P3, Checkpoint_Markers_P3, Tool_P3,
                &Tool_Particle_P3});
}

void Chores_Process::Build_Chore_6() {
  buildScratch(*this, kScratchP6,
               {Chore_Layer_P6, &Shirt_Base_P6, Shirt_Cover_P6, Scratch_Stencil_P6, Scratch_Clip_P6,
                Checkpoint_Markers_P6, Tool_P6, &Tool_Particle_P6});
}

void Chores_Process::Build_Chore_10() {
  // The falling snow is the one particle system of these chores that hangs under the scene, not under a tool.
  buildScratch(*this, kScratchP10,
               {Chore_Layer_P10, nullptr, Ice_P10, Scratch_Stencil_P10, Scratch_Clip_P10, Checkpoint_Markers_P10,
                Tool_P10, &Tool_Particle_P10},
               [this] {
                 // Runs after the clip and markers are added and before the tool, so the snow
                 // falls in front of the ice and behind the shovel.
                 Snowfall_P10 = particles("Snowfalling_Particle.plist", {384, 1000});
                 Snowfall_P10->setVisible(false);
                 addChild(Snowfall_P10);
               });
}

void Chores_Process::Build_Chore_115() {
  buildScratch(*this, kScratchP115,
               {Chore_Layer_P115, nullptr, Hair_P115, Scratch_Stencil_P115, Scratch_Clip_P115,
                Checkpoint_Markers_P115, Tool_P115, &Tool_Particle_P115});
}

// Null for both base and particle: the layer starts without a picture of its own, and the towel is
// built bare.
void Chores_Process::Build_Chore_168() {
  buildScratch(*this, kScratchP168,
               {Chore_Layer_P168, nullptr, Dirt_P168, Scratch_Stencil_P168, Scratch_Clip_P168,
                Checkpoint_Markers_P168, Tool_P168, nullptr});
}

void Chores_Process::Build_Chore_170() {
  buildScratch(*this, kScratchP170,
               {Chore_Layer_P170, nullptr, Dirt_P170, Scratch_Stencil_P170, Scratch_Clip_P170,
                Checkpoint_Markers_P170, Tool_P170, &Tool_Particle_P170});
}

void Chores_Process::Build_Chore_177() {
  buildScratch(*this, kScratchP177,
               {Chore_Layer_P177, nullptr, Dirt_P177, Scratch_Stencil_P177, Scratch_Clip_P177,
                Checkpoint_Markers_P177, Tool_P177, &Tool_Particle_P177});
}

void Chores_Process::Build_Chore_180() {
  buildScratch(*this, kScratchP180,
               {Chore_Layer_P180, nullptr, Dirt_P180, Scratch_Stencil_P180, Scratch_Clip_P180,
                Checkpoint_Markers_P180, Tool_P180, &Tool_Particle_P180});
}
