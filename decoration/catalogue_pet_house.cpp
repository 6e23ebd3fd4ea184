// The pet house's decoration pieces (location 2, tag "peth"), in creation order: tree, flower, name board, bowl,
// pool, carpet, pet house; and the four scenery sprites made between them when LEVELNO is 2.
#include "decoration/catalogue_rows.h"

namespace {

using namespace catalogue_rows;

// The row makers and the scenery rows all take their location from here, so this one number ties
// the whole table to location 2. It has internal linkage, so the pond's file can define its own
// kLocation, S, T and kPieces without a clash. Run names are not unique across locations:
// "flowers_1" belongs to item 2 here and to item 3 in the pond, so a run name without its location
// does not identify a run.
constexpr int kLocation = 2;
// Starts a row of kind Sprite with the location filled in; the calls chained onto it set place,
// anchor, scale, waiting form and run. Where item, option and file repeat, occ() tells the rows
// apart: the first row leaves it out and the next ones count from 2, separately for each file.
// Flower option 2 shows this: its back sides run to occ(5), then the fronts start again without
// occ(). The function is constexpr because the table is, so each row has to be computable while
// compiling, which a string literal as file name allows.
constexpr Row S(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Sprite);
}
// Works like S but marks the row as Progress, which this table uses only for the five carpet
// parts; they carry the form Unwiped and already lie at their place, turned by 90. Each carpet
// option therefore has two rows, one made by T in "carpets" and one made by S in "carpet_rolls".
// Item 6 with option 3, for example, matches both Carpet_01_part_03 and Carpet_01_roll_03, so code
// that wants one of them has to look at the run, the kind or the file as well.
constexpr Row T(int item, int option, std::string_view file) {
  return piece(kLocation, item, option, file, Piece_Kind::Progress);
}

// Row order is creation order, and kScenery counts on it. at() holds the waiting place, so a shift
// in it and the tag in wait() must change together: a name board waits at x = 73.493 - 1000 =
// -926.507 with Left_1000, and the upper part of house 1 at (384.784, 879.091) with Lift. Run
// indexes start at 1, but the same index does not mean the same role in each run: the flat base is
// index 1 in house_1, house_3, house_4 and house_5, yet index 2 in house_2, where an upper part is
// made first.
constexpr Decor_Piece kPieces[] = {
    // Item 4, tree: placed directly; option 3 stands 50 lower.
    S(4, 1, "stree_statue_01pethzes.png").at(551.196, 730.335).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("trees", 1),
    S(4, 2, "statue_04_part_01pethzes.png").at(551.196, 730.335).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("trees", 2),
    S(4, 3, "statue_03_part_01pethzes.png").at(551.196, 680.335).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("trees", 3),
    S(4, 4, "statue_02_part_01pethzes.png").at(551.196, 730.335).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("trees", 4),
    S(4, 5, "statue_05_part_03pethzes.png").at(551.196, 730.335).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("trees", 5),

    // Item 2, flower: one run per picture; option 2 puts five back sides under five fronts.
    S(2, 1, "flower_01pethzes.png").at(756, 658).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_1", 1).parked(),
    S(2, 1, "flower_01pethzes.png").occ(2).at(687, 643).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 2).parked(),
    S(2, 1, "flower_01pethzes.png").occ(3).at(618, 633).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 3).parked(),
    S(2, 1, "flower_01pethzes.png").occ(4).at(551, 621).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 4).parked(),
    S(2, 1, "flower_01pethzes.png").occ(5).at(34, 543).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_1", 5).parked(),
    S(2, 2, "flower_02_back_sidepethzes.png").at(749, 652).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2_back", 1).parked(),
    S(2, 2, "flower_02_back_sidepethzes.png").occ(2).at(677, 638).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2_back", 2).parked(),
    S(2, 2, "flower_02_back_sidepethzes.png").occ(3).at(601, 624).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2_back", 3).parked(),
    S(2, 2, "flower_02_back_sidepethzes.png").occ(4).at(549, 613).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2_back", 4).parked(),
    S(2, 2, "flower_02_back_sidepethzes.png").occ(5).at(35, 536).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2_back", 5).parked(),
    S(2, 2, "flower_02pethzes.png").at(751, 656).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_2", 1).parked(),
    S(2, 2, "flower_02pethzes.png").occ(2).at(678, 645).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 2).parked(),
    S(2, 2, "flower_02pethzes.png").occ(3).at(611, 632).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 3).parked(),
    S(2, 2, "flower_02pethzes.png").occ(4).at(543, 619).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 4).parked(),
    S(2, 2, "flower_02pethzes.png").occ(5).at(34, 541).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_2", 5).parked(),
    S(2, 3, "flower_04pethzes.png").at(735, 637).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_3", 1).parked(),
    S(2, 3, "flower_04pethzes.png").occ(2).at(636, 619).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 2).parked(),
    S(2, 3, "flower_04pethzes.png").occ(3).at(556, 613).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 3).parked(),
    S(2, 3, "flower_04pethzes.png").occ(4).at(23, 525).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_3", 4).parked(),
    S(2, 4, "flower_05pethzes.png").at(737, 654).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_4", 1).parked(),
    S(2, 4, "flower_05pethzes.png").occ(2).at(645, 632).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 2).parked(),
    S(2, 4, "flower_05pethzes.png").occ(3).at(573, 629).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 3).parked(),
    S(2, 4, "flower_05pethzes.png").occ(4).at(5, 538).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_4", 4).parked(),
    S(2, 5, "flower_06pethzes.png").at(745, 647).anchor(0.5, 0).scale(0, 0).form(Shrunk).in("flowers_5", 1).parked(),
    S(2, 5, "flower_06pethzes.png").occ(2).at(670, 635).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 2).parked(),
    S(2, 5, "flower_06pethzes.png").occ(3).at(609, 623).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 3).parked(),
    S(2, 5, "flower_06pethzes.png").occ(4).at(543, 612).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 4).parked(),
    S(2, 5, "flower_06pethzes.png").occ(5).at(28, 531).anchor(0.5, 0).scale(0, 0).form(Shrunk)
        .in("flowers_5", 5).parked(),

    // Item 3, name board: all five wait left of their place (73.493, 505.263).
    S(3, 1, "Name_borad_01pethzes.png").at(73.493 - 1000, 505.263).anchor(0.5, 0.1).form(Off_Stage).wait(Left_1000)
        .in("name_boards", 1).parked(),
    S(3, 2, "name_board_02_part_02pethzes.png").at(73.493 - 1000, 505.263).anchor(0.5, 0.1).form(Off_Stage)
        .wait(Left_1000).in("name_boards", 2).parked(),
    S(3, 3, "Name_borad_03_part_01pethzes.png").at(73.493 - 1000, 505.263).anchor(0.5, 0.1).form(Off_Stage)
        .wait(Left_1000).in("name_boards", 3).parked(),
    S(3, 4, "name_board_04_part_02pethzes.png").at(73.493 - 1000, 505.263).anchor(0.5, 0.1).form(Off_Stage)
        .wait(Left_1000).in("name_boards", 4).parked(),
    S(3, 5, "Name_borad_05pethzes.png").at(73.493 - 1000, 505.263).anchor(0.5, 0.1).form(Off_Stage).wait(Left_1000)
        .in("name_boards", 5).parked(),

    // Item 1, bowl.
    S(1, 1, "Bowl_1pethzes.png").at(169.952, 525.669).anchor(0.5, 1).scale(0, 0).form(Shrunk).in("bowls", 1).parked(),
    S(1, 2, "Bowl_02pethzes.png").at(169.952, 525.669).anchor(0.5, 1).scale(0, 0).form(Shrunk).in("bowls", 2).parked(),
    S(1, 3, "Bowl_03pethzes.png").at(169.952, 525.669).anchor(0.5, 1).scale(0, 0).form(Shrunk).in("bowls", 3).parked(),
    S(1, 4, "Bowl_04pethzes.png").at(169.952, 525.669).anchor(0.5, 1).scale(0, 0).form(Shrunk).in("bowls", 4).parked(),
    S(1, 5, "Bowl_05pethzes.png").at(169.952, 525.669).anchor(0.5, 1).scale(0, 0).form(Shrunk).in("bowls", 5).parked(),

    // Item 5, pool.
    S(5, 1, "Pool_01pethzes.png").at(385.837, 176.843).scale(0, 0).form(Shrunk).in("pools", 1).parked(),
    S(5, 2, "Pool_02pethzes.png").at(374.354, 158.469).scale(0, 0).form(Shrunk).in("pools", 2).parked(),
    S(5, 3, "Pool_03pethzes.png").at(378.948, 183.732).scale(0, 0).form(Shrunk).in("pools", 3).parked(),
    S(5, 4, "Pool_04pethzes.png").at(413.397, 188.325).scale(0, 0).form(Shrunk).in("pools", 4).parked(),
    S(5, 5, "Pool_05pethzes.png").at(367.464, 176.842).scale(0, 0).form(Shrunk).in("pools", 5).parked(),

    // Item 6, carpet: the five wipe parts, then the rolls "Carpet_01_roll_0%dpethzes.png", %d = 1 to 5,
    // which wait hidden where the carpet's reveal starts them.
    T(6, 1, "Carpet_01_part_01pethzes.png").at(551.196, 496.076).turn(90).form(Unwiped).in("carpets", 1),
    T(6, 2, "Carpet_01_part_02pethzes.png").at(551.196, 496.076).turn(90).form(Unwiped).in("carpets", 2),
    T(6, 3, "Carpet_01_part_03pethzes.png").at(551.196, 496.076).turn(90).form(Unwiped).in("carpets", 3),
    T(6, 4, "Carpet_01_part_04pethzes.png").at(551.196, 496.076).turn(90).form(Unwiped).in("carpets", 4),
    T(6, 5, "Carpet_01_part_05pethzes.png").at(551.196, 496.076).turn(90).form(Unwiped).in("carpets", 5),
    S(6, 1, "Carpet_01_roll_01pethzes.png").at(364, 630).hide().form(Hidden).wait(Fixed).in("carpet_rolls", 1),
    S(6, 2, "Carpet_01_roll_02pethzes.png").at(364, 630).hide().form(Hidden).wait(Fixed).in("carpet_rolls", 2),
    S(6, 3, "Carpet_01_roll_03pethzes.png").at(364, 630).hide().form(Hidden).wait(Fixed).in("carpet_rolls", 3),
    S(6, 4, "Carpet_01_roll_04pethzes.png").at(364, 630).hide().form(Hidden).wait(Fixed).in("carpet_rolls", 4),
    S(6, 5, "Carpet_01_roll_05pethzes.png").at(364, 630).hide().form(Hidden).wait(Fixed).in("carpet_rolls", 5),

    // Item 7, pet house: a flat base and its upper parts, which wait hidden 100 right of and 50 above
    // their place.
    S(7, 1, "House_01_part_01pethzes.png").at(287.081, 604.02).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("house_1", 1).parked(),
    S(7, 1, "House_01_part_02pethzes.png").at(284.784 + 100, 829.091 + 50).hide().form(Hidden).wait(Lift)
        .in("house_1", 2).parked(),
    S(7, 2, "House_02_part_02pethzes.png").at(307.751 + 100, 822.201 + 50).hide().form(Hidden).wait(Lift)
        .in("house_2", 1).parked(),
    S(7, 2, "House_02_part_01pethzes.png").at(296.267, 610.909).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("house_2", 2).parked(),
    S(7, 2, "Group-10pethzes.png").at(307.751 + 100, 822.201 + 50).hide().form(Hidden).wait(Lift)
        .in("house_2", 3).parked(),
    S(7, 3, "house_03_01pethzes.png").at(293.971, 594.832).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("house_3", 1).parked(),
    S(7, 3, "house_03_02pethzes.png").at(296.268 + 100, 753.301 + 50).hide().form(Hidden).wait(Lift)
        .in("house_3", 2).parked(),
    S(7, 4, "house_04_part_01pethzes.png").at(277.895, 594.832).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("house_4", 1).parked(),
    S(7, 4, "house_04_part_02pethzes.png").at(277.895 + 100, 757.895 + 50).hide().form(Hidden).wait(Lift)
        .in("house_4", 2).parked(),
    S(7, 5, "House_05_part_01pethzes.png").at(284.785, 597.129).anchor(0.5, 0).scale(1, 0).form(Flat_Y)
        .in("house_5", 1).parked(),
    S(7, 5, "House_05_part_02pethzes.png").at(291.675 + 100, 863.541 + 50).hide().form(Hidden).wait(Lift)
        .in("house_5", 2).parked(),
};
// Stops the build when a row is added or lost without this number being updated. The sum by item,
// in table order, is 5 trees + 28 flowers + 5 name boards + 5 bowls + 5 pools + 10 carpet rows +
// 11 house rows = 69. The flowers are 5, 10, 4, 4 and 5 for options 1 to 5, and the houses 2, 3,
// 2, 2 and 2. The check sees only the total: swapping two rows, or moving one to another item,
// still compiles, so the order and the counts in kScenery need checking by hand.
static_assert(std::size(kPieces) == 69);

// The last number of each row is how many entries of kPieces come before the sprite: 5 trees + 28
// flowers = 33, and with the 5 name boards 38. Two rows with the same number follow each other in
// the order listed here. Adding a tree or a flower moves all four numbers up by one, adding a name
// board moves only the two 38s, and adding a bowl or anything later moves none. No assertion ties
// these numbers to the table, so a stale one compiles and puts the sprite at a different point in
// the creation order.
constexpr Decor_Scenery kScenery[] = {
    {kLocation, "bg_part_05pethzes.png", {629.282, 638.469}, 0, 33},  // after the flowers
    {kLocation, "bg_part_04pethzes.png", {38.23, 544.307}, 0, 33},  // after scenery sprite 1
    {kLocation, "bg_part_021pethzes.png", {271.005, 452.44}, 0, 38},  // after the name boards
    {kLocation, "bg_part_022pethzes.png", {181.435, 420.288}, 0, 38},  // after scenery sprite 3
};

}  // namespace

// Hands out a view of the table, not a copy. The array has static storage, so the span stays valid
// for the whole run and callers need not keep or free anything. The position in the span is the
// creation position that the scenery counts refer to, so a caller that sorts or filters the pieces
// must still count in this order.
std::span<const Decor_Piece> petHousePieces() { return kPieces; }
// Returns the scenery rows as a view with the same lifetime as the pieces. Nothing here tests
// LEVELNO, so the rows come back whatever its value is, and leaving them out at other levels is up
// to the caller. The rows are meant to be merged with petHousePieces() by their counts, not made
// before or after the whole list.
std::span<const Decor_Scenery> petHouseScenery() { return kScenery; }
