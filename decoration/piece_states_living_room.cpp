// The living room's piece states (location 1): the applied look of its 127 pieces, item by item, and the reset rows
// that set more than the creation rule (option 5 of the sofa: its body is shown, its parts keep z 2).
#include "decoration/piece_state_rows.h"

namespace {

using namespace state_rows;

// Builds two compile-time tables of piece states for location 1 and hands them out as spans.
// restoreOption walks the final table in order and applies the rows whose item and option match
// the saved choice; the start table serves the reset of sofa option 5. Two short helpers fill in
// the location, and calls chained behind them, such as scale, z, keep and occ, adjust a single
// row. Two static_asserts guard the final table, so a lost row or a repeated key stops the build.
constexpr int kLocation = 1;
// Makes a row for a piece with a known end position: location, item, option and file form its key,
// x and y its place. The file is a string_view, so pass a literal; a temporary string would be
// gone by the time the row is read. It has to stay constexpr, because the tables below are built
// from it at compile time.
constexpr Row F(int item, int option, std::string_view file, float x, float y) {
  return placed(kLocation, item, option, file, x, y);
}
// Starts a row without a position; whatever it should write is chained behind it.
// Gorvel_fire.plist gets just show() and so stays where it was made, while the shadow of fireplace
// option 5 names its position, anchor and scale one by one.
constexpr Row N(int item, int option, std::string_view file) { return only(kLocation, item, option, file); }

// restoreOption selects by key: saved option 3 of the sofa picks six rows, the shadow, the body,
// the pillow shadow and three pillows. It pairs row r here with entry r of finalRowPieces, so both
// must follow the same order. Where a picture occurs twice in one option, as the shadow of
// fireplace option 2 does, occ(2) marks the second.
constexpr State_Row kFinal[] = {
    // Item 1, sofa.
    F(1, 1, "sofa_01_shadowlroomzes_1.png", 223.48, 267.086),
    F(1, 1, "sofa_01_shadowlroomzes_2.png", 212, 219),
    F(1, 1, "sofa_01_shadowlroomzes_3.png", 206, 404).scale(0.9, 1),
    F(1, 1, "sofa_01_shadowlroomzes_4.png", 296.157, 439.693),
    F(1, 1, "sofa_01_shadowlroomzes_5.png", 252.551, 423.34),
    F(1, 1, "sofa_01_shadowlroomzes_6.png", 152, 466),
    F(1, 2, "sofa_02_shadowlroomzes.png", 236.938, 260.86),
    F(1, 2, "sofa_02lroomzes.png", 225.547, 219.85),
    F(1, 2, "sofa_02_pillow_shadowlroomzes.png", 258.581, 410.085),
    F(1, 2, "sofa_02_pillow_01lroomzes.png", 275.668, 426.033),
    F(1, 2, "sofa_02_pillow_02lroomzes.png", 234.66, 405.529),
    F(1, 3, "sofa_03_shadowlroomzes.png", 234.241, 278.858),
    F(1, 3, "sofa_03lroomzes.png", 206.355, 220.299),
    F(1, 3, "sofa_03_pillow_shadowlroomzes.png", 231.452, 411.316),
    F(1, 3, "sofa_03_pillow_01lroomzes.png", 280.252, 432.23),
    F(1, 3, "sofa_03_pillow_02lroomzes.png", 232.846, 419.682),
    F(1, 3, "sofa_03_pillow_03lroomzes.png", 185.441, 407.133),
    F(1, 4, "sofa_04_shadowlroomzes.png", 254.915, 284.436),
    F(1, 4, "sofa_04lroomzes.png", 207.509, 232.847),
    F(1, 4, "sofa_04_pillow_01_shadowlroomzes.png", 289.773, 422.47),
    F(1, 4, "sofa_04_pillow_01lroomzes.png", 293.956, 429.442),
    F(1, 4, "sofa_04_pillow_02_shadowlroomzes.png", 238.184, 391.795),
    F(1, 4, "sofa_04_pillow_02lroomzes.png", 240.972, 404.344),
    F(1, 5, "sofa_05_shadowlroomzes.png", 250, 287).keep(Rotation),
    F(1, 5, "sofa_05mainzes_1.png", 220, 235),
    F(1, 5, "sofa_05mainzes_2.png", 314, 438).z(2),
    F(1, 5, "sofa_05mainzes_3.png", 266, 425).z(2),
    F(1, 5, "sofa_05mainzes_4.png", 112, 402).z(2),
    F(1, 5, "sofa_05mainzes_5.png", 166, 386).z(2),
    F(1, 5, "sofa_05mainzes_6.png", 94, 335).z(2),
    F(1, 5, "sofa_05_pillow_shadowlroomzes.png", 218, 407).keep(Rotation),

    // Item 2, photo frame: shadow and frame share one point.
    F(2, 1, "photo_frame_01_shadowlroomzes.png", 638, 754),
    F(2, 1, "photo_frame_01lroomzes.png", 638, 754),
    F(2, 2, "photo_frame_02_shadowlroomzes.png", 638, 754),
    F(2, 2, "photo_frame_02lroomzes.png", 638, 754),
    F(2, 3, "photo_frame_03_shadowlroomzes.png", 638, 754),
    F(2, 3, "photo_frame_03lroomzes.png", 638, 754),
    F(2, 4, "photo_frame_04_shadowlroomzes.png", 638, 754),
    F(2, 4, "photo_frame_04lroomzes.png", 638, 754),
    F(2, 5, "photo_frame_05_shadowlroomzes.png", 638, 754),
    F(2, 5, "photo_frame_05lroomzes.png", 638, 754),

    // Item 3, fireplace. The fire is shown where it was made; the two shadows made on their own keep their
    // visibility and rotation.
    F(3, 1, "fireplace_01_shadowlroomzes.png", 626.986, 227.368),
    F(3, 1, "fireplace_01lroomzes.png", 626.986, 227.368),
    F(3, 1, "fireplace_01_objectlroomzes.png", 574.163, 514.45),
    N(3, 1, "Gorvel_fire.plist").show(),
    N(3, 2, "fireplace_02_shadowlroomzes.png").at(666, 271).anchor(0.5, 0).scale(1, 1),
    F(3, 2, "fireplace_02_shadowlroomzes.png", 633.205, 252.632).occ(2),
    F(3, 2, "fireplace_02lroomzes.png", 633.205, 252.632),
    F(3, 2, "fireplace_02_object_02lroomzes.png", 605.646, 505.264),
    F(3, 2, "fireplace_02_object_01lroomzes.png", 679.139, 509.857),
    N(3, 2, "Gorvel_fire.plist").show(),
    F(3, 3, "fireplace_03_shadowlroomzes.png", 674.545, 243.445),
    F(3, 3, "fireplace_03lroomzes.png", 653.875, 254.928),
    F(3, 3, "fireplace_03_object_01lroomzes.png", 660.765, 493.78),
    F(3, 3, "fireplace_03_object_02lroomzes.png", 667.655, 475.406),
    N(3, 3, "Gorvel_fire.plist").show(),
    F(3, 4, "fireplace_04_shadowlroomzes.png", 646.172, 248.039),
    F(3, 4, "fireplace_04lroomzes.png", 646.172, 252.632),
    F(3, 4, "fireplace_04_object_01lroomzes.png", 648.469, 491.484),
    N(3, 4, "Gorvel_fire.plist").show(),
    N(3, 5, "fireplace_05_shadowlroomzes.png").at(676, 253).anchor(0.5, 0).scale(1, 1),
    F(3, 5, "fireplace_05mainzes_1.png", 655, 250),
    F(3, 5, "fireplace_05mainzes_2.png", 640, 484),
    F(3, 5, "fireplace_05mainzes_3.png", 702, 489),
    N(3, 5, "Gorvel_fire.plist").show(),

    // Item 4, chandelier: hung by the middle of its top edge, 9 above the design area.
    F(4, 1, "chandelier_01lroomzes.png", 359, 1033),
    F(4, 2, "chandelier_02lroomzes.png", 359, 1033),
    F(4, 3, "chandelier_03lroomzes.png", 359, 1033),
    F(4, 4, "chandelier_04lroomzes.png", 359, 1033),
    F(4, 5, "chandelier_05lroomzes.png", 359, 1033),

    // Item 5, curtain. The seventh piece of option 5 stays far right of the picture.
    F(5, 1, "curtain_use__1_01lroomzes.png", -15, 863),
    F(5, 1, "curtain_use__1_shadowlroomzes.png", 307.751, 863.54),
    F(5, 1, "curtain_use__1_02lroomzes.png", 57.416, 891.101),
    F(5, 1, "curtain_use__1_03lroomzes.png", 273.301, 873.54),
    F(5, 2, "curtain_use__2_shadowlroomzes.png", 174.546, 939.329),
    F(5, 2, "curtain_use__2_01lroomzes.png", -15, 863),
    F(5, 2, "curtain_use__2_03lroomzes.png", 55.119, 893.397),
    F(5, 2, "curtain_use__2_04lroomzes.png", 266.411, 840.574),
    F(5, 2, "curtain_use__2_02lroomzes.png", -15, 863),
    F(5, 3, "curtain_use__3_shadowlroomzes.png", 176.842, 937.034),
    F(5, 3, "curtain_use__3_01lroomzes.png", -15, 863),
    F(5, 3, "curtain_use__3_03lroomzes.png", 43.636, 868.134),
    F(5, 3, "curtain_use__3_04lroomzes.png", 271.005, 833.684),
    F(5, 3, "curtain_use__3_02lroomzes.png", -15, 846.923),
    F(5, 4, "curtain_use__4_shadowlroomzes.png", 174.545, 918.66),
    F(5, 4, "curtain_use__4_01lroomzes.png", -15, 863),
    F(5, 4, "curtain_use__4_03lroomzes.png", 62.01, 852.058),
    F(5, 4, "curtain_use__4_04lroomzes.png", 245.741, 819.904),
    F(5, 4, "curtain_use__4_02lroomzes.png", -15, 835.439),
    F(5, 5, "curtain_use__5_shadowlroomzes.png", 319, 661).scale(1, 0.9).keep(Rotation),
    F(5, 5, "curtain_use__5_01mainzes.png", -15, 863),
    F(5, 5, "curtain_use__5_02mainzes.png", 73, 885),
    F(5, 5, "curtain_use__5_03mainzes.png", 255, 860),
    F(5, 5, "curtain_use__5_04mainzes.png", 169, 909),
    F(5, 5, "curtain_use__5_05mainzes.png", 33, 911),
    F(5, 5, "curtain_use__5_06mainzes.png", 308, 848),
    F(5, 5, "curtain_use__5_07mainzes.png", 33337.199, 555.268),

    // Item 6, flower table: shadow, table, object.
    F(6, 1, "flower_table_01_shadowlroomzes.png", 702.775, 124.019),
    F(6, 1, "flower_table_01lroomzes.png", 700.478, 128.612),
    F(6, 1, "flower_table_01_object_01lroomzes.png", 691.292, 234.259),
    F(6, 2, "flower_table_02_shadowlroomzes.png", 704.402, 186.029),
    F(6, 2, "flower_table_02lroomzes.png", 658.468, 179.138),
    F(6, 2, "flower_table_02_object_01lroomzes.png", 702.105, 280.191),
    F(6, 3, "flower_table_03_shadowlroomzes.png", 695.995, 174.545),
    F(6, 3, "flower_table_03lroomzes.png", 661.546, 169.952),
    F(6, 3, "flower_table_03_object_01lroomzes.png", 682.215, 266.411),
    F(6, 4, "flower_table_04_shadowlroomzes.png", 689.699, 208.995),
    F(6, 4, "flower_table_04lroomzes.png", 662.139, 169.952),
    F(6, 4, "flower_table_04_object_01lroomzes.png", 687.402, 273.301),
    F(6, 5, "flower_table_05_shadowlroomzes.png", 691.292, 169.952),
    F(6, 5, "flower_table_05lroomzes.png", 643.062, 165.359),
    F(6, 5, "flower_table_05_object_01lroomzes.png", 698.181, 277.895),

    // Item 7, table: the top and the objects on it.
    F(7, 1, "table_01lroomzes.png", 420.287, 195.216),
    F(7, 1, "table_01_object_01lroomzes.png", 459.33, 323.828),
    F(7, 1, "table_01_object_02lroomzes.png", 408.804, 289.379),
    F(7, 1, "table_01_object_03lroomzes.png", 385.837, 257.225),
    F(7, 2, "table_02lroomzes.png", 420.287, 195.216),
    F(7, 2, "table_02_object_02lroomzes.png", 436.364, 264.115),
    F(7, 2, "table_02_object_01lroomzes.png", 372.058, 241.148),
    F(7, 3, "table_03lroomzes.png", 434.067, 165.36),
    F(7, 3, "table_03_object_02lroomzes.png", 417.99, 243.445),
    F(7, 3, "table_03_object_01lroomzes.png", 415.694, 268.708),
    F(7, 4, "table_04lroomzes.png", 429.474, 195.215),
    F(7, 4, "table_04_object_01lroomzes.png", 383.541, 291.675),
    F(7, 5, "table_05lroomzes.png", 413.397, 169.952),
    F(7, 5, "table_05_object_02lroomzes.png", 445.55, 282.488),
    F(7, 5, "table_05_object_01lroomzes.png", 383.541, 248.038),
};
// Adding or removing a piece means changing this number on purpose, so a row deleted by accident
// cannot slip through. It says nothing of the contents: a misspelled file name or a wrong
// coordinate still compiles.
static_assert(std::size(kFinal) == 127);
// A negative result means that no key repeats. Gorvel_fire.plist may stand under five options
// because the option is part of the key. The two fireplace_02_shadowlroomzes.png rows share item,
// option and file, so without occ(2) they would name one piece and the build would stop here.
static_assert(firstDuplicateKey(kFinal) < 0, "two rows share a key");

// Sofa option 5: the reset shows the body (its scale 0 hides it) and sets z 2 on the parts again.
constexpr State_Row kStart[] = {
    N(1, 5, "sofa_05mainzes_1.png").at(220, 235).anchor(0.5, 0).scale(0, 0).show(),
    N(1, 5, "sofa_05mainzes_2.png").at(364, 538).scale(1, 1).hide().z(2),
    N(1, 5, "sofa_05mainzes_3.png").at(316, 525).scale(1, 1).hide().z(2),
    N(1, 5, "sofa_05mainzes_4.png").at(162, 502).scale(1, 1).hide().z(2),
    N(1, 5, "sofa_05mainzes_5.png").at(216, 486).scale(1, 1).hide().z(2),
    N(1, 5, "sofa_05mainzes_6.png").at(94, 335).scale(1, 1).hide().z(2),
};

}  // namespace

// The span points at an array with static storage, so it stays valid for the whole run and callers
// need not copy it.
std::span<const State_Row> livingRoomFinalStates() { return kFinal; }
// Parts 2 to 5 start 50 right of and 100 above their final places: part 2 waits at 364, 538 and
// ends at 314, 438, so a move by -50, -100 brings it home. Part 6 and the body start where they
// end. When a final position of parts 2 to 5 changes, its start must change with it to keep that
// distance.
std::span<const State_Row> livingRoomStartRows() { return kStart; }
