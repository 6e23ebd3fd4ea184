// The garden's piece states (location 4): the applied look of its 109 pieces, item by item, and the four reset rows
// whose values differ from the creation: the water of fountain options 4 and 5 and two pieces of table option 5.
#include "decoration/piece_state_rows.h"

namespace {

using namespace state_rows;

constexpr int kLocation = 4;
constexpr Row F(int item, int option, std::string_view file, float x, float y) {
  return placed(kLocation, item, option, file, x, y);
}
constexpr Row N(int item, int option, std::string_view file) { return only(kLocation, item, option, file); }
// A grass bush: the wipe whole, turned; its visibility and scale are its percentage's business.
constexpr Row Bush(int option, std::string_view file) {
  return N(5, option, file).at(389.526, 594.769).bar(100).turn(90);
}
constexpr Row Statue(int option, std::string_view file) { return N(7, option, file).at(173.872, 871.128).bar(100); }

constexpr State_Row kFinal[] = {
    // Item 1, sofa: options 1 to 5 show the pictures numbered 3, 4, 5, 1, 2.
    F(1, 1, "Sofa_3_1gardzes.png", 606.916, 289.068),
    F(1, 1, "Sofa_3_2gardzes.png", 197.294, 255.962),
    F(1, 2, "Sofa_4_1gardzes.png", 606.916, 289.068),
    F(1, 2, "Sofa_4_2gardzes.png", 197.294, 255.962),
    F(1, 3, "Sofa_5_1gardzes.png", 606.916, 289.068),
    F(1, 3, "Sofa_5_2gardzes.png", 197.294, 255.962),
    F(1, 4, "Sofa_1_1gardzes.png", 606.916, 289.068),
    F(1, 4, "Sofa_1_2gardzes.png", 197.294, 255.962),
    F(1, 5, "Sofa_2_1gardzes.png", 606.916, 289.068),
    F(1, 5, "Sofa_2_2gardzes.png", 197.294, 255.962),

    // Item 2, fountain: the water is shown where it stands, nothing else set on it.
    F(2, 1, "Fountian_1_1gardzes.png", 385.576, 610.77),
    F(2, 1, "Fountian_1_2gardzes.png", 385.576, 616.532),
    F(2, 1, "Fountian_1_3gardzes.png", 392.049, 677.176),
    F(2, 1, "Fountian_1_4gardzes.png", 392.049, 593.42),
    F(2, 1, "Fountian_1_5gardzes.png", 392.05, 705.688),
    F(2, 1, "Fountian_1_6gardzes.png", 393.831, 741.33),
    F(2, 1, "Fountian_1_7gardzes.png", 393.832, 766.278),
    F(2, 1, "Fountian_1_8gardzes.png", 395.613, 785.881),
    F(2, 1, "Fountian_1_9gardzes.png", 395.614, 794.791),
    F(2, 1, "Fountian_1_10gardzes.png", 395.613, 803.701),
    N(2, 1, "HW_fountain1.plist").show(),
    N(2, 1, "waterFountain1.plist").show(),
    F(2, 2, "Fountian_2_1gardzes.png", 386.703, 616.587),
    F(2, 2, "Fountian_2_2gardzes.png", 384.921, 646.881),
    F(2, 2, "Fountian_2_3gardzes.png", 393.831, 621.933),
    F(2, 2, "Fountian_2_4gardzes.png", 395.613, 794.791),
    N(2, 2, "HW_fountain2.plist").show(),
    F(2, 3, "Fountian_3_6gardzes.png", 383.139, 607.676),
    F(2, 3, "Fountian_3_5gardzes.png", 379.574, 629.061),
    F(2, 3, "Fountian_3_4gardzes.png", 381.357, 629.061),
    F(2, 3, "Fountian_3_3gardzes.png", 397.395, 593.42),
    F(2, 3, "Fountian_3_2gardzes.png", 397.395, 728.855),
    F(2, 3, "Fountian_3_1gardzes.png", 498.972, 835.778),
    N(2, 3, "water_3.plist").show(),
    F(2, 4, "Fountian_4_1gardzes.png", 392.049, 632.625),
    F(2, 4, "Fountian_4_2gardzes.png", 386.703, 686.086),
    F(2, 4, "Fountian_4_3gardzes.png", 388.485, 718.163),
    F(2, 4, "Fountian_4_4gardzes.png", 388.485, 741.329),
    F(2, 4, "Fountian_4_5gardzes.png", 388.485, 760.932),
    F(2, 4, "Fountian_4_6gardzes.png", 388.485, 773.406),
    F(2, 4, "Fountian_4_7gardzes.png", 388.485, 798.355),
    N(2, 4, "waterFountain4.plist").show(),
    F(2, 5, "Fountian_5_1gardzes.png", 384.921, 598.766),
    F(2, 5, "Fountian_5_2gardzes.png", 379.575, 589.855),
    F(2, 5, "Fountian_5_7gardzes.png", 383.139, 746.676),
    F(2, 5, "Fountian_5_3gardzes.png", 379.575, 580.945),
    F(2, 5, "Fountian_5_6gardzes.png", 381.357, 732.419),
    F(2, 5, "Fountian_5_5gardzes.png", 381.357, 793.009),
    F(2, 5, "Fountian_5_4gardzes.png", 381.357, 785.88),
    N(2, 5, "waterFountain4.plist").show(),

    // Item 3, bird cage ("Brid" in options 3 and 4, as the files are named).
    F(3, 1, "Bird_Cage_1_1gardzes.png", 119.963, 492.653),
    F(3, 1, "Bird_Cage_1_2gardzes.png", 118.091, 524.909),
    F(3, 1, "Bird_Cage_1_3gardzes.png", 114.834, 640.844),
    F(3, 2, "Bird_Cage_2_1gardzes.png", 119.963, 492.653),
    F(3, 2, "Bird_Cage_2_2gardzes.png", 119.949, 530.242),
    F(3, 3, "Brid_Cage_3_1gardzes.png", 119.963, 492.653),
    F(3, 3, "Brid_Cage_3_2gardzes.png", 116.898, 523.204),
    F(3, 4, "Brid_Cage_4_1gardzes.png", 119.963, 492.653),
    F(3, 4, "Brid_Cage_4_2gardzes.png", 124.295, 540.921),
    F(3, 5, "Bird_Cage_5_2gardzes.png", 119.963, 492.653),
    F(3, 5, "Bird_Cage_5_1gardzes.png", 124.295, 540.921),

    // Item 4, gazebo: option 3 reuses option 2's pictures and has a fourth piece.
    F(4, 1, "Gazebo_1_3gardzes.png", 636.575, 797.78),
    F(4, 1, "Gazebo_1_1gardzes.png", 636.742, 803.537),
    F(4, 1, "Gazebo_1_2gardzes.png", 638.998, 801.267),
    F(4, 2, "Gazebo_2_3gardzes.png", 639.088, 797.498),
    F(4, 2, "Gazebo_2_2gardzes.png", 636.562, 810.138),
    F(4, 2, "Gazebo_2_1gardzes.png", 636.895, 961.523),
    F(4, 3, "Gazebo_2_3gardzes.png", 639.088, 797.498),
    F(4, 3, "Gazebo_2_2gardzes.png", 637.19, 797.447),
    F(4, 3, "Gazebo_2_1gardzes.png", 636.959, 945.946),
    F(4, 3, "Gazebo_2_1gardzes.png", 626.768, 878.343).occ(2),
    F(4, 4, "Gazebo_4_1gardzes.png", 631.96, 797.369),
    F(4, 4, "Gazebo_4_2gardzes.png", 632.985, 783.561),
    F(4, 4, "Gazebo_4_3gardzes.png", 633.409, 969.188),
    F(4, 5, "Gazebo_5_3gardzes.png", 633.28, 803.125),
    F(4, 5, "Gazebo_5_2gardzes.png", 640.139, 810.663),
    F(4, 5, "Gazebo_5_1gardzes.png", 638.318, 977.29),

    // Item 5, flower: options 1 to 5 show the bushes numbered 5, 2, 3, 4, 1_1; the star emitters are the reset's.
    Bush(1, "Grass_bush_5gardzes.png"),
    Bush(2, "Grass_bush_2gardzes.png"),
    Bush(3, "Grass_bush_3gardzes.png"),
    Bush(4, "Grass_bush_4gardzes.png"),
    Bush(5, "Grass_bush_1_1gardzes.png"),
    N(5, kShared, "star_move.plist"),
    N(5, kShared, "star_move.plist").occ(2),

    // Item 6, table: option 4 reuses option 2's pictures.
    F(6, 1, "Tablegardzes.png", 403.986, 66.782),
    F(6, 1, "Table_4_2gardzes.png", 430.268, 315.064),
    F(6, 1, "Table_4_3gardzes.png", 382.204, 243.423),
    F(6, 1, "Table_4_4gardzes.png", 485.461, 247.333),
    F(6, 2, "Table_2gardzes.png", 430.717, 66.782),
    F(6, 2, "Table_2_1gardzes.png", 463.679, 263.592),
    F(6, 2, "Table_2_2gardzes.png", 389.281, 230.912),
    F(6, 3, "Table_3gardzes.png", 430.717, 91.731),
    F(6, 3, "Table_3_2gardzes.png", 431.692, 261.128),
    F(6, 3, "Table_3_1_2gardzes.png", 367.488, 232.73),
    F(6, 3, "Table_3_1gardzes.png", 494.32, 229.487),
    F(6, 4, "Table_2gardzes.png", 421.319, 63.796),
    F(6, 4, "Table_2_1gardzes.png", 419.896, 288),
    F(6, 4, "Table_2_2gardzes.png", 370.051, 236.051),
    F(6, 4, "Table_2_2gardzes.png", 471.755, 238.308).occ(2),
    F(6, 5, "Table_1_1gardzes.png", 410.563, 97.821),
    F(6, 5, "Table_1_2gardzes.png", 436.986, 326.385),
    F(6, 5, "Table_1_3gardzes.png", 378.307, 270.936),

    // Item 7, statue: the wipe whole, without a turn; the dust and stone emitters are the reset's.
    Statue(1, "Statue_1gardzes.png"),
    Statue(2, "Statue_2gardzes.png"),
    Statue(3, "Statue_3gardzes.png"),
    Statue(4, "Statue_4gardzes.png"),
    Statue(5, "Statue_5gardzes.png"),
    N(7, kShared, "Statue_Dust.plist"),
    N(7, kShared, "Statue_Stone.plist"),
};
static_assert(std::size(kFinal) == 109);
static_assert(firstDuplicateKey(kFinal) < 0, "two rows share a key");

// The reset puts the water of options 4 and 5 20 lower and 5 further right than init does, and two small pieces of
// table option 5 45 and 20 below their applied places (their reveal only scales them).
constexpr State_Row kStart[] = {
    N(2, 4, "waterFountain4.plist").at(387, 810).scale(1, 1).hide(),
    N(2, 5, "waterFountain4.plist").at(385, 831).scale(1, 1).hide(),
    N(6, 5, "Table_1_2gardzes.png").at(436.986, 281.385).scale(0, 0),
    N(6, 5, "Table_1_3gardzes.png").at(378.307, 250.936).scale(0, 0),
};

}  // namespace

std::span<const State_Row> gardenFinalStates() { return kFinal; }
std::span<const State_Row> gardenStartRows() { return kStart; }
