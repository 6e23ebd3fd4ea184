// The pet house's piece states (location 2): the applied look of its 69 pieces, item by item, and the reset rows
// that write other properties than the creation rule (the name boards keep their scale, the house bases are
// shown).
#include "decoration/piece_state_rows.h"

namespace {

using namespace state_rows;

constexpr int kLocation = 2;
constexpr Row F(int item, int option, std::string_view file, float x, float y) {
  return placed(kLocation, item, option, file, x, y);
}
constexpr Row N(int item, int option, std::string_view file) { return only(kLocation, item, option, file); }
// A carpet: the wipe whole, turned like the others; its roll is the reveal's and the reset's only.
constexpr Row Carpet(int option, std::string_view file) {
  return N(6, option, file).at(551.196, 496.076).bar(100).turn(90);
}

constexpr State_Row kFinal[] = {
    // Item 1, bowl.
    F(1, 1, "Bowl_1pethzes.png", 169.952, 525.669),
    F(1, 2, "Bowl_02pethzes.png", 169.952, 525.669),
    F(1, 3, "Bowl_03pethzes.png", 169.952, 525.669),
    F(1, 4, "Bowl_04pethzes.png", 169.952, 525.669),
    F(1, 5, "Bowl_05pethzes.png", 169.952, 525.669),

    // Item 2, flower.
    F(2, 1, "flower_01pethzes.png", 756, 658),
    F(2, 1, "flower_01pethzes.png", 687, 643).occ(2),
    F(2, 1, "flower_01pethzes.png", 618, 633).occ(3),
    F(2, 1, "flower_01pethzes.png", 551, 621).occ(4),
    F(2, 1, "flower_01pethzes.png", 34, 543).occ(5),
    F(2, 2, "flower_02_back_sidepethzes.png", 749, 652),
    F(2, 2, "flower_02_back_sidepethzes.png", 677, 638).occ(2),
    F(2, 2, "flower_02_back_sidepethzes.png", 601, 624).occ(3),
    F(2, 2, "flower_02_back_sidepethzes.png", 549, 613).occ(4),
    F(2, 2, "flower_02_back_sidepethzes.png", 35, 536).occ(5),
    F(2, 2, "flower_02pethzes.png", 751, 656),
    F(2, 2, "flower_02pethzes.png", 678, 645).occ(2),
    F(2, 2, "flower_02pethzes.png", 611, 632).occ(3),
    F(2, 2, "flower_02pethzes.png", 543, 619).occ(4),
    F(2, 2, "flower_02pethzes.png", 34, 541).occ(5),
    F(2, 3, "flower_04pethzes.png", 735, 637),
    F(2, 3, "flower_04pethzes.png", 636, 619).occ(2),
    F(2, 3, "flower_04pethzes.png", 556, 613).occ(3),
    F(2, 3, "flower_04pethzes.png", 23, 525).occ(4),
    F(2, 4, "flower_05pethzes.png", 737, 654),
    F(2, 4, "flower_05pethzes.png", 645, 632).occ(2),
    F(2, 4, "flower_05pethzes.png", 573, 629).occ(3),
    F(2, 4, "flower_05pethzes.png", 5, 538).occ(4),
    F(2, 5, "flower_06pethzes.png", 745, 647),
    F(2, 5, "flower_06pethzes.png", 670, 635).occ(2),
    F(2, 5, "flower_06pethzes.png", 609, 623).occ(3),
    F(2, 5, "flower_06pethzes.png", 543, 612).occ(4),
    F(2, 5, "flower_06pethzes.png", 28, 531).occ(5),

    // Item 3, name board.
    F(3, 1, "Name_borad_01pethzes.png", 73.493, 505.263),
    F(3, 2, "name_board_02_part_02pethzes.png", 73.493, 505.263),
    F(3, 3, "Name_borad_03_part_01pethzes.png", 73.493, 505.263),
    F(3, 4, "name_board_04_part_02pethzes.png", 73.493, 505.263),
    F(3, 5, "Name_borad_05pethzes.png", 73.493, 505.263),

    // Item 4, tree: option 3 stands 50 lower.
    F(4, 1, "stree_statue_01pethzes.png", 551.196, 730.335),
    F(4, 2, "statue_04_part_01pethzes.png", 551.196, 730.335),
    F(4, 3, "statue_03_part_01pethzes.png", 551.196, 680.335),
    F(4, 4, "statue_02_part_01pethzes.png", 551.196, 730.335),
    F(4, 5, "statue_05_part_03pethzes.png", 551.196, 730.335),

    // Item 5, pool.
    F(5, 1, "Pool_01pethzes.png", 385.837, 176.843),
    F(5, 2, "Pool_02pethzes.png", 374.354, 158.469),
    F(5, 3, "Pool_03pethzes.png", 378.948, 183.732),
    F(5, 4, "Pool_04pethzes.png", 413.397, 188.325),
    F(5, 5, "Pool_05pethzes.png", 367.464, 176.842),

    // Item 6, carpet: the wipe's position, bar, percentage and turn only.
    Carpet(1, "Carpet_01_part_01pethzes.png"),
    N(6, 1, "Carpet_01_roll_01pethzes.png"),
    Carpet(2, "Carpet_01_part_02pethzes.png"),
    N(6, 2, "Carpet_01_roll_02pethzes.png"),
    Carpet(3, "Carpet_01_part_03pethzes.png"),
    N(6, 3, "Carpet_01_roll_03pethzes.png"),
    Carpet(4, "Carpet_01_part_04pethzes.png"),
    N(6, 4, "Carpet_01_roll_04pethzes.png"),
    Carpet(5, "Carpet_01_part_05pethzes.png"),
    N(6, 5, "Carpet_01_roll_05pethzes.png"),

    // Item 7, pet house: base, then top (option 2: two tops).
    F(7, 1, "House_01_part_01pethzes.png", 287.081, 604.02),
    F(7, 1, "House_01_part_02pethzes.png", 284.784, 829.091),
    F(7, 2, "House_02_part_01pethzes.png", 296.267, 610.909),
    F(7, 2, "House_02_part_02pethzes.png", 307.751, 822.201),
    F(7, 2, "Group-10pethzes.png", 307.751, 822.201),
    F(7, 3, "house_03_01pethzes.png", 293.971, 594.832),
    F(7, 3, "house_03_02pethzes.png", 296.268, 753.301),
    F(7, 4, "house_04_part_01pethzes.png", 277.895, 594.832),
    F(7, 4, "house_04_part_02pethzes.png", 277.895, 757.895),
    F(7, 5, "House_05_part_01pethzes.png", 284.785, 597.129),
    F(7, 5, "House_05_part_02pethzes.png", 291.675, 863.541),
};
static_assert(std::size(kFinal) == 69);
static_assert(firstDuplicateKey(kFinal) < 0, "two rows share a key");

constexpr State_Row kStart[] = {
    // The name boards wait 1000 left of their place; the reset leaves their scale alone.
    N(3, 1, "Name_borad_01pethzes.png").at(-926.507, 505.263).anchor(0.5, 0.1),
    N(3, 2, "name_board_02_part_02pethzes.png").at(-926.507, 505.263).anchor(0.5, 0.1),
    N(3, 3, "Name_borad_03_part_01pethzes.png").at(-926.507, 505.263).anchor(0.5, 0.1),
    N(3, 4, "name_board_04_part_02pethzes.png").at(-926.507, 505.263).anchor(0.5, 0.1),
    N(3, 5, "Name_borad_05pethzes.png").at(-926.507, 505.263).anchor(0.5, 0.1),
    // The house bases are shown with no height.
    N(7, 1, "House_01_part_01pethzes.png").at(287.081, 604.02).scale(1, 0).anchor(0.5, 0).show(),
    N(7, 2, "House_02_part_01pethzes.png").at(296.267, 610.909).scale(1, 0).anchor(0.5, 0).show(),
    N(7, 3, "house_03_01pethzes.png").at(293.971, 594.832).scale(1, 0).anchor(0.5, 0).show(),
    N(7, 4, "house_04_part_01pethzes.png").at(277.895, 594.832).scale(1, 0).anchor(0.5, 0).show(),
    N(7, 5, "House_05_part_01pethzes.png").at(284.785, 597.129).scale(1, 0).anchor(0.5, 0).show(),
};

}  // namespace

std::span<const State_Row> petHouseFinalStates() { return kFinal; }
std::span<const State_Row> petHouseStartRows() { return kStart; }
