// The lake area's decoration pieces (location 6, tag "lakear"), in creation order: light house, gazebo, ship,
// flower, street light, table, sofa chair; the two scenery sprites made between them when LEVELNO is 6; and the
// final places that init records before it moves the gazebo, the ships and the sofa chairs away.
#include "decoration/catalogue_rows.h"

namespace {

using namespace catalogue_rows;

// S, LP and both scenery entries take the location from this constant, so changing it here moves
// the whole area at once; the "lakear" tag inside the file names is separate text and would not
// follow. It sits in the unnamed namespace, which gives it internal linkage: another catalogue
// file can define its own kLocation, S and kPieces without a clash at link time. The rows are
// built during compilation, and the two functions at the end hand out views of the finished
// tables.
constexpr int kLocation = 6;
// Starts a sprite row that names no holder. The ships and the flowers use it and chain their own,
// Lake_Ships or Lake_Flowers; the numbered parts go through LP instead. A new row begun with S
// therefore needs its holder written out. The option runs from 1 to 5, except that the flowers
// pass kShared, because their nine pieces serve all options rather than one.
constexpr Row S(int item, int option, std::string_view file) {
  // This call fixes only what identifies the row: location, item, option, file and kind. Place,
  // scale, turn, form, waiting rule and group come from the calls chained on in the table. The
  // file name travels as a string_view, which owns no characters, so pass a string literal, which
  // lives as long as the program, and not a string built on the spot.
  return piece(kLocation, item, option, file, Piece_Kind::Sprite);
}
// The numbered pieces of the light house, gazebo, street light, table and sofa chair.
constexpr Row LP(int item, int option, std::string_view file) {
  // Differs from S only in the holder, which is the same for every numbered part, so it is set
  // once here and cannot be left out of a single row. Which option and part a row belongs to is
  // told by its group name and index: LP(7, 3, ...) with in("light_house_3", 2) is the second part
  // of light house 3.
  return piece(kLocation, item, option, file, Piece_Kind::Sprite).holder(Lake_Piece_Sprites);
}

// The start state must agree across the calls of a row: Shrunk goes with scale(0, 0), Off_Stage
// with a place outside the picture and a matching wait. Offsets are written as sums so that the
// final place stays readable: 690 + 1000 with Up_1000 starts a gazebo part at y 1690 for a place
// at y 690. Group indexes count from 1 in creation order. The flowers share item, option and file,
// so occ(1) to occ(9) tells them apart; their numbers do not run strictly left to right, as flower
// 6 stands at x 605 and flower 7 at x 565.
constexpr Decor_Piece kPieces[] = {
    // Item 7, light house: "light_house_0%d_0%dlakearzes.png" (option, piece).
    LP(7, 1, "light_house_01_01lakearzes.png").at(624, 735).scale(0, 0).form(Shrunk).in("light_house_1", 1),
    LP(7, 1, "light_house_01_02lakearzes.png").at(622, 815).scale(0, 0).form(Shrunk).in("light_house_1", 2),
    LP(7, 1, "light_house_01_03lakearzes.png").at(620, 936).scale(0, 0).form(Shrunk).in("light_house_1", 3),
    LP(7, 2, "light_house_02_01lakearzes.png").at(615, 749).scale(0, 0).form(Shrunk).in("light_house_2", 1),
    LP(7, 2, "light_house_02_02lakearzes.png").at(615, 802).scale(0, 0).form(Shrunk).in("light_house_2", 2),
    LP(7, 2, "light_house_02_03lakearzes.png").at(611, 869).scale(0, 0).form(Shrunk).in("light_house_2", 3),
    LP(7, 2, "light_house_02_04lakearzes.png").at(610, 931).scale(0, 0).form(Shrunk).in("light_house_2", 4),
    LP(7, 3, "light_house_03_01lakearzes.png").at(619, 742).scale(0, 0).form(Shrunk).in("light_house_3", 1),
    LP(7, 3, "light_house_03_02lakearzes.png").at(619, 815).scale(0, 0).form(Shrunk).in("light_house_3", 2),
    LP(7, 3, "light_house_03_03lakearzes.png").at(618, 897).scale(0, 0).form(Shrunk).in("light_house_3", 3),
    LP(7, 3, "light_house_03_04lakearzes.png").at(618, 933).scale(0, 0).form(Shrunk).in("light_house_3", 4),
    LP(7, 4, "light_house_04_01lakearzes.png").at(615, 746).scale(0, 0).form(Shrunk).in("light_house_4", 1),
    LP(7, 4, "light_house_04_02lakearzes.png").at(614, 776).scale(0, 0).form(Shrunk).in("light_house_4", 2),
    LP(7, 4, "light_house_04_03lakearzes.png").at(614, 825).scale(0, 0).form(Shrunk).in("light_house_4", 3),
    LP(7, 4, "light_house_04_04lakearzes.png").at(614, 888).scale(0, 0).form(Shrunk).in("light_house_4", 4),
    LP(7, 4, "light_house_04_05lakearzes.png").at(613, 931).scale(0, 0).form(Shrunk).in("light_house_4", 5),
    LP(7, 4, "light_house_04_06lakearzes.png").at(613, 964).scale(0, 0).form(Shrunk).in("light_house_4", 6),
    LP(7, 5, "light_house_05_01lakearzes.png").at(616, 746).scale(0, 0).form(Shrunk).in("light_house_5", 1),
    LP(7, 5, "light_house_05_02lakearzes.png").at(616, 768).scale(0, 0).form(Shrunk).in("light_house_5", 2),
    LP(7, 5, "light_house_05_03lakearzes.png").at(618, 831).scale(0, 0).form(Shrunk).in("light_house_5", 3),
    LP(7, 5, "light_house_05_04lakearzes.png").at(615, 924).scale(0, 0).form(Shrunk).in("light_house_5", 4),
    LP(7, 5, "light_house_05_05lakearzes.png").at(615, 855).scale(0, 0).form(Shrunk).in("light_house_5", 5),

    // Item 4, gazebo: "gazebo_0%d_0%dlakearzes.png"; each piece then waits 1000 above its place.
    LP(4, 1, "gazebo_01_01lakearzes.png").at(215, 690 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_1", 1),
    LP(4, 1, "gazebo_01_02lakearzes.png").at(216, 726 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_1", 2),
    LP(4, 1, "gazebo_01_03lakearzes.png").at(215, 805 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_1", 3),
    LP(4, 2, "gazebo_02_01lakearzes.png").at(211, 703 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_2", 1),
    LP(4, 2, "gazebo_02_02lakearzes.png").at(210, 739 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_2", 2),
    LP(4, 2, "gazebo_02_03lakearzes.png").at(210, 825 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_2", 3),
    LP(4, 3, "gazebo_03_01lakearzes.png").at(199, 691 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_3", 1),
    LP(4, 3, "gazebo_03_02lakearzes.png").at(199, 723 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_3", 2),
    LP(4, 3, "gazebo_03_03lakearzes.png").at(199, 796 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_3", 3),
    LP(4, 4, "gazebo_04_01lakearzes.png").at(210, 690 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_4", 1),
    LP(4, 4, "gazebo_04_02lakearzes.png").at(211, 739 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_4", 2),
    LP(4, 4, "gazebo_04_03lakearzes.png").at(212, 814 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_4", 3),
    LP(4, 4, "gazebo_04_04lakearzes.png").at(212, 778 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_4", 4),
    LP(4, 5, "gazebo_05_01lakearzes.png").at(212, 692 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_5", 1),
    LP(4, 5, "gazebo_05_02lakearzes.png").at(215, 713 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_5", 2),
    LP(4, 5, "gazebo_05_03lakearzes.png").at(214, 797 + 1000).form(Off_Stage).wait(Up_1000).in("gazebo_5", 3),

    // Item 6, ship: "ship_0%dlakearzes.png"; each then waits at x 1500 at the height of its place.
    S(6, 1, "ship_01lakearzes.png").at(1500, 690).form(Off_Stage).wait(Ship_Dock).holder(Lake_Ships).in("ships", 1),
    S(6, 2, "ship_02lakearzes.png").at(1500, 711).form(Off_Stage).wait(Ship_Dock).holder(Lake_Ships).in("ships", 2),
    S(6, 3, "ship_03lakearzes.png").at(1500, 667).form(Off_Stage).wait(Ship_Dock).holder(Lake_Ships).in("ships", 3),
    S(6, 4, "ship_04lakearzes.png").at(1500, 693).form(Off_Stage).wait(Ship_Dock).holder(Lake_Ships).in("ships", 4),
    S(6, 5, "ship_05lakearzes.png").at(1500, 732).form(Off_Stage).wait(Ship_Dock).holder(Lake_Ships).in("ships", 5),

    // Item 1, flower: nine shared pieces made with option 1's picture; the odd ones are raised to z 1.
    S(1, kShared, "flower_01lakearzes.png").occ(1).at(57, 496).scale(0, 0).zAfter(1).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 1),
    S(1, kShared, "flower_01lakearzes.png").occ(2).at(117, 568).scale(0, 0).zAfter(0).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 2),
    S(1, kShared, "flower_01lakearzes.png").occ(3).at(212, 496).scale(0, 0).zAfter(1).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 3),
    S(1, kShared, "flower_01lakearzes.png").occ(4).at(276, 568).scale(0, 0).zAfter(0).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 4),
    S(1, kShared, "flower_01lakearzes.png").occ(5).at(394, 496).scale(0, 0).zAfter(1).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 5),
    S(1, kShared, "flower_01lakearzes.png").occ(6).at(605, 568).scale(0, 0).zAfter(0).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 6),
    S(1, kShared, "flower_01lakearzes.png").occ(7).at(565, 496).scale(0, 0).zAfter(1).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 7),
    S(1, kShared, "flower_01lakearzes.png").occ(8).at(753, 566).scale(0, 0).zAfter(0).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 8),
    S(1, kShared, "flower_01lakearzes.png").occ(9).at(709, 496).scale(0, 0).zAfter(1).form(Shrunk).holder(Lake_Flowers)
        .in("flowers", 9),

    // Item 3, street light: "street_light_0%d_0%dlakearzes.png" at z 1; lamp 1 turned -90, lamp 3 90.
    LP(3, 1, "street_light_01_01lakearzes.png").at(70, 630).scale(0, 0).turn(-90).z(1).form(Shrunk)
        .in("street_light_1", 1),
    LP(3, 1, "street_light_01_02lakearzes.png").at(380, 636).scale(0, 0).z(1).form(Shrunk).in("street_light_1", 2),
    LP(3, 1, "street_light_01_03lakearzes.png").at(710, 631).scale(0, 0).turn(90).z(1).form(Shrunk)
        .in("street_light_1", 3),
    LP(3, 2, "street_light_02_01lakearzes.png").at(70, 630).scale(0, 0).turn(-90).z(1).form(Shrunk)
        .in("street_light_2", 1),
    LP(3, 2, "street_light_02_02lakearzes.png").at(380, 636).scale(0, 0).z(1).form(Shrunk).in("street_light_2", 2),
    LP(3, 2, "street_light_02_03lakearzes.png").at(710, 631).scale(0, 0).turn(90).z(1).form(Shrunk)
        .in("street_light_2", 3),
    LP(3, 3, "street_light_03_01lakearzes.png").at(70, 630).scale(0, 0).turn(-90).z(1).form(Shrunk)
        .in("street_light_3", 1),
    LP(3, 3, "street_light_03_02lakearzes.png").at(380, 636).scale(0, 0).z(1).form(Shrunk).in("street_light_3", 2),
    LP(3, 3, "street_light_03_03lakearzes.png").at(710, 631).scale(0, 0).turn(90).z(1).form(Shrunk)
        .in("street_light_3", 3),
    LP(3, 4, "street_light_04_01lakearzes.png").at(70, 630).scale(0, 0).turn(-90).z(1).form(Shrunk)
        .in("street_light_4", 1),
    LP(3, 4, "street_light_04_02lakearzes.png").at(380, 636).scale(0, 0).z(1).form(Shrunk).in("street_light_4", 2),
    LP(3, 4, "street_light_04_03lakearzes.png").at(710, 631).scale(0, 0).turn(90).z(1).form(Shrunk)
        .in("street_light_4", 3),
    LP(3, 5, "street_light_05_01lakearzes.png").at(70, 639).scale(0, 0).turn(-90).z(1).form(Shrunk)
        .in("street_light_5", 1),
    LP(3, 5, "street_light_05_02lakearzes.png").at(380, 639).scale(0, 0).z(1).form(Shrunk).in("street_light_5", 2),
    LP(3, 5, "street_light_05_03lakearzes.png").at(710, 639).scale(0, 0).turn(90).z(1).form(Shrunk)
        .in("street_light_5", 3),

    // Item 5, table: "table_%d_0%dlakearzes.png" at z 1.
    LP(5, 1, "table_1_01lakearzes.png").at(382, 282).scale(0, 0).z(1).form(Shrunk).in("table_1", 1),
    LP(5, 1, "table_1_02lakearzes.png").at(381, 341).scale(0, 0).z(1).form(Shrunk).in("table_1", 2),
    LP(5, 1, "table_1_03lakearzes.png").at(356, 311).scale(0, 0).z(1).form(Shrunk).in("table_1", 3),
    LP(5, 1, "table_1_04lakearzes.png").at(404, 312).scale(0, 0).z(1).form(Shrunk).in("table_1", 4),
    LP(5, 2, "table_2_01lakearzes.png").at(385, 284).scale(0, 0).z(1).form(Shrunk).in("table_2", 1),
    LP(5, 2, "table_2_02lakearzes.png").at(409, 326).scale(0, 0).z(1).form(Shrunk).in("table_2", 2),
    LP(5, 2, "table_2_03lakearzes.png").at(362, 354).scale(0, 0).z(1).form(Shrunk).in("table_2", 3),
    LP(5, 3, "table_3_01lakearzes.png").at(384, 285).scale(0, 0).z(1).form(Shrunk).in("table_3", 1),
    LP(5, 3, "table_3_02lakearzes.png").at(357, 316).scale(0, 0).z(1).form(Shrunk).in("table_3", 2),
    LP(5, 3, "table_3_03lakearzes.png").at(403, 323).scale(0, 0).z(1).form(Shrunk).in("table_3", 3),
    LP(5, 4, "table_4_01lakearzes.png").at(384, 284).scale(0, 0).z(1).form(Shrunk).in("table_4", 1),
    LP(5, 4, "table_4_02lakearzes.png").at(388, 337).scale(0, 0).z(1).form(Shrunk).in("table_4", 2),
    LP(5, 5, "table_5_01lakearzes.png").at(384, 286).scale(0, 0).z(1).form(Shrunk).in("table_5", 1),
    LP(5, 5, "table_5_02lakearzes.png").at(380, 335).scale(0, 0).z(1).form(Shrunk).in("table_5", 2),
    LP(5, 5, "table_5_03lakearzes.png").at(384, 322).scale(0, 0).z(1).form(Shrunk).in("table_5", 3),

    // Item 2, sofa chair at z 50: shadows "Sofa_%d_0%d_shadowlakearzes.png", then chairs "Sofa_%d_0%dlakearzes.png";
    // piece 1 waits 1000 left of its place, piece 2 1000 right.
    LP(2, 1, "Sofa_1_01_shadowlakearzes.png").at(139 - 1000, 254).z(50).form(Off_Stage).wait(Left_1000)
        .in("sofa_chair_shadows_1", 1),
    LP(2, 1, "Sofa_1_02_shadowlakearzes.png").at(563 + 1000, 256).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chair_shadows_1", 2),
    LP(2, 1, "Sofa_1_01lakearzes.png").at(158 - 1000, 313).z(50).form(Off_Stage).wait(Left_1000).in("sofa_chairs_1", 1),
    LP(2, 1, "Sofa_1_02lakearzes.png").at(611 + 1000, 314).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chairs_1", 2),
    LP(2, 2, "Sofa_2_01_shadowlakearzes.png").at(155 - 1000, 248).z(50).form(Off_Stage).wait(Left_1000)
        .in("sofa_chair_shadows_2", 1),
    LP(2, 2, "Sofa_2_02_shadowlakearzes.png").at(592 + 1000, 249).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chair_shadows_2", 2),
    LP(2, 2, "Sofa_2_01lakearzes.png").at(151 - 1000, 330).z(50).form(Off_Stage).wait(Left_1000).in("sofa_chairs_2", 1),
    LP(2, 2, "Sofa_2_02lakearzes.png").at(622 + 1000, 330).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chairs_2", 2),
    LP(2, 3, "Sofa_3_01_shadowlakearzes.png").at(146 - 1000, 264).z(50).form(Off_Stage).wait(Left_1000)
        .in("sofa_chair_shadows_3", 1),
    LP(2, 3, "Sofa_3_02_shadowlakearzes.png").at(586 + 1000, 267).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chair_shadows_3", 2),
    LP(2, 3, "Sofa_3_01lakearzes.png").at(144 - 1000, 342).z(50).form(Off_Stage).wait(Left_1000).in("sofa_chairs_3", 1),
    LP(2, 3, "Sofa_3_02lakearzes.png").at(594 + 1000, 343).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chairs_3", 2),
    LP(2, 4, "Sofa_4_01_shadowlakearzes.png").at(142 - 1000, 239).z(50).form(Off_Stage).wait(Left_1000)
        .in("sofa_chair_shadows_4", 1),
    LP(2, 4, "Sofa_4_02_shadowlakearzes.png").at(582 + 1000, 239).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chair_shadows_4", 2),
    LP(2, 4, "Sofa_4_01lakearzes.png").at(169 - 1000, 338).z(50).form(Off_Stage).wait(Left_1000).in("sofa_chairs_4", 1),
    LP(2, 4, "Sofa_4_02lakearzes.png").at(609 + 1000, 339).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chairs_4", 2),
    LP(2, 5, "Sofa_5_01_shadowlakearzes.png").at(149 - 1000, 255).z(50).form(Off_Stage).wait(Left_1000)
        .in("sofa_chair_shadows_5", 1),
    LP(2, 5, "Sofa_5_02_shadowlakearzes.png").at(595 + 1000, 257).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chair_shadows_5", 2),
    LP(2, 5, "Sofa_5_01lakearzes.png").at(158 - 1000, 343).z(50).form(Off_Stage).wait(Left_1000).in("sofa_chairs_5", 1),
    LP(2, 5, "Sofa_5_02lakearzes.png").at(621 + 1000, 343).z(50).form(Off_Stage).wait(Right_1000)
        .in("sofa_chairs_5", 2),
};
// The sum is 22 light house parts, 16 gazebo parts, 5 ships, 9 flowers, 15 street lights, 15 table
// parts and 20 sofa chair rows. A row dropped or pasted twice stops the build here, and a
// deliberate change has to update the number. The check sees only the count: swapped rows, a wrong
// index or a wrong place pass it. Options differ in their number of parts, light house 1 having
// three and light house 4 six, so the total cannot be worked out as options times parts.
static_assert(std::size(kPieces) == 102);

// The last number of each entry is the count of kPieces rows that come before the sprite: 22 light
// house rows and 16 gazebo rows give 38, and the 5 ships bring it to 43. Adding or removing a
// light house or gazebo row shifts both numbers, a ship row only the second. No assertion ties
// them to the table, so they must be corrected by hand together with the row count. Rows from the
// flowers onward do not affect them.
constexpr Decor_Scenery kScenery[] = {
    {kLocation, "gazebo_uplakearzes.png", {164, 680}, 0, 38},  // after the gazebo
    {kLocation, "lake_view_up_bglakearzes.png", {384, 512}, 1, 43},  // after the ships
};

}  // namespace

// These places repeat the ones in kPieces without the waiting offset, so a piece that is moved
// must be changed in both tables. Ship 1 starts at (1500, 690) and belongs at (501, 690); the
// right chair of option 1 starts at (1611, 314) and belongs at (611, 314). The outer index is the
// option less one, the inner one the part less one. Gazebo 4 alone has a fourth part, so the other
// gazebos fill that slot with {0, 0}, which is padding and not a place to move to. The designators
// must keep the order in which the members are declared.
const Lake_Targets Lake_Piece_Targets = {
    .gazebo = {{{215, 690}, {216, 726}, {215, 805}, {0, 0}},
               {{211, 703}, {210, 739}, {210, 825}, {0, 0}},
               {{199, 691}, {199, 723}, {199, 796}, {0, 0}},
               {{210, 690}, {211, 739}, {212, 814}, {212, 778}},
               {{212, 692}, {215, 713}, {214, 797}, {0, 0}}},
    .ships = {{501, 690}, {490, 711}, {514, 667}, {515, 693}, {485, 732}},
    .sofa_chairs = {{{158, 313}, {611, 314}},
                    {{151, 330}, {622, 330}},
                    {{144, 342}, {594, 343}},
                    {{169, 338}, {609, 339}},
                    {{158, 343}, {621, 343}}},
    .sofa_chair_shadows = {{{139, 254}, {563, 256}},
                           {{155, 248}, {592, 249}},
                           {{146, 264}, {586, 267}},
                           {{142, 239}, {582, 239}},
                           {{149, 255}, {595, 257}}},
};

// Returns a read-only view, not a copy. The array has static storage, so the span stays valid for
// the whole run and can be kept. Its order is the creation order, and an index into it is what the
// scenery counts 38 and 43 refer to, so a caller that sorts or filters the rows first loses that
// link.
std::span<const Decor_Piece> lakeAreaPieces() { return kPieces; }
// The view is as long-lived as the one for the pieces and is meant to be read along with it: the
// entries stand in rising order of their row count, 38 before 43, so one pass over the pieces can
// take them in turn. Keep that order when adding an entry.
std::span<const Decor_Scenery> lakeAreaScenery() { return kScenery; }
