// The bedroom's decoration pieces (location 5, tag "bdroom"), in creation order: wall, frame, carpet, chair, lamp,
// bed, sofa.
#include "decoration/catalogue_rows.h"

namespace {

using namespace catalogue_rows;

// Both row makers below pass this number on, so no row spells it and one edit here changes the
// location of the whole table. It is easily mixed up with an item number: in S(5, 1, ...) the 5 is
// the chair, and the bedroom's 5 comes from here. Item numbers mean something only together with
// it, since the garden's table uses 1 to 7 again for other objects. The unnamed namespace gives it
// internal linkage, which is why the garden's file can hold a constant of the same name with the
// value 4.
constexpr int kLocation = 5;
// Starts a sprite row and hands back a Row, on which the calls in the table are chained. Item and
// option are both plain ints, so swapping them compiles: S(2, 4, ...) is the lamp's option 4, S(4,
// 2, ...) the bed's option 2, and the count check at the end sees no difference. The file name
// travels as a string_view, which owns no characters; each argument here is a string literal,
// which lives as long as the program. The function has to stay constexpr, because kPieces is
// computed while compiling.
constexpr Row S(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Sprite);
}
// Differs from S only in the kind it gives the row. The five walls are its only users, and each
// pairs it with turn(90) and form(Unwiped), while no S row has either; changing a row from one
// maker to the other therefore means changing its chain as well. The walls also lack the scale or
// hide call that each sprite row carries, and none of them is parked. They share one position,
// (288.579, 767.999), so moving the wall means editing all five rows alike.
constexpr Row T(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Progress);
}

// A row describes the state a piece waits in, not the one it is shown in. Drop-ins are written as
// resting point plus offset: lamp 1 has 378.474 + 50 and 537.384 + 100, so it waits at (428.474,
// 637.384), and every wait(Drop_In) row uses the same +50 and +100. The form has to match the
// calls beside it: scale (0, 0) goes with Shrunk, (1, 0) with Flat_Y, (0, 1) with Flat_X, and
// hide() with Hidden. The number after a list name counts from 1 without gaps, in row order.
constexpr Decor_Piece kPieces[] = {
    // Item 3, wall: five wipes turned to run from left to right.
    T(3, 1, "Wall_01bdroomzes.png").at(288.579, 767.999).turn(90).form(Unwiped).in("walls", 1),
    T(3, 2, "Wall_02bdroomzes.png").at(288.579, 767.999).turn(90).form(Unwiped).in("walls", 2),
    T(3, 3, "Wall_03bdroomzes.png").at(288.579, 767.999).turn(90).form(Unwiped).in("walls", 3),
    T(3, 4, "Wall_04bdroomzes.png").at(288.579, 767.999).turn(90).form(Unwiped).in("walls", 4),
    T(3, 5, "Wall_05bdroomzes.png").at(288.579, 767.999).turn(90).form(Unwiped).in("walls", 5),

    // Item 1, frame: the shadows, then the frames, all placed directly at one spot.
    S(1, 1, "Ps_1_Shadowbdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frame_shadows", 1),
    S(1, 2, "Ps_Shadowbdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frame_shadows", 2),
    S(1, 3, "P_3_Shadowbdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frame_shadows", 3),
    S(1, 4, "_Shadowbdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frame_shadows", 4),
    S(1, 5, "P_5_Shadowbdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frame_shadows", 5),
    S(1, 1, "Ps_1bdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frames", 1),
    S(1, 2, "Ps_2bdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frames", 2),
    S(1, 3, "P_3bdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frames", 3),
    S(1, 4, "P_4bdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frames", 4),
    S(1, 5, "P_5bdroomzes.png").at(150.911, 801.332).scale(0, 0).form(Shrunk).in("frames", 5),

    // Item 7, carpet.
    S(7, 1, "01bdroomzeszestrel.png").at(384.421, 180.264).scale(0, 0).form(Shrunk).in("carpets", 1).parked(),
    S(7, 2, "02bdroomzeszestrel.png").at(414.79, 180.37).scale(0, 0).form(Shrunk).in("carpets", 2).parked(),
    S(7, 3, "03bdroomzeszestrel.png").at(421.789, 177.106).scale(0, 0).form(Shrunk).in("carpets", 3).parked(),
    S(7, 4, "04bdroomzeszestrel.png").at(396.473, 182.422).scale(0, 0).form(Shrunk).in("carpets", 4).parked(),
    S(7, 5, "05bdroomzeszestrel.png").at(390.21, 179.211).scale(0, 0).form(Shrunk).in("carpets", 5).parked(),

    // Item 5, chair: shadow, then chair, per option.
    S(5, 1, "Chair_1_Shadowbdroomzes.png").at(671.052, 341.736).anchor(0.5, 0.5).hide().form(Hidden)
        .in("chair_1", 1).parked(),
    S(5, 1, "Chair_011bdroomzes.png").at(683.736, 310.842).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("chair_1", 2).parked(),
    S(5, 2, "Chair_2_Shadowbdroomzes.png").at(663.526, 317.895).anchor(0.5, 0.5).hide().form(Hidden)
        .in("chair_2", 1).parked(),
    S(5, 2, "Chair_2bdroomzes.png").at(679.999, 291.737).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("chair_2", 2).parked(),
    S(5, 3, "Chair_Shadowbdroomzes.png").at(666.999, 327.052).anchor(0.5, 0.5).hide().form(Hidden)
        .in("chair_3", 1).parked(),
    S(5, 3, "Chair_3bdroomzes.png").at(674.367, 305.421).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("chair_3", 2).parked(),
    S(5, 4, "Chair_4_Shadowbdroomzes.png").at(672.578, 298.789).anchor(0.5, 0.5).hide().form(Hidden)
        .in("chair_4", 1).parked(),
    S(5, 4, "Chair_4bdroomzes.png").at(673, 245).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("chair_4", 2).parked(),
    S(5, 5, "Chair_5_Shadowbdroomzes.png").at(654.789, 337.842).anchor(0.5, 0.5).hide().form(Hidden)
        .in("chair_5", 1).parked(),
    S(5, 5, "Chair_5bdroomzes.png").at(675.789, 307.736).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("chair_5", 2).parked(),

    // Item 2, lamp: shadow, stand (option 3: base) and lamp per option.
    S(2, 1, "1_Shadowbdroomzes.png").at(382.038, 448.282).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_1", 1).parked(),
    S(2, 1, "1_Standbdroomzes.png").at(382.281, 453.525).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_1", 2).parked(),
    S(2, 1, "1_Lampbdroomzes.png").at(378.474 + 50, 537.384 + 100).anchor(0.5, 0.5).hide().form(Hidden).wait(Drop_In)
        .in("lamp_1", 3).parked(),
    S(2, 2, "2_Shadowbdroomzes.png").at(382.038, 448.282).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_2", 1).parked(),
    S(2, 2, "2_Standbdroomzes.png").at(378.435, 455.332).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_2", 2).parked(),
    S(2, 2, "2_Lampbdroomzes.png").at(375.153 + 50, 565.755 + 100).anchor(0.5, 0.5).hide().form(Hidden).wait(Drop_In)
        .in("lamp_2", 3).parked(),
    S(2, 3, "3_Shadowbdroomzes.png").at(382.038, 453.628).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_3", 1).parked(),
    S(2, 3, "3_Basebdroomzes.png").at(380.011, 457.755).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_3", 2).parked(),
    S(2, 3, "3_Lampbdroomzes.png").at(380.217 + 50, 548.19 + 100).anchor(0.5, 0.5).hide().form(Hidden).wait(Drop_In)
        .in("lamp_3", 3).parked(),
    S(2, 4, "Shadowbdroomzes.png").at(382.038, 453.628).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_4", 1).parked(),
    S(2, 4, "4_Standbdroomzes.png").at(383.909, 456.909).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_4", 2).parked(),
    S(2, 4, "4_Lampbdroomzes.png").at(382.332 + 50, 556.793 + 100).anchor(0.5, 0.5).hide().form(Hidden).wait(Drop_In)
        .in("lamp_4", 3).parked(),
    S(2, 5, "5_Shadowbdroomzes.png").at(388.858, 446.678).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_5", 1).parked(),
    S(2, 5, "5_Standbdroomzes.png").at(385.281, 453.754).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("lamp_5", 2).parked(),
    S(2, 5, "5_Lampbdroomzes.png").at(382.089 + 50, 541.524 + 100).anchor(0.5, 0.5).hide().form(Hidden).wait(Drop_In)
        .in("lamp_5", 3).parked(),

    // Item 4, bed: option 2's blanket is made on its own after the option's list.
    S(4, 1, "Bed_Shadowbdroomzes.png").at(154.139, 237.685).hide().form(Hidden).in("bed_1", 1).parked(),
    S(4, 1, "MAin_Bed_Shadowbdroomzes.png").at(157.808, 484.256).hide().form(Hidden).in("bed_1", 2).parked(),
    S(4, 1, "MAin_Bedbdroomzes.png").at(289.783, 642.961).anchor(0.5, 1).scale(0, 1).form(Flat_X)
        .in("bed_1", 3).parked(),
    S(4, 1, "Rajaibdroomzes.png").at(558.967, 329.348).anchor(1, 0.5).scale(0, 1).form(Flat_X).in("bed_1", 4).parked(),
    S(4, 1, "Bed_Headbdroomzes.png").at(406.267 + 50, 274.01 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_1", 5).parked(),
    S(4, 1, "Pillow_31bdroomzes copy.png").at(234.158 + 50, 479.158 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_1", 6).parked(),
    S(4, 1, "Pillow_21bdroomzes copy.png").at(128.578 + 50, 461.263 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_1", 7).parked(),
    S(4, 1, "Pillow_11bdroomzes copy.png").at(202.369 + 50, 456.579 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_1", 8).parked(),
    S(4, 2, "Bed_2bdroomzes.png").at(289.895, 586.526).anchor(0.5, 1).scale(0, 1).form(Flat_X).in("bed_2", 1).parked(),
    S(4, 2, "Pillowbdroomzes copy.png").at(248.526 + 50, 461.789 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_2", 2).parked(),
    S(4, 2, "Pillow_21bdroomzes copy.png").at(130.422 + 50, 436.842 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_2", 3).parked(),
    S(4, 2, "Satrbdroomzes.png").at(200.474 + 50, 431.473 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_2", 4).parked(),
    S(4, 2, "Blanket_2zesbedroom.png").at(583, 319).anchor(1, 0.5).scale(0, 1).form(Flat_X).in("bed_2_blanket", 1),
    S(4, 3, "Besbdroomzes.png").at(280.21, 660.158).anchor(0.5, 1).scale(0, 1).form(Flat_X).in("bed_3", 1).parked(),
    S(4, 3, "Blanketbdroomzes.png").at(559.368, 287.579).anchor(1, 0.5).scale(0, 1).form(Flat_X)
        .in("bed_3", 2).parked(),
    S(4, 3, "Bed_Headbdroomzes copy222.png").at(412.631 + 50, 270.001 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_3", 3).parked(),
    S(4, 3, "Pillow_2122bdroomzes copy.png").at(246.421 + 50, 481.473 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_3", 4).parked(),
    S(4, 3, "Pillow_3bdroomzes.png").at(123.369 + 50, 453 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_3", 5).parked(),
    S(4, 3, "Pillow_1bdroomzes.png").at(221.579 + 50, 420 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_3", 6).parked(),
    S(4, 4, "Bedbdroomzes copy66.png").at(277.526, 627.789).anchor(0.5, 1).scale(0, 1).form(Flat_X)
        .in("bed_4", 1).parked(),
    S(4, 4, "Blamketbdroomzes.png").at(545.421, 295.422).anchor(1, 0.5).scale(0, 1).form(Flat_X)
        .in("bed_4", 2).parked(),
    S(4, 4, "Back_Headbdroomzes.png").at(400.579 + 50, 293 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_4", 3).parked(),
    S(4, 4, "Pillow_21bdroomzes copy44.png").at(237.316 + 50, 475.369 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_4", 4).parked(),
    S(4, 4, "Pillow_11bdroomzes.png").at(128.842 + 50, 452.789 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_4", 5).parked(),
    S(4, 4, "Pillow_31bdroomzes copy55.png").at(195.211 + 50, 434.526 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_4", 6).parked(),
    S(4, 5, "Bed_Shadowbdroomzes copy91.png").at(166.316, 472.421).hide().form(Hidden).in("bed_5", 1).parked(),
    S(4, 5, "Bedbdroomzes.png").at(278.79, 622.315).anchor(0.5, 1).scale(0, 1).form(Flat_X).in("bed_5", 2).parked(),
    S(4, 5, "Blanketbdroomzes copy83.png").at(552.684, 292.999).anchor(1, 0.5).scale(0, 1).form(Flat_X)
        .in("bed_5", 3).parked(),
    S(4, 5, "Bed_Headbdroomzes copy29.png").at(402.105 + 50, 264.579 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_5", 4).parked(),
    S(4, 5, "Pillowbdroomzes.png").at(187.843 + 50, 436.842 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_5", 5).parked(),
    S(4, 5, "Pillow_2bdroomzes.png").at(205.895 + 50, 424.368 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bed_5", 6).parked(),

    // Item 6, sofa: the five shadows, then the five sofas at one spot.
    S(6, 1, "Bs_1_Shadowbdroomzes.png").at(459, 92).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_shadows", 1).parked(),
    S(6, 2, "BS_2_Shadowbdroomzes.png").at(448, 91).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_shadows", 2).parked(),
    S(6, 3, "BS_3_Shadowbdroomzes.png").at(457, 104).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_shadows", 3).parked(),
    S(6, 4, "BS_4_Shadowbdroomzes.png").at(441, 87).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_shadows", 4).parked(),
    S(6, 5, "BS_5_Shadowbdroomzes.png").at(449, 89).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_shadows", 5).parked(),
    S(6, 1, "Bs_1bdroomzes.png").at(453, 114).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofas", 1).parked(),
    S(6, 2, "BS_2bdroomzes.png").at(453, 114).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofas", 2).parked(),
    S(6, 3, "BS_3bdroomzes.png").at(453, 114).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofas", 3).parked(),
    S(6, 4, "BS_4bdroomzes.png").at(453, 114).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofas", 4).parked(),
    S(6, 5, "BS_5bdroomzes.png").at(453, 114).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofas", 5).parked(),
};
// Stops the build when a row is lost or added by mistake, so the number has to change along with
// the table. It adds up as 5 walls, 10 frame rows, 5 carpets, 10 chair rows, 15 lamp rows, 31 bed
// rows and 10 sofa rows; the bed's 31 are 8, 5, 6, 6 and 6 for options 1 to 5, the 5 including the
// separate blanket. Only the count is checked: two rows exchanged, a wrong option or a gap in a
// list's numbering still compile.
static_assert(std::size(kPieces) == 86);

}  // namespace

// Hands out a view of the table, not a copy: a pointer and a length of 86, cheap to pass by value.
// The array has static storage, so the span stays valid for the whole run and the caller has
// nothing to free; its elements are const. Since kPieces is constexpr, it is ready before any
// run-time initialisation, and a call from another file's static initialiser finds the full table.
// This is the only way in from outside, as everything above sits in the unnamed namespace.
std::span<const Decor_Piece> bedroomPieces() { return kPieces; }
