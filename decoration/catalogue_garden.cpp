// The garden's decoration pieces (location 4, tag "gard"), in creation order: statue, gazebo, flower, fountain,
// bird cage, sofa, table.
#include "decoration/catalogue_rows.h"

namespace {

using namespace catalogue_rows;

// Item numbers restart in each location, so item 1 is the sofa here but the frame in the bedroom,
// and only with this 4 does a row's item number name one object. The numbers are not the creation
// order either: the blocks below run 7, 4, 5, 2, 3, 1, 6, so sorting the table by item would
// change the order in which the pieces are made. The three row makers are the only users of the
// constant; a row written without them would have to pass the location itself.
constexpr int kLocation = 4;
// Makes 89 of the 109 rows. Several pictures serve twice: Gazebo_2_3gardzes.png is in options 2
// and 3 of the gazebo, and its rows need nothing extra since their options differ. Where item,
// option and file all agree with an earlier row, the second one says occ(2), as with
// Gazebo_2_1gardzes.png in gazebo option 3 and Table_2_2gardzes.png in table option 4. Without
// that call nothing in the three arguments would tell the two rows apart, so a new repeat within
// one option has to be marked as well.
constexpr Row S(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Sprite);
}
// Makes the ten wipes, five statues and five grass bushes, each group at a single spot and all
// with form(Unwiped). Only the bushes add turn(90), so a row copied from one block to the other
// needs that call added or taken out. The digits in a file name are not the option: bush option 1
// is Grass_bush_5gardzes.png and option 5 is Grass_bush_1_1gardzes.png, while 2 to 4 happen to
// match. The option argument is what counts, and lining the names up with it would swap two
// pictures.
constexpr Row T(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Progress);
}
// Makes the ten emitter rows, whose files are .plist descriptions rather than pictures. Each
// carries hide(), form(Hidden) and wait(Fixed), and none is parked. An emitter that serves all
// options of its item passes kShared where the option goes, as the statue's and the flower's do;
// the fountain's six belong to single options. Their numbers in fountain_emitters are not the
// option: option 1 has 1 and 2, and from option 2 on the number is the option plus one, so option
// 4 has 5. Inserting an emitter earlier in that list shifts the later ones.
constexpr Row E(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Emitter);
}

// Offsets are written unsummed, which leaves the resting point readable. Bird cage parts wait at
// 119.963 - 1000 = -880.037 with Left_1000, first sofa parts at 606.916 + 1000 = 1606.916 with
// Right_1000; the sign and the wait value have to agree. The four rows with startDiffers() are
// created at one place and put at another by the reset: 281.385 + 45 = 326.385 is 45 above the
// reset's point, and fountain option 4's emitter starts at 830 against 810. The gazebo row with
// two form calls is hidden and shrunk at once, so showing it means undoing both.
constexpr Decor_Piece kPieces[] = {
    // Item 7, statue: five wipes, then the two emitters every statue option moves along its wipe.
    T(7, 1, "Statue_1gardzes.png").at(173.872, 871.128).form(Unwiped).in("statues", 1),
    T(7, 2, "Statue_2gardzes.png").at(173.872, 871.128).form(Unwiped).in("statues", 2),
    T(7, 3, "Statue_3gardzes.png").at(173.872, 871.128).form(Unwiped).in("statues", 3),
    T(7, 4, "Statue_4gardzes.png").at(173.872, 871.128).form(Unwiped).in("statues", 4),
    T(7, 5, "Statue_5gardzes.png").at(173.872, 871.128).form(Unwiped).in("statues", 5),
    E(7, kShared, "Statue_Dust.plist").at(187, 767).hide().form(Hidden).wait(Fixed).in("statue_emitters", 1),
    E(7, kShared, "Statue_Stone.plist").at(187, 767).hide().form(Hidden).wait(Fixed).in("statue_emitters", 2),

    // Item 4, gazebo. Option 3 reuses option 2's pictures with a fourth piece, hidden as well as shrunk.
    S(4, 1, "Gazebo_1_3gardzes.png").at(636.575, 797.78).scale(0, 0).form(Shrunk).in("gazebo_1", 1).parked(),
    S(4, 1, "Gazebo_1_1gardzes.png").at(636.742, 803.537).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("gazebo_1", 2).parked(),
    S(4, 1, "Gazebo_1_2gardzes.png").at(638.998, 801.267).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("gazebo_1", 3).parked(),
    S(4, 2, "Gazebo_2_3gardzes.png").at(639.088, 797.498).scale(0, 0).form(Shrunk).in("gazebo_2", 1).parked(),
    S(4, 2, "Gazebo_2_2gardzes.png").at(636.562, 810.138).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("gazebo_2", 2).parked(),
    S(4, 2, "Gazebo_2_1gardzes.png").at(636.895, 961.523).scale(0, 0).form(Shrunk).in("gazebo_2", 3).parked(),
    S(4, 3, "Gazebo_2_3gardzes.png").at(639.088, 797.498).scale(0, 0).form(Shrunk).in("gazebo_3", 1).parked(),
    S(4, 3, "Gazebo_2_2gardzes.png").at(637.19, 797.447).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("gazebo_3", 2).parked(),
    S(4, 3, "Gazebo_2_1gardzes.png").at(636.959, 945.946).scale(0, 0).form(Shrunk).in("gazebo_3", 3).parked(),
    S(4, 3, "Gazebo_2_1gardzes.png").occ(2).at(626.768, 878.343).scale(0, 0).hide().form(Hidden).form(Shrunk)
        .in("gazebo_3", 4).parked(),
    S(4, 4, "Gazebo_4_1gardzes.png").at(631.96, 797.369).scale(0, 0).form(Shrunk).in("gazebo_4", 1).parked(),
    S(4, 4, "Gazebo_4_2gardzes.png").at(632.985, 783.561).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("gazebo_4", 2).parked(),
    S(4, 4, "Gazebo_4_3gardzes.png").at(633.409, 969.188).scale(0, 0).form(Shrunk).in("gazebo_4", 3).parked(),
    S(4, 5, "Gazebo_5_3gardzes.png").at(633.28, 803.125).scale(0, 0).form(Shrunk).in("gazebo_5", 1).parked(),
    S(4, 5, "Gazebo_5_2gardzes.png").at(640.139, 810.663).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("gazebo_5", 2).parked(),
    S(4, 5, "Gazebo_5_1gardzes.png").at(638.318, 977.29).scale(0, 0).form(Shrunk).in("gazebo_5", 3).parked(),

    // Item 5, flower: five grass-bush wipes, then the two star emitters shared by the five options.
    T(5, 1, "Grass_bush_5gardzes.png").at(389.526, 594.769).turn(90).form(Unwiped).in("grass_bushes", 1),
    T(5, 2, "Grass_bush_2gardzes.png").at(389.526, 594.769).turn(90).form(Unwiped).in("grass_bushes", 2),
    T(5, 3, "Grass_bush_3gardzes.png").at(389.526, 594.769).turn(90).form(Unwiped).in("grass_bushes", 3),
    T(5, 4, "Grass_bush_4gardzes.png").at(389.526, 594.769).turn(90).form(Unwiped).in("grass_bushes", 4),
    T(5, 5, "Grass_bush_1_1gardzes.png").at(389.526, 594.769).turn(90).form(Unwiped).in("grass_bushes", 5),
    E(5, kShared, "star_move.plist").at(39, 611).hide().form(Hidden).wait(Fixed).in("star_move", 1),
    E(5, kShared, "star_move.plist").occ(2).at(39, 611).hide().form(Hidden).wait(Fixed).in("star_move", 2),

    // Item 2, fountain: the sprites option by option, then the six water emitters. The reset moves the
    // emitters of options 4 and 5 to (387, 810) and (385, 831).
    S(2, 1, "Fountian_1_1gardzes.png").at(385.576, 610.77).scale(0, 0).form(Shrunk).in("fountain_1", 1).parked(),
    S(2, 1, "Fountian_1_2gardzes.png").at(385.576, 616.532).scale(0, 0).form(Shrunk).in("fountain_1", 2).parked(),
    S(2, 1, "Fountian_1_3gardzes.png").at(392.049, 677.176).scale(0, 0).form(Shrunk).in("fountain_1", 3).parked(),
    S(2, 1, "Fountian_1_4gardzes.png").at(392.049, 593.42).scale(0, 0).form(Shrunk).in("fountain_1", 4).parked(),
    S(2, 1, "Fountian_1_5gardzes.png").at(392.05, 705.688).scale(0, 0).form(Shrunk).in("fountain_1", 5).parked(),
    S(2, 1, "Fountian_1_6gardzes.png").at(393.831, 741.33).scale(0, 0).form(Shrunk).in("fountain_1", 6).parked(),
    S(2, 1, "Fountian_1_7gardzes.png").at(393.832, 766.278).scale(0, 0).form(Shrunk).in("fountain_1", 7).parked(),
    S(2, 1, "Fountian_1_8gardzes.png").at(395.613, 785.881).scale(0, 0).form(Shrunk).in("fountain_1", 8).parked(),
    S(2, 1, "Fountian_1_9gardzes.png").at(395.614, 794.791).scale(0, 0).form(Shrunk).in("fountain_1", 9).parked(),
    S(2, 1, "Fountian_1_10gardzes.png").at(395.613, 803.701).scale(0, 0).form(Shrunk).in("fountain_1", 10).parked(),
    S(2, 2, "Fountian_2_1gardzes.png").at(386.703, 616.587).scale(0, 0).form(Shrunk).in("fountain_2", 1).parked(),
    S(2, 2, "Fountian_2_2gardzes.png").at(384.921, 646.881).scale(0, 0).form(Shrunk).in("fountain_2", 2).parked(),
    S(2, 2, "Fountian_2_3gardzes.png").at(393.831, 621.933).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fountain_2", 3).parked(),
    S(2, 2, "Fountian_2_4gardzes.png").at(395.613, 794.791).scale(0, 0).form(Shrunk).in("fountain_2", 4).parked(),
    S(2, 3, "Fountian_3_6gardzes.png").at(383.139, 607.676).scale(0, 0).form(Shrunk).in("fountain_3", 1).parked(),
    S(2, 3, "Fountian_3_5gardzes.png").at(379.574, 629.061).scale(0, 0).form(Shrunk).in("fountain_3", 2).parked(),
    S(2, 3, "Fountian_3_4gardzes.png").at(381.357, 629.061).scale(0, 0).form(Shrunk).in("fountain_3", 3).parked(),
    S(2, 3, "Fountian_3_3gardzes.png").at(397.395, 593.42).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fountain_3", 4).parked(),
    S(2, 3, "Fountian_3_2gardzes.png").at(397.395, 728.855).scale(0, 0).form(Shrunk).in("fountain_3", 5).parked(),
    S(2, 3, "Fountian_3_1gardzes.png").at(498.972, 835.778).scale(0, 0).form(Shrunk).in("fountain_3", 6).parked(),
    S(2, 4, "Fountian_4_1gardzes.png").at(392.049, 632.625).scale(0, 0).form(Shrunk).in("fountain_4", 1).parked(),
    S(2, 4, "Fountian_4_2gardzes.png").at(386.703, 686.086).scale(0, 0).form(Shrunk).in("fountain_4", 2).parked(),
    S(2, 4, "Fountian_4_3gardzes.png").at(388.485, 718.163).scale(0, 0).form(Shrunk).in("fountain_4", 3).parked(),
    S(2, 4, "Fountian_4_4gardzes.png").at(388.485, 741.329).scale(0, 0).form(Shrunk).in("fountain_4", 4).parked(),
    S(2, 4, "Fountian_4_5gardzes.png").at(388.485, 760.932).scale(0, 0).form(Shrunk).in("fountain_4", 5).parked(),
    S(2, 4, "Fountian_4_6gardzes.png").at(388.485, 773.406).scale(0, 0).form(Shrunk).in("fountain_4", 6).parked(),
    S(2, 4, "Fountian_4_7gardzes.png").at(388.485, 798.355).scale(0, 0).form(Shrunk).in("fountain_4", 7).parked(),
    S(2, 5, "Fountian_5_1gardzes.png").at(384.921, 598.766).scale(0, 0).form(Shrunk).in("fountain_5", 1).parked(),
    S(2, 5, "Fountian_5_2gardzes.png").at(379.575, 589.855).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fountain_5", 2).parked(),
    S(2, 5, "Fountian_5_7gardzes.png").at(383.139, 746.676).scale(0, 0).form(Shrunk).in("fountain_5", 3).parked(),
    S(2, 5, "Fountian_5_3gardzes.png").at(379.575, 580.945).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fountain_5", 4).parked(),
    S(2, 5, "Fountian_5_6gardzes.png").at(381.357, 732.419).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fountain_5", 5).parked(),
    S(2, 5, "Fountian_5_5gardzes.png").at(381.357, 793.009).scale(0, 0).form(Shrunk).in("fountain_5", 6).parked(),
    S(2, 5, "Fountian_5_4gardzes.png").at(381.357, 785.88).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("fountain_5", 7).parked(),
    E(2, 1, "HW_fountain1.plist").at(443, 672).hide().form(Hidden).wait(Fixed).in("fountain_emitters", 1),
    E(2, 1, "waterFountain1.plist").at(394, 840).hide().form(Hidden).wait(Fixed).in("fountain_emitters", 2),
    E(2, 2, "HW_fountain2.plist").at(394, 760).hide().form(Hidden).wait(Fixed).in("fountain_emitters", 3),
    E(2, 3, "water_3.plist").at(471, 861).hide().form(Hidden).wait(Fixed).in("fountain_emitters", 4),
    E(2, 4, "waterFountain4.plist").at(387, 830).hide().form(Hidden).wait(Fixed).startDiffers()
        .in("fountain_emitters", 5),
    E(2, 5, "waterFountain4.plist").at(380, 831).hide().form(Hidden).wait(Fixed).startDiffers()
        .in("fountain_emitters", 6),

    // Item 3, bird cage: a part left of its place (119.963, 492.653) and a flat part per option; option 1's
    // third part waits hidden where its drop-in starts.
    S(3, 1, "Bird_Cage_1_1gardzes.png").at(119.963 - 1000, 492.653).form(Off_Stage).wait(Left_1000)
        .in("bird_cage_1", 1).parked(),
    S(3, 1, "Bird_Cage_1_2gardzes.png").at(118.091, 524.909).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bird_cage_1", 2).parked(),
    S(3, 1, "Bird_Cage_1_3gardzes.png").at(114.834 + 50, 640.844 + 100).hide().form(Hidden).wait(Drop_In)
        .in("bird_cage_1", 3).parked(),
    S(3, 2, "Bird_Cage_2_1gardzes.png").at(119.963 - 1000, 492.653).form(Off_Stage).wait(Left_1000)
        .in("bird_cage_2", 1).parked(),
    S(3, 2, "Bird_Cage_2_2gardzes.png").at(119.949, 530.242).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bird_cage_2", 2).parked(),
    S(3, 3, "Brid_Cage_3_1gardzes.png").at(119.963 - 1000, 492.653).form(Off_Stage).wait(Left_1000)
        .in("bird_cage_3", 1).parked(),
    S(3, 3, "Brid_Cage_3_2gardzes.png").at(116.898, 523.204).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bird_cage_3", 2).parked(),
    S(3, 4, "Brid_Cage_4_1gardzes.png").at(119.963 - 1000, 492.653).form(Off_Stage).wait(Left_1000)
        .in("bird_cage_4", 1).parked(),
    S(3, 4, "Brid_Cage_4_2gardzes.png").at(124.295, 540.921).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bird_cage_4", 2).parked(),
    S(3, 5, "Bird_Cage_5_2gardzes.png").at(119.963 - 1000, 492.653).form(Off_Stage).wait(Left_1000)
        .in("bird_cage_5", 1).parked(),
    S(3, 5, "Bird_Cage_5_1gardzes.png").at(124.295, 540.921).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("bird_cage_5", 2).parked(),

    // Item 1, sofa: option i shows the pictures numbered 3, 4, 5, 1, 2; placed directly.
    S(1, 1, "Sofa_3_1gardzes.png").at(606.916 + 1000, 289.068).form(Off_Stage).wait(Right_1000)
        .in("sofa_first_parts", 1),
    S(1, 2, "Sofa_4_1gardzes.png").at(606.916 + 1000, 289.068).form(Off_Stage).wait(Right_1000)
        .in("sofa_first_parts", 2),
    S(1, 3, "Sofa_5_1gardzes.png").at(606.916 + 1000, 289.068).form(Off_Stage).wait(Right_1000)
        .in("sofa_first_parts", 3),
    S(1, 4, "Sofa_1_1gardzes.png").at(606.916 + 1000, 289.068).form(Off_Stage).wait(Right_1000)
        .in("sofa_first_parts", 4),
    S(1, 5, "Sofa_2_1gardzes.png").at(606.916 + 1000, 289.068).form(Off_Stage).wait(Right_1000)
        .in("sofa_first_parts", 5),
    S(1, 1, "Sofa_3_2gardzes.png").at(197.294 - 1000, 255.962).form(Off_Stage).wait(Left_1000)
        .in("sofa_second_parts", 1),
    S(1, 2, "Sofa_4_2gardzes.png").at(197.294 - 1000, 255.962).form(Off_Stage).wait(Left_1000)
        .in("sofa_second_parts", 2),
    S(1, 3, "Sofa_5_2gardzes.png").at(197.294 - 1000, 255.962).form(Off_Stage).wait(Left_1000)
        .in("sofa_second_parts", 3),
    S(1, 4, "Sofa_1_2gardzes.png").at(197.294 - 1000, 255.962).form(Off_Stage).wait(Left_1000)
        .in("sofa_second_parts", 4),
    S(1, 5, "Sofa_2_2gardzes.png").at(197.294 - 1000, 255.962).form(Off_Stage).wait(Left_1000)
        .in("sofa_second_parts", 5),

    // Item 6, table. Option 4 reuses option 2's pictures; option 5's two small pieces are made 45 and 20
    // above the points the reset gives them.
    S(6, 1, "Tablegardzes.png").at(403.986, 66.782).anchor(0.5, 0).scale(1, 0).form(Flat_Y).in("table_1", 1).parked(),
    S(6, 1, "Table_4_2gardzes.png").at(430.268, 315.064).scale(0, 0).form(Shrunk).in("table_1", 2).parked(),
    S(6, 1, "Table_4_3gardzes.png").at(382.204, 243.423).scale(0, 0).form(Shrunk).in("table_1", 3).parked(),
    S(6, 1, "Table_4_4gardzes.png").at(485.461, 247.333).scale(0, 0).form(Shrunk).in("table_1", 4).parked(),
    S(6, 2, "Table_2gardzes.png").at(430.717, 66.782).anchor(0.5, 0).scale(1, 0).form(Flat_Y).in("table_2", 1).parked(),
    S(6, 2, "Table_2_1gardzes.png").at(463.679, 263.592).scale(0, 0).form(Shrunk).in("table_2", 2).parked(),
    S(6, 2, "Table_2_2gardzes.png").at(389.281, 230.912).scale(0, 0).form(Shrunk).in("table_2", 3).parked(),
    S(6, 3, "Table_3gardzes.png").at(430.717, 91.731).anchor(0.5, 0).scale(1, 0).form(Flat_Y).in("table_3", 1).parked(),
    S(6, 3, "Table_3_2gardzes.png").at(431.692, 261.128).scale(0, 0).form(Shrunk).in("table_3", 2).parked(),
    S(6, 3, "Table_3_1_2gardzes.png").at(367.488, 232.73).scale(0, 0).form(Shrunk).in("table_3", 3).parked(),
    S(6, 3, "Table_3_1gardzes.png").at(494.32, 229.487).scale(0, 0).form(Shrunk).in("table_3", 4).parked(),
    S(6, 4, "Table_2gardzes.png").at(421.319, 63.796).anchor(0.5, 0).scale(1, 0).form(Flat_Y).in("table_4", 1).parked(),
    S(6, 4, "Table_2_1gardzes.png").at(419.896, 288).scale(0, 0).form(Shrunk).in("table_4", 2).parked(),
    S(6, 4, "Table_2_2gardzes.png").at(370.051, 236.051).scale(0, 0).form(Shrunk).in("table_4", 3).parked(),
    S(6, 4, "Table_2_2gardzes.png").occ(2).at(471.755, 238.308).scale(0, 0).form(Shrunk).in("table_4", 4).parked(),
    S(6, 5, "Table_1_1gardzes.png").at(410.563, 97.821).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("table_5", 1).parked(),
    S(6, 5, "Table_1_2gardzes.png").at(436.986, 281.385 + 45).scale(0, 0).form(Shrunk).startDiffers()
        .in("table_5", 2).parked(),
    S(6, 5, "Table_1_3gardzes.png").at(378.307, 250.936 + 20).scale(0, 0).form(Shrunk).startDiffers()
        .in("table_5", 3).parked(),
};
// Fails the build unless the table holds 7 statue rows, 16 gazebo, 7 flower, 40 fountain, 11 bird
// cage, 10 sofa and 18 table rows. The options are uneven, which matters when recounting: the
// gazebo has 3, 3, 4, 3 and 3 rows, the fountain 10, 4, 6, 7 and 7 sprites before its 6 emitters,
// the bird cage 3 and then 2 for each other option, and the table 4, 3, 4, 4 and 3. An added part
// changes this total and also needs the next number in its own list, which the check does not look
// at.
static_assert(std::size(kPieces) == 109);

}  // namespace

// The span takes its length from the array's type, so rows can be added without touching this
// line. An index into it is a row's place in creation order, counted from 0: 0 is the first statue
// wipe, 5 the Statue_Dust.plist emitter and 108 the last table part. Such an index shifts when a
// row is inserted before it, so a row is better found by its item, option and file or by its list
// and number. The rows are shared by all callers and const, so one that needs a changed position
// has to keep its own copy.
std::span<const Decor_Piece> gardenPieces() { return kPieces; }
