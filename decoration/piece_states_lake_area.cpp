// The lake area's piece states (location 6): the applied look of its 102 pieces, item by item, and the one or two
// properties that its reset writes per item. The restore sets no visibility here; it sets every piece's picture
// again (its own file, so nothing changes) and gives the nine shared flowers the picture of the restored option.
#include "decoration/piece_state_rows.h"

namespace {

using namespace state_rows;

constexpr int kLocation = 6;
constexpr Row N(int item, int option, std::string_view file) { return only(kLocation, item, option, file); }
// Sofa chair, gazebo and ship pieces: their own picture at their target; they keep scale 1 from their creation.
constexpr Row Placed(int item, int option, std::string_view file, float x, float y) {
  return N(item, option, file).ownPicture().at(x, y);
}
// Table and light house pieces grow in place.
constexpr Row Grown(int item, int option, std::string_view file, float x, float y) {
  return N(item, option, file).at(x, y).ownPicture().scale(1, 1);
}
// Street lights also stand upright again.
constexpr Row Lamp(int option, std::string_view file, float x, float y) {
  return Grown(3, option, file, x, y).turn(0);
}
constexpr Row Flower(int occurrence, float x, float y) {
  return N(1, kShared, "flower_01lakearzes.png").occ(occurrence).picture("flower_0%dlakearzes.png").scale(1, 1)
      .at(x, y);
}

constexpr State_Row kFinal[] = {
    // Item 1, flower: the nine shared flowers.
    Flower(1, 57, 496),
    Flower(2, 117, 568),
    Flower(3, 212, 496),
    Flower(4, 276, 568),
    Flower(5, 394, 496),
    Flower(6, 605, 568),
    Flower(7, 565, 496),
    Flower(8, 753, 566),
    Flower(9, 709, 496),

    // Item 2, sofa chair: seats 1 and 2, then shadows 1 and 2.
    Placed(2, 1, "Sofa_1_01lakearzes.png", 158, 313),
    Placed(2, 1, "Sofa_1_02lakearzes.png", 611, 314),
    Placed(2, 1, "Sofa_1_01_shadowlakearzes.png", 139, 254),
    Placed(2, 1, "Sofa_1_02_shadowlakearzes.png", 563, 256),
    Placed(2, 2, "Sofa_2_01lakearzes.png", 151, 330),
    Placed(2, 2, "Sofa_2_02lakearzes.png", 622, 330),
    Placed(2, 2, "Sofa_2_01_shadowlakearzes.png", 155, 248),
    Placed(2, 2, "Sofa_2_02_shadowlakearzes.png", 592, 249),
    Placed(2, 3, "Sofa_3_01lakearzes.png", 144, 342),
    Placed(2, 3, "Sofa_3_02lakearzes.png", 594, 343),
    Placed(2, 3, "Sofa_3_01_shadowlakearzes.png", 146, 264),
    Placed(2, 3, "Sofa_3_02_shadowlakearzes.png", 586, 267),
    Placed(2, 4, "Sofa_4_01lakearzes.png", 169, 338),
    Placed(2, 4, "Sofa_4_02lakearzes.png", 609, 339),
    Placed(2, 4, "Sofa_4_01_shadowlakearzes.png", 142, 239),
    Placed(2, 4, "Sofa_4_02_shadowlakearzes.png", 582, 239),
    Placed(2, 5, "Sofa_5_01lakearzes.png", 158, 343),
    Placed(2, 5, "Sofa_5_02lakearzes.png", 621, 343),
    Placed(2, 5, "Sofa_5_01_shadowlakearzes.png", 149, 255),
    Placed(2, 5, "Sofa_5_02_shadowlakearzes.png", 595, 257),

    // Item 3, street light: left, middle, right; option 5 stands at y 639.
    Lamp(1, "street_light_01_01lakearzes.png", 70, 630),
    Lamp(1, "street_light_01_02lakearzes.png", 380, 636),
    Lamp(1, "street_light_01_03lakearzes.png", 710, 631),
    Lamp(2, "street_light_02_01lakearzes.png", 70, 630),
    Lamp(2, "street_light_02_02lakearzes.png", 380, 636),
    Lamp(2, "street_light_02_03lakearzes.png", 710, 631),
    Lamp(3, "street_light_03_01lakearzes.png", 70, 630),
    Lamp(3, "street_light_03_02lakearzes.png", 380, 636),
    Lamp(3, "street_light_03_03lakearzes.png", 710, 631),
    Lamp(4, "street_light_04_01lakearzes.png", 70, 630),
    Lamp(4, "street_light_04_02lakearzes.png", 380, 636),
    Lamp(4, "street_light_04_03lakearzes.png", 710, 631),
    Lamp(5, "street_light_05_01lakearzes.png", 70, 639),
    Lamp(5, "street_light_05_02lakearzes.png", 380, 639),
    Lamp(5, "street_light_05_03lakearzes.png", 710, 639),

    // Item 4, gazebo.
    Placed(4, 1, "gazebo_01_01lakearzes.png", 215, 690),
    Placed(4, 1, "gazebo_01_02lakearzes.png", 216, 726),
    Placed(4, 1, "gazebo_01_03lakearzes.png", 215, 805),
    Placed(4, 2, "gazebo_02_01lakearzes.png", 211, 703),
    Placed(4, 2, "gazebo_02_02lakearzes.png", 210, 739),
    Placed(4, 2, "gazebo_02_03lakearzes.png", 210, 825),
    Placed(4, 3, "gazebo_03_01lakearzes.png", 199, 691),
    Placed(4, 3, "gazebo_03_02lakearzes.png", 199, 723),
    Placed(4, 3, "gazebo_03_03lakearzes.png", 199, 796),
    Placed(4, 4, "gazebo_04_01lakearzes.png", 210, 690),
    Placed(4, 4, "gazebo_04_02lakearzes.png", 211, 739),
    Placed(4, 4, "gazebo_04_03lakearzes.png", 212, 814),
    Placed(4, 4, "gazebo_04_04lakearzes.png", 212, 778),
    Placed(4, 5, "gazebo_05_01lakearzes.png", 212, 692),
    Placed(4, 5, "gazebo_05_02lakearzes.png", 215, 713),
    Placed(4, 5, "gazebo_05_03lakearzes.png", 214, 797),

    // Item 5, table.
    Grown(5, 1, "table_1_01lakearzes.png", 382, 282),
    Grown(5, 1, "table_1_02lakearzes.png", 381, 341),
    Grown(5, 1, "table_1_03lakearzes.png", 356, 311),
    Grown(5, 1, "table_1_04lakearzes.png", 404, 312),
    Grown(5, 2, "table_2_01lakearzes.png", 385, 284),
    Grown(5, 2, "table_2_02lakearzes.png", 409, 326),
    Grown(5, 2, "table_2_03lakearzes.png", 362, 354),
    Grown(5, 3, "table_3_01lakearzes.png", 384, 285),
    Grown(5, 3, "table_3_02lakearzes.png", 357, 316),
    Grown(5, 3, "table_3_03lakearzes.png", 403, 323),
    Grown(5, 4, "table_4_01lakearzes.png", 384, 284),
    Grown(5, 4, "table_4_02lakearzes.png", 388, 337),
    Grown(5, 5, "table_5_01lakearzes.png", 384, 286),
    Grown(5, 5, "table_5_02lakearzes.png", 380, 335),
    Grown(5, 5, "table_5_03lakearzes.png", 384, 322),

    // Item 6, ship.
    Placed(6, 1, "ship_01lakearzes.png", 501, 690),
    Placed(6, 2, "ship_02lakearzes.png", 490, 711),
    Placed(6, 3, "ship_03lakearzes.png", 514, 667),
    Placed(6, 4, "ship_04lakearzes.png", 515, 693),
    Placed(6, 5, "ship_05lakearzes.png", 485, 732),

    // Item 7, light house.
    Grown(7, 1, "light_house_01_01lakearzes.png", 624, 735),
    Grown(7, 1, "light_house_01_02lakearzes.png", 622, 815),
    Grown(7, 1, "light_house_01_03lakearzes.png", 620, 936),
    Grown(7, 2, "light_house_02_01lakearzes.png", 615, 749),
    Grown(7, 2, "light_house_02_02lakearzes.png", 615, 802),
    Grown(7, 2, "light_house_02_03lakearzes.png", 611, 869),
    Grown(7, 2, "light_house_02_04lakearzes.png", 610, 931),
    Grown(7, 3, "light_house_03_01lakearzes.png", 619, 742),
    Grown(7, 3, "light_house_03_02lakearzes.png", 619, 815),
    Grown(7, 3, "light_house_03_03lakearzes.png", 618, 897),
    Grown(7, 3, "light_house_03_04lakearzes.png", 618, 933),
    Grown(7, 4, "light_house_04_01lakearzes.png", 615, 746),
    Grown(7, 4, "light_house_04_02lakearzes.png", 614, 776),
    Grown(7, 4, "light_house_04_03lakearzes.png", 614, 825),
    Grown(7, 4, "light_house_04_04lakearzes.png", 614, 888),
    Grown(7, 4, "light_house_04_05lakearzes.png", 613, 931),
    Grown(7, 4, "light_house_04_06lakearzes.png", 613, 964),
    Grown(7, 5, "light_house_05_01lakearzes.png", 616, 746),
    Grown(7, 5, "light_house_05_02lakearzes.png", 616, 768),
    Grown(7, 5, "light_house_05_03lakearzes.png", 618, 831),
    Grown(7, 5, "light_house_05_04lakearzes.png", 615, 924),
    Grown(7, 5, "light_house_05_05lakearzes.png", 615, 855),
};
static_assert(std::size(kFinal) == 102);
static_assert(firstDuplicateKey(kFinal) < 0, "two rows share a key");

// What the reset writes, item by item: the flowers, tables and light houses shrink in place (the flowers keep the
// last picture until the reveal gives them the next), the street lights also lie down, the sofa chairs and the
// gazebo go 1000 aside and the ships to x 1500 at their own height.
constexpr Field_Set kStartFields[kDecorItems] = {
    {Scale}, {Position}, {Scale, Rotation}, {Position}, {Scale}, {Position_X}, {Scale},
};

}  // namespace

std::span<const State_Row> lakeAreaFinalStates() { return kFinal; }

Field_Set lakeStartFields(int item) { return item >= 1 && item <= kDecorItems ? kStartFields[item - 1] : Field_Set{}; }
