// The living room's decoration pieces (location 1, tag "lroom"), in creation order, which is also their drawing
// order at z 0: photo frame, fireplace, flower table, curtain, sofa, table, chandelier.
#include "decoration/catalogue_rows.h"

namespace {

using namespace catalogue_rows;

// S and E both read the location from here, so no row states it and none can disagree with its
// neighbours. Being in the unnamed namespace, the constant is private to this source file, as are
// the helpers and the table; livingRoomPieces is the one way out to other code. The file names do
// not depend on it: they carry their own "lroom" tag, and several parts of the option 5 sets have
// "mainzes" names without that tag, so a name cannot be derived from the location and must be
// spelled out in full.
constexpr int kLocation = 1;
// Begins a row for a still picture. The item number picks the decoration and the option one of its
// five designs. The items appear in the table as 2, 3, 6, 5, 1, 7, 4, which is the creation order
// and not the numeric one, so do not sort the rows by item: at equal z a later piece is drawn over
// an earlier one, and the sofa would then end up behind the curtain and the fireplace. No holder
// is chained on in this room, unlike in the lake area.
constexpr Row S(int item, int option, std::string_view file) {
  // The row leaves here with its identity only; a row in the table is complete once at(), a form
  // and in() have been chained on. The name is held as a string_view and so has to refer to
  // characters that outlive the table, which the literals do. The same name may occur twice within
  // an option: the shadow of fireplace 2 is used for two pieces at different places, and the
  // second is marked occ(2) so that the two rows can be told apart.
  return piece(kLocation, item, option, file, Piece_Kind::Sprite);
}
// Begins a row for a particle effect, used for the five fires of the fireplace. All five name the
// same plist, but each belongs to a different option, so item, option and file together still tell
// them apart and no occ() is needed. They come after all the fireplace rows, not next to their own
// option, and form the group "fires", whose index equals the option: fire 3 belongs to fireplace
// 3.
constexpr Row E(int item, int option, std::string_view file) {
  // The kind is the only difference from S, and it matters because the file is a particle
  // description and not a picture, so it cannot be loaded as a sprite. The fires are chained with
  // hide(), Hidden and Fixed: they already stand at their final place, for example (619, 310) for
  // option 1, and have no offset to undo. Scaling or shifting them like the pictures would need a
  // different form and wait in the same row.
  return piece(kLocation, item, option, file, Piece_Kind::Emitter);
}

// The anchor is the point that at() places and that stays put under scaling and turning, so it
// decides how a piece opens. A fireplace with anchor (0.5, 0) and scale(1, 0) rises from its base,
// a curtain with anchor (0.5, 1) unrolls from its top edge, and a piece with anchor (0, 0.5) and
// scale(0, 1) spreads rightward from x -15. Changing an anchor alone shifts the finished picture
// as well. Offsets match the wait: 514.45 - 1000 with Down_1000 starts at y -485.55, and 296.157 +
// 50 with 439.693 + 100 and Drop_In starts at (346.157, 539.693).
constexpr Decor_Piece kPieces[] = {
    // Item 2, photo frame: the five shadows are placed directly, the five frames pass the parking point.
    S(2, 1, "photo_frame_01_shadowlroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frame_shadows", 1),
    S(2, 2, "photo_frame_02_shadowlroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frame_shadows", 2),
    S(2, 3, "photo_frame_03_shadowlroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frame_shadows", 3),
    S(2, 4, "photo_frame_04_shadowlroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frame_shadows", 4),
    S(2, 5, "photo_frame_05_shadowlroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frame_shadows", 5),
    S(2, 1, "photo_frame_01lroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frames", 1).parked(),
    S(2, 2, "photo_frame_02lroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frames", 2).parked(),
    S(2, 3, "photo_frame_03lroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frames", 3).parked(),
    S(2, 4, "photo_frame_04lroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frames", 4).parked(),
    S(2, 5, "photo_frame_05lroomzes.png").at(638, 754).scale(0, 0).form(Shrunk).in("photo_frames", 5).parked(),

    // Item 3, fireplace, option by option, then the five fires. Options 2 and 5 make one shadow on its own
    // before their loop; option 5 names its loop "fireplace_05mainzes_%d.png", %d = 1 to 3.
    S(3, 1, "fireplace_01_shadowlroomzes.png").at(626.986, 227.368).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_1", 1).parked(),
    S(3, 1, "fireplace_01lroomzes.png").at(626.986, 227.368).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_1", 2).parked(),
    S(3, 1, "fireplace_01_objectlroomzes.png").at(574.163, 514.45 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_1", 3).parked(),
    S(3, 2, "fireplace_02_shadowlroomzes.png").at(666, 271).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_2_shadow", 1),
    S(3, 2, "fireplace_02_shadowlroomzes.png").occ(2).at(633.205, 252.632).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_2", 1).parked(),
    S(3, 2, "fireplace_02lroomzes.png").at(633.205, 252.632).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_2", 2).parked(),
    S(3, 2, "fireplace_02_object_02lroomzes.png").at(605.646, 505.264 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_2", 3).parked(),
    S(3, 2, "fireplace_02_object_01lroomzes.png").at(679.139, 509.857 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_2", 4).parked(),
    S(3, 3, "fireplace_03_shadowlroomzes.png").at(674.545, 243.445).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_3", 1).parked(),
    S(3, 3, "fireplace_03lroomzes.png").at(653.875, 254.928).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_3", 2).parked(),
    S(3, 3, "fireplace_03_object_01lroomzes.png").at(660.765, 493.78 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_3", 3).parked(),
    S(3, 3, "fireplace_03_object_02lroomzes.png").at(667.655, 475.406 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_3", 4).parked(),
    S(3, 4, "fireplace_04_shadowlroomzes.png").at(646.172, 248.039).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_4", 1).parked(),
    S(3, 4, "fireplace_04lroomzes.png").at(646.172, 252.632).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_4", 2).parked(),
    S(3, 4, "fireplace_04_object_01lroomzes.png").at(648.469, 491.484 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_4", 3).parked(),
    S(3, 5, "fireplace_05_shadowlroomzes.png").at(676, 253).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_5_shadow", 1),
    S(3, 5, "fireplace_05mainzes_1.png").at(655, 250).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fireplace_5", 1).parked(),
    S(3, 5, "fireplace_05mainzes_2.png").at(640, 484 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_5", 2).parked(),
    S(3, 5, "fireplace_05mainzes_3.png").at(702, 489 - 1000).zAfter(2).form(Off_Stage).wait(Down_1000)
        .in("fireplace_5", 3).parked(),
    E(3, 1, "Gorvel_fire.plist").at(619, 310).hide().form(Hidden).wait(Fixed).in("fires", 1),
    E(3, 2, "Gorvel_fire.plist").at(636, 369).hide().form(Hidden).wait(Fixed).in("fires", 2),
    E(3, 3, "Gorvel_fire.plist").at(651, 297).hide().form(Hidden).wait(Fixed).in("fires", 3),
    E(3, 4, "Gorvel_fire.plist").at(638, 315).hide().form(Hidden).wait(Fixed).in("fires", 4),
    E(3, 5, "Gorvel_fire.plist").at(650, 320).hide().form(Hidden).wait(Fixed).in("fires", 5),

    // Item 6, flower table: shadow, table and object per option.
    S(6, 1, "flower_table_01_shadowlroomzes.png").at(702.775, 124.019).hide().form(Hidden)
        .in("flower_table_1", 1).parked(),
    S(6, 1, "flower_table_01lroomzes.png").at(700.478 + 1000, 128.612).anchor(0.5, 0).turn(-20).form(Off_Stage)
        .wait(Right_1000).in("flower_table_1", 2).parked(),
    S(6, 1, "flower_table_01_object_01lroomzes.png").at(691.292 + 1000, 234.259).anchor(0.4, 0.1).turn(-20)
        .form(Off_Stage).wait(Right_1000).in("flower_table_1", 3).parked(),
    S(6, 2, "flower_table_02_shadowlroomzes.png").at(704.402, 186.029).hide().form(Hidden)
        .in("flower_table_2", 1).parked(),
    S(6, 2, "flower_table_02lroomzes.png").at(658.468 + 1000, 179.138).anchor(0, 0).turn(-20).form(Off_Stage)
        .wait(Right_1000).in("flower_table_2", 2).parked(),
    S(6, 2, "flower_table_02_object_01lroomzes.png").at(702.105 + 1000, 280.191).anchor(0.3, 0.1).turn(-20)
        .form(Off_Stage).wait(Right_1000).in("flower_table_2", 3).parked(),
    S(6, 3, "flower_table_03_shadowlroomzes.png").at(695.995, 174.545).hide().form(Hidden)
        .in("flower_table_3", 1).parked(),
    S(6, 3, "flower_table_03lroomzes.png").at(661.546 + 1000, 169.952).anchor(0.2, 0).turn(-20).form(Off_Stage)
        .wait(Right_1000).in("flower_table_3", 2).parked(),
    S(6, 3, "flower_table_03_object_01lroomzes.png").at(682.215 + 1000, 266.411).anchor(0.1, 0.1).turn(-20)
        .form(Off_Stage).wait(Right_1000).in("flower_table_3", 3).parked(),
    S(6, 4, "flower_table_04_shadowlroomzes.png").at(689.699, 208.995).hide().form(Hidden)
        .in("flower_table_4", 1).parked(),
    S(6, 4, "flower_table_04lroomzes.png").at(662.139 + 1000, 169.952).anchor(0.2, 0).turn(-20).form(Off_Stage)
        .wait(Right_1000).in("flower_table_4", 2).parked(),
    S(6, 4, "flower_table_04_object_01lroomzes.png").at(687.402 + 1000, 273.301).anchor(0.35, 0.1).turn(-20)
        .form(Off_Stage).wait(Right_1000).in("flower_table_4", 3).parked(),
    S(6, 5, "flower_table_05_shadowlroomzes.png").at(691.292, 169.952).hide().form(Hidden)
        .in("flower_table_5", 1).parked(),
    S(6, 5, "flower_table_05lroomzes.png").at(643.062 + 1000, 165.359).anchor(0, 0.1).turn(-20).form(Off_Stage)
        .wait(Right_1000).in("flower_table_5", 2).parked(),
    S(6, 5, "flower_table_05_object_01lroomzes.png").at(698.181 + 1000, 277.895).anchor(0.4, 0.1).turn(-20)
        .form(Off_Stage).wait(Right_1000).in("flower_table_5", 3).parked(),

    // Item 5, curtain. Option 5 makes its shadow on its own, then "curtain_use__5_0%dmainzes.png", %d = 1 to 7;
    // its seventh piece waits far right of the picture, where it also stays when shown.
    S(5, 1, "curtain_use__1_01lroomzes.png").at(-15, 863).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_1", 1).parked(),
    S(5, 1, "curtain_use__1_shadowlroomzes.png").at(307.751, 863.54).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_1", 2).parked(),
    S(5, 1, "curtain_use__1_02lroomzes.png").at(57.416, 891.101).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_1", 3).parked(),
    S(5, 1, "curtain_use__1_03lroomzes.png").at(273.301, 873.54).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_1", 4).parked(),
    S(5, 2, "curtain_use__2_shadowlroomzes.png").at(174.546, 939.329).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_2", 1).parked(),
    S(5, 2, "curtain_use__2_01lroomzes.png").at(-15, 863).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_2", 2).parked(),
    S(5, 2, "curtain_use__2_03lroomzes.png").at(55.119, 893.397).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_2", 3).parked(),
    S(5, 2, "curtain_use__2_04lroomzes.png").at(266.411, 840.574).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_2", 4).parked(),
    S(5, 2, "curtain_use__2_02lroomzes.png").at(-15, 863).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_2", 5).parked(),
    S(5, 3, "curtain_use__3_shadowlroomzes.png").at(176.842, 937.034).anchor(0.5, 1).hide().form(Hidden)
        .in("curtain_3", 1).parked(),
    S(5, 3, "curtain_use__3_01lroomzes.png").at(-15, 863).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_3", 2).parked(),
    S(5, 3, "curtain_use__3_03lroomzes.png").at(43.636, 868.134).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_3", 3).parked(),
    S(5, 3, "curtain_use__3_04lroomzes.png").at(271.005, 833.684).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_3", 4).parked(),
    S(5, 3, "curtain_use__3_02lroomzes.png").at(-15, 846.923).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_3", 5).parked(),
    S(5, 4, "curtain_use__4_shadowlroomzes.png").at(174.545, 918.66).anchor(0.5, 1).hide().form(Hidden)
        .in("curtain_4", 1).parked(),
    S(5, 4, "curtain_use__4_01lroomzes.png").at(-15, 863).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_4", 2).parked(),
    S(5, 4, "curtain_use__4_03lroomzes.png").at(62.01, 852.058).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_4", 3).parked(),
    S(5, 4, "curtain_use__4_04lroomzes.png").at(245.741, 819.904).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_4", 4).parked(),
    S(5, 4, "curtain_use__4_02lroomzes.png").at(-15, 835.439).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_4", 5).parked(),
    S(5, 5, "curtain_use__5_shadowlroomzes.png").at(319, 661).scale(1, 0.9).hide().form(Hidden)
        .in("curtain_5_shadow", 1),
    S(5, 5, "curtain_use__5_01mainzes.png").at(-15, 863).anchor(0, 0.5).scale(0, 1).form(Flat_X)
        .in("curtain_5", 1).parked(),
    S(5, 5, "curtain_use__5_02mainzes.png").at(73, 885).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_5", 2).parked(),
    S(5, 5, "curtain_use__5_03mainzes.png").at(255, 860).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_5", 3).parked(),
    S(5, 5, "curtain_use__5_04mainzes.png").at(169, 909).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_5", 4).parked(),
    S(5, 5, "curtain_use__5_05mainzes.png").at(33, 911).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_5", 5).parked(),
    S(5, 5, "curtain_use__5_06mainzes.png").at(308, 848).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("curtain_5", 6).parked(),
    S(5, 5, "curtain_use__5_07mainzes.png").at(33337.199, 555.268).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .form(Off_Stage).in("curtain_5", 7).parked(),

    // Item 1, sofa. Option 1 is "sofa_01_shadowlroomzes_%d.png", %d = 1 to 6; option 5 is
    // "sofa_05mainzes_%d.png", %d = 1 to 6, between two shadows made on their own.
    S(1, 1, "sofa_01_shadowlroomzes_1.png").at(223.48, 267.086).hide().form(Hidden).in("sofa_1", 1).parked(),
    S(1, 1, "sofa_01_shadowlroomzes_2.png").at(212, 219).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_1", 2).parked(),
    S(1, 1, "sofa_01_shadowlroomzes_3.png").at(206, 404).scale(0.9, 1).hide().form(Hidden).in("sofa_1", 3).parked(),
    S(1, 1, "sofa_01_shadowlroomzes_4.png").at(296.157 + 50, 439.693 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_1", 4).parked(),
    S(1, 1, "sofa_01_shadowlroomzes_5.png").at(252.551 + 50, 423.34 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_1", 5).parked(),
    S(1, 1, "sofa_01_shadowlroomzes_6.png").at(152, 466).anchor(0.5, 1).scale(1, 0).form(Flat_Y)
        .in("sofa_1", 6).parked(),
    S(1, 2, "sofa_02_shadowlroomzes.png").at(236.938, 260.86).hide().form(Hidden).in("sofa_2", 1).parked(),
    S(1, 2, "sofa_02lroomzes.png").at(225.547, 219.85).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofa_2", 2).parked(),
    S(1, 2, "sofa_02_pillow_shadowlroomzes.png").at(258.581, 410.085).hide().form(Hidden).in("sofa_2", 3).parked(),
    S(1, 2, "sofa_02_pillow_01lroomzes.png").at(275.668 + 50, 426.033 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_2", 4).parked(),
    S(1, 2, "sofa_02_pillow_02lroomzes.png").at(234.66 + 50, 405.529 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_2", 5).parked(),
    S(1, 3, "sofa_03_shadowlroomzes.png").at(234.241, 278.858).hide().form(Hidden).in("sofa_3", 1).parked(),
    S(1, 3, "sofa_03lroomzes.png").at(206.355, 220.299).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_3", 2).parked(),
    S(1, 3, "sofa_03_pillow_shadowlroomzes.png").at(231.452, 411.316).hide().form(Hidden).in("sofa_3", 3).parked(),
    S(1, 3, "sofa_03_pillow_01lroomzes.png").at(280.252 + 50, 432.23 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_3", 4).parked(),
    S(1, 3, "sofa_03_pillow_02lroomzes.png").at(232.846 + 50, 419.682 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_3", 5).parked(),
    S(1, 3, "sofa_03_pillow_03lroomzes.png").at(185.441 + 50, 407.133 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_3", 6).parked(),
    S(1, 4, "sofa_04_shadowlroomzes.png").at(254.915, 284.436).hide().form(Hidden).in("sofa_4", 1).parked(),
    S(1, 4, "sofa_04lroomzes.png").at(207.509, 232.847).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("sofa_4", 2).parked(),
    S(1, 4, "sofa_04_pillow_01_shadowlroomzes.png").at(289.773, 422.47).hide().form(Hidden).in("sofa_4", 3).parked(),
    S(1, 4, "sofa_04_pillow_01lroomzes.png").at(293.956 + 50, 429.442 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_4", 4).parked(),
    S(1, 4, "sofa_04_pillow_02_shadowlroomzes.png").at(238.184, 391.795).hide().form(Hidden).in("sofa_4", 5).parked(),
    S(1, 4, "sofa_04_pillow_02lroomzes.png").at(240.972 + 50, 404.344 + 100).hide().form(Hidden).wait(Drop_In)
        .in("sofa_4", 6).parked(),
    S(1, 5, "sofa_05_shadowlroomzes.png").at(250, 287).hide().form(Hidden).in("sofa_5_shadow", 1),
    S(1, 5, "sofa_05mainzes_1.png").at(220, 235).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("sofa_5", 1).parked(),
    S(1, 5, "sofa_05mainzes_2.png").at(314 + 50, 438 + 100).hide().zAfter(2).form(Hidden).wait(Drop_In)
        .in("sofa_5", 2).parked(),
    S(1, 5, "sofa_05mainzes_3.png").at(266 + 50, 425 + 100).hide().zAfter(2).form(Hidden).wait(Drop_In)
        .in("sofa_5", 3).parked(),
    S(1, 5, "sofa_05mainzes_4.png").at(112 + 50, 402 + 100).hide().zAfter(2).form(Hidden).wait(Drop_In)
        .in("sofa_5", 4).parked(),
    S(1, 5, "sofa_05mainzes_5.png").at(166 + 50, 386 + 100).hide().zAfter(2).form(Hidden).wait(Drop_In)
        .in("sofa_5", 5).parked(),
    S(1, 5, "sofa_05mainzes_6.png").at(94, 335).hide().zAfter(2).form(Hidden).in("sofa_5", 6).parked(),
    S(1, 5, "sofa_05_pillow_shadowlroomzes.png").at(218, 407).hide().form(Hidden).in("sofa_5_pillow_shadow", 1),

    // Item 7, table: the table waits right of its place, its objects shrunk at theirs.
    S(7, 1, "table_01lroomzes.png").at(420.287 + 1000, 195.216).form(Off_Stage).wait(Right_1000)
        .in("table_1", 1).parked(),
    S(7, 1, "table_01_object_01lroomzes.png").at(459.33, 323.828).scale(0, 0).form(Shrunk).in("table_1", 2).parked(),
    S(7, 1, "table_01_object_02lroomzes.png").at(408.804, 289.379).scale(0, 0).form(Shrunk).in("table_1", 3).parked(),
    S(7, 1, "table_01_object_03lroomzes.png").at(385.837, 257.225).scale(0, 0).form(Shrunk).in("table_1", 4).parked(),
    S(7, 2, "table_02lroomzes.png").at(420.287 + 1000, 195.216).form(Off_Stage).wait(Right_1000)
        .in("table_2", 1).parked(),
    S(7, 2, "table_02_object_02lroomzes.png").at(436.364, 264.115).scale(0, 0).form(Shrunk).in("table_2", 2).parked(),
    S(7, 2, "table_02_object_01lroomzes.png").at(372.058, 241.148).scale(0, 0).form(Shrunk).in("table_2", 3).parked(),
    S(7, 3, "table_03lroomzes.png").at(434.067 + 1000, 165.36).form(Off_Stage).wait(Right_1000)
        .in("table_3", 1).parked(),
    S(7, 3, "table_03_object_02lroomzes.png").at(417.99, 243.445).scale(0, 0).form(Shrunk).in("table_3", 2).parked(),
    S(7, 3, "table_03_object_01lroomzes.png").at(415.694, 268.708).scale(0, 0).form(Shrunk).in("table_3", 3).parked(),
    S(7, 4, "table_04lroomzes.png").at(429.474 + 1000, 195.215).form(Off_Stage).wait(Right_1000)
        .in("table_4", 1).parked(),
    S(7, 4, "table_04_object_01lroomzes.png").at(383.541, 291.675).scale(0, 0).form(Shrunk).in("table_4", 2).parked(),
    S(7, 5, "table_05lroomzes.png").at(413.397 + 1000, 169.952).form(Off_Stage).wait(Right_1000)
        .in("table_5", 1).parked(),
    S(7, 5, "table_05_object_02lroomzes.png").at(445.55, 282.488).scale(0, 0).form(Shrunk).in("table_5", 2).parked(),
    S(7, 5, "table_05_object_01lroomzes.png").at(383.541, 248.038).scale(0, 0).form(Shrunk).in("table_5", 3).parked(),

    // Item 4, chandelier: all five hang from one point.
    S(4, 1, "chandelier_01lroomzes.png").at(359, 1033).anchor(0.5, 1).scale(0, 0).form(Shrunk)
        .in("chandeliers", 1).parked(),
    S(4, 2, "chandelier_02lroomzes.png").at(359, 1033).anchor(0.5, 1).scale(0, 0).form(Shrunk)
        .in("chandeliers", 2).parked(),
    S(4, 3, "chandelier_03lroomzes.png").at(359, 1033).anchor(0.5, 1).scale(0, 0).form(Shrunk)
        .in("chandeliers", 3).parked(),
    S(4, 4, "chandelier_04lroomzes.png").at(359, 1033).anchor(0.5, 1).scale(0, 0).form(Shrunk)
        .in("chandeliers", 4).parked(),
    S(4, 5, "chandelier_05lroomzes.png").at(359, 1033).anchor(0.5, 1).scale(0, 0).form(Shrunk)
        .in("chandeliers", 5).parked(),
};
// The items add up as 10 photo frame rows, 24 for the fireplace with its fires, 15 flower table,
// 27 curtain, 31 sofa, 15 table and 5 chandelier rows. Only the count is checked, so look over the
// group indexes by hand after an edit. They follow creation order and not the numbers in the file
// names: in "table_2" index 2 is object_02 and index 3 is object_01. Shadows made on their own sit
// in a separate group, such as "fireplace_5_shadow", so that the main group still counts from 1.
// Those rows, the photo frame shadows and the fires have no parked(); the others end with it.
static_assert(std::size(kPieces) == 127);

}  // namespace

// The span refers to the static array itself, so it costs nothing to return, stays valid until the
// program ends and gives no write access. Walk it from front to back when creating the pieces,
// since the position in the table settles what covers what at equal z; the pieces with zAfter(2),
// such as the objects on the fireplaces and the small parts of sofa 5, are the ones lifted out of
// that order. A group cannot be found by a fixed stride, because its size varies with the option:
// "table_4" has two pieces and "table_1" four, so select by group name and index.
std::span<const Decor_Piece> livingRoomPieces() { return kPieces; }
