// The bedroom's piece states (location 5): the applied look of its 86 pieces, item by item. Every reset here
// writes just what the creation rule gives.
#include "decoration/piece_state_rows.h"

namespace {

using namespace state_rows;

// Part of every row's key. buildIndex(5) compares these keys with those of cataloguePieces(5), so
// another number would still compile and pass both asserts, yet the rows would match no bedroom
// piece and finalState would return null for them.
constexpr int kLocation = 5;
// Fills in the location and leaves the choice of properties to placed(): F(1, 1, file, 150.911,
// 801.332) becomes placed(5, 1, 1, file, 150.911, 801.332). The file is part of the key, so it
// must repeat the catalogue's spelling exactly, " copy" endings included.
constexpr Row F(int item, int option, std::string_view file, float x, float y) {
  return placed(kLocation, item, option, file, x, y);
}
// Starts from the key alone, so a row sets just what is chained onto it and applyState leaves the
// node's other properties as they were. The walls and the blanket of bed option 2 need that, so
// they use N and not F.
constexpr Row N(int item, int option, std::string_view file) { return only(kLocation, item, option, file); }
// A wall: the wipe whole, turned; its visibility and scale are its percentage's business.
constexpr Row Wall(int option, std::string_view file) {
  // The item is fixed at 3, and all five options share one point and a quarter turn. Chaining a
  // scale or visibility here would make applyState write it too, on top of what the percentage
  // governs.
  return N(3, option, file).at(288.579, 767.999).turn(90).bar(100);
}

// finalRowPieces(5) follows this order entry for entry: row 0 is the shadow of frame option 1, and
// row 10, after the ten frame rows, the shadow of lamp option 1. Moving a row does not disturb the
// lookup by piece, but it changes the order in which the restore sets the pieces.
constexpr State_Row kFinal[] = {
    // Item 1, frame: shadow and frame at one point.
    F(1, 1, "Ps_1_Shadowbdroomzes.png", 150.911, 801.332),
    F(1, 1, "Ps_1bdroomzes.png", 150.911, 801.332),
    F(1, 2, "Ps_Shadowbdroomzes.png", 150.911, 801.332),
    F(1, 2, "Ps_2bdroomzes.png", 150.911, 801.332),
    F(1, 3, "P_3_Shadowbdroomzes.png", 150.911, 801.332),
    F(1, 3, "P_3bdroomzes.png", 150.911, 801.332),
    F(1, 4, "_Shadowbdroomzes.png", 150.911, 801.332),
    F(1, 4, "P_4bdroomzes.png", 150.911, 801.332),
    F(1, 5, "P_5_Shadowbdroomzes.png", 150.911, 801.332),
    F(1, 5, "P_5bdroomzes.png", 150.911, 801.332),

    // Item 2, lamp: shadow, stand (option 3: base) and lamp.
    F(2, 1, "1_Shadowbdroomzes.png", 382.038, 448.282),
    F(2, 1, "1_Standbdroomzes.png", 382.281, 453.525),
    F(2, 1, "1_Lampbdroomzes.png", 378.474, 537.384),
    F(2, 2, "2_Shadowbdroomzes.png", 382.038, 448.282),
    F(2, 2, "2_Standbdroomzes.png", 378.435, 455.332),
    F(2, 2, "2_Lampbdroomzes.png", 375.153, 565.755),
    F(2, 3, "3_Shadowbdroomzes.png", 382.038, 453.628),
    F(2, 3, "3_Basebdroomzes.png", 380.011, 457.755),
    F(2, 3, "3_Lampbdroomzes.png", 380.217, 548.19),
    F(2, 4, "Shadowbdroomzes.png", 382.038, 453.628),
    F(2, 4, "4_Standbdroomzes.png", 383.909, 456.909),
    F(2, 4, "4_Lampbdroomzes.png", 382.332, 556.793),
    F(2, 5, "5_Shadowbdroomzes.png", 388.858, 446.678),
    F(2, 5, "5_Standbdroomzes.png", 385.281, 453.754),
    F(2, 5, "5_Lampbdroomzes.png", 382.089, 541.524),

    // Item 3, wall.
    Wall(1, "Wall_01bdroomzes.png"),
    Wall(2, "Wall_02bdroomzes.png"),
    Wall(3, "Wall_03bdroomzes.png"),
    Wall(4, "Wall_04bdroomzes.png"),
    Wall(5, "Wall_05bdroomzes.png"),

    // Item 4, bed. Option 2's blanket keeps its visibility and rotation and gets its anchor again.
    F(4, 1, "Bed_Shadowbdroomzes.png", 154.139, 237.685),
    F(4, 1, "MAin_Bed_Shadowbdroomzes.png", 157.808, 484.256),
    F(4, 1, "MAin_Bedbdroomzes.png", 289.783, 642.961),
    F(4, 1, "Rajaibdroomzes.png", 558.967, 329.348),
    F(4, 1, "Bed_Headbdroomzes.png", 406.267, 274.01),
    F(4, 1, "Pillow_31bdroomzes copy.png", 234.158, 479.158),
    F(4, 1, "Pillow_21bdroomzes copy.png", 128.578, 461.263),
    F(4, 1, "Pillow_11bdroomzes copy.png", 202.369, 456.579),
    F(4, 2, "Bed_2bdroomzes.png", 289.895, 586.526),
    F(4, 2, "Pillowbdroomzes copy.png", 248.526, 461.789),
    F(4, 2, "Pillow_21bdroomzes copy.png", 130.422, 436.842),
    F(4, 2, "Satrbdroomzes.png", 200.474, 431.473),
    N(4, 2, "Blanket_2zesbedroom.png").at(583, 319).anchor(1, 0.5).scale(1, 1),
    F(4, 3, "Besbdroomzes.png", 280.21, 660.158),
    F(4, 3, "Blanketbdroomzes.png", 559.368, 287.579),
    F(4, 3, "Bed_Headbdroomzes copy222.png", 412.631, 270.001),
    F(4, 3, "Pillow_2122bdroomzes copy.png", 246.421, 481.473),
    F(4, 3, "Pillow_3bdroomzes.png", 123.369, 453),
    F(4, 3, "Pillow_1bdroomzes.png", 221.579, 420),
    F(4, 4, "Bedbdroomzes copy66.png", 277.526, 627.789),
    F(4, 4, "Blamketbdroomzes.png", 545.421, 295.422),
    F(4, 4, "Back_Headbdroomzes.png", 400.579, 293),
    F(4, 4, "Pillow_21bdroomzes copy44.png", 237.316, 475.369),
    F(4, 4, "Pillow_11bdroomzes.png", 128.842, 452.789),
    F(4, 4, "Pillow_31bdroomzes copy55.png", 195.211, 434.526),
    F(4, 5, "Bed_Shadowbdroomzes copy91.png", 166.316, 472.421),
    F(4, 5, "Bedbdroomzes.png", 278.79, 622.315),
    F(4, 5, "Blanketbdroomzes copy83.png", 552.684, 292.999),
    F(4, 5, "Bed_Headbdroomzes copy29.png", 402.105, 264.579),
    F(4, 5, "Pillowbdroomzes.png", 187.843, 436.842),
    F(4, 5, "Pillow_2bdroomzes.png", 205.895, 424.368),

    // Item 5, chair: shadow and chair, neither moves.
    F(5, 1, "Chair_1_Shadowbdroomzes.png", 671.052, 341.736),
    F(5, 1, "Chair_011bdroomzes.png", 683.736, 310.842),
    F(5, 2, "Chair_2_Shadowbdroomzes.png", 663.526, 317.895),
    F(5, 2, "Chair_2bdroomzes.png", 679.999, 291.737),
    F(5, 3, "Chair_Shadowbdroomzes.png", 666.999, 327.052),
    F(5, 3, "Chair_3bdroomzes.png", 674.367, 305.421),
    F(5, 4, "Chair_4_Shadowbdroomzes.png", 672.578, 298.789),
    F(5, 4, "Chair_4bdroomzes.png", 673, 245),
    F(5, 5, "Chair_5_Shadowbdroomzes.png", 654.789, 337.842),
    F(5, 5, "Chair_5bdroomzes.png", 675.789, 307.736),

    // Item 6, sofa: the five sofas share a point, each shadow has its own.
    F(6, 1, "Bs_1_Shadowbdroomzes.png", 459, 92),
    F(6, 1, "Bs_1bdroomzes.png", 453, 114),
    F(6, 2, "BS_2_Shadowbdroomzes.png", 448, 91),
    F(6, 2, "BS_2bdroomzes.png", 453, 114),
    F(6, 3, "BS_3_Shadowbdroomzes.png", 457, 104),
    F(6, 3, "BS_3bdroomzes.png", 453, 114),
    F(6, 4, "BS_4_Shadowbdroomzes.png", 441, 87),
    F(6, 4, "BS_4bdroomzes.png", 453, 114),
    F(6, 5, "BS_5_Shadowbdroomzes.png", 449, 89),
    F(6, 5, "BS_5bdroomzes.png", 453, 114),

    // Item 7, carpet.
    F(7, 1, "01bdroomzeszestrel.png", 384.421, 180.264),
    F(7, 2, "02bdroomzeszestrel.png", 414.79, 180.37),
    F(7, 3, "03bdroomzeszestrel.png", 421.789, 177.106),
    F(7, 4, "04bdroomzeszestrel.png", 396.473, 182.422),
    F(7, 5, "05bdroomzeszestrel.png", 390.21, 179.211),
};
// Made up of 10 frame, 15 lamp, 5 wall, 31 bed, 10 chair, 10 sofa and 5 carpet rows. A dropped or
// extra row stops the build; a misspelt file does not, and shows up as -1 in finalRowPieces(5).
static_assert(std::size(kFinal) == 86);
// With a repeated key, pieceIndex would give both rows the same piece and the later row would win
// in finalState. One file may still serve two options, as "Pillow_21bdroomzes copy.png" does for
// beds 1 and 2, because the option tells their keys apart.
static_assert(firstDuplicateKey(kFinal) < 0, "two rows share a key");

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run, and so do the
// state pointers that the location index keeps into it.
std::span<const State_Row> bedroomFinalStates() { return kFinal; }
