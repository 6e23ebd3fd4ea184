/*
 * Answers lookups over the six location tables: a location number picks a span of rows, and the
 * key search, option listing and duplicate check scan it in creation order. The pointers they
 * return lead into the tables themselves, not to copies. Shop names and file patterns come from
 * arrays held here; their 1-based numbers are range-checked before indexing and give empty text
 * when outside. formatName then puts a number into a pattern.
 */
#include "decoration/decor_catalogue.h"

#include "decoration/catalogue_rows.h"

namespace {

constexpr std::string_view kLocationTags[kDecorLocations] = {"lroom", "peth", "ponda", "gard", "bdroom", "lakear"};

// Indexed [location - 1][item - 1], the reverse of kOptionThumbs below.
constexpr std::string_view kItemNames[kDecorLocations][kDecorItems] = {
    {"sofa", "photo frame", "fireplace", "chandelier", "curtain", "flower table", "table"},
    {"bowl", "flower", "name board", "tree", "pool", "carpet", "pet house"},
    {"pond plant", "bench", "flower", "animal", "pond flower", "fence", "bridge"},
    {"sofa", "fountain", "bird cage", "gazebo", "flower", "table", "statue"},
    {"frame", "lamp", "wall", "bed", "chair", "sofa", "carpet"},
    {"flower", "sofa chair", "street light", "gazebo", "table", "ship", "light house"},
};

// A 0 before %d is plain text, since formatName swaps just the two characters %d: item 3 of
// location 2 gives 03pethzes.png.
constexpr std::string_view kItemIcons[kDecorLocations] = {
    "sofa_iconlroomzes_%d.png", "0%dpethzes.png", "Plant_Icons_%dpondazes.png",
    "0%dgardzes.png",           "0%dbdroomzes.png", "flower_iconlakearzes_%d.png",
};

// [item - 1][location - 1]; the names are irregular and kept as the assets spell them.
constexpr std::string_view kOptionThumbs[kDecorItems][kDecorLocations] = {
    {"sofa_thumb_0%dlroomzes.png", "bowl_button_0%dpethzes.png", "Plant_Thumb%dpondazes.png",
     "sofa_Thumb_%dgardzes.png", "Farme_%dbedroozes.png", "flower_thumb_0%dlakearzes.png"},
    {"photo_frame_thumb_0%dlroomzes.png", "flower_button_0%dpethzes.png", "Bench_Thumb%dpondazes.png",
     "Fountion_Thumb_5%dgardzes.png", "Lamp_%dbedroozes.png", "sofa_chair_thumb_0%dlakearzes.png"},
    {"fireplace_thumb_0%dlroomzes.png", "Name_borad_button_0%dpethzes.png", "Flower_Thumb%dpondazes.png",
     "Bird_Cage_Thumb_2%dgardzes.png", "Wall_%dbedroozes.png", "street_light_thumb_0%dlakearzes.png"},
    {"chandelier_thumb_0%dlroomzes.png", "03_tree_button_0%dpethzes.png", "Animal_Thumb%dpondazes.png",
     "Gazebo_Thumb_2%dgardzes.png", "Bed_%dbedroozes.png", "Gajibo_thumb_0%dlakearzes.png"},
    {"curtain_thumb_0%dlroomzes.png", "Pool_button_0%dpethzes.png", "pond_Flower_Thumb%dpondazes.png",
     "Flower_Thumb_%dgardzes.png", "Chair_%dbedroozes.png", "table_thumb_0%dlakearzes.png"},
    {"flower_table_thumb_0%dlroomzes.png", "Carpet_button_0%dpethzes.png", "Fense_Thumb%dpondazes.png",
     "Table_Thumb_9%dgardzes.png", "Sofa_%dbedroozes.png", "ship_thumb_0%dlakearzes.png"},
    {"table_thumb_0%dlroomzes.png", "house_button_0%dpethzes.png", "Bridge_Thumb%dpondazes.png",
     "Statue_Thumb_%dgardzes.png", "Carpet_%dbedroozes.png", "Light_house_thumb_0%dlakearzes.png"},
};

bool validLocation(int location) { return location >= 1 && location <= kDecorLocations; }
bool validItem(int item) { return item >= 1 && item <= kDecorItems; }

}  // namespace

std::span<const Decor_Piece> cataloguePieces(int location) {
  switch (location) {
    case 1: return livingRoomPieces();
    case 2: return petHousePieces();
    case 3: return pondPieces();
    case 4: return gardenPieces();
    case 5: return bedroomPieces();
    case 6: return lakeAreaPieces();
    default: return {};
  }
}

std::span<const Decor_Scenery> catalogueScenery(int location) {
  switch (location) {
    case 2: return petHouseScenery();
    case 3: return pondScenery();
    case 6: return lakeAreaScenery();
    default: return {};
  }
}

// All key fields must match, occurrence included, so a key left at the default occurrence of 1
// finds the first piece made from that file. A location outside 1..6 scans an empty span and gives
// null.
const Decor_Piece* findPiece(const Piece_Key& key) {
  for (const Decor_Piece& p : cataloguePieces(key.location))
    if (p.key == key) return &p;
  return nullptr;
}

// The option must match exactly: shared pieces (option 0) are not mixed into options 1..5, so a
// caller that needs both asks twice.
std::vector<const Decor_Piece*> optionPieces(int location, int item, int option) {
  std::vector<const Decor_Piece*> out;
  for (const Decor_Piece& p : cataloguePieces(location))
    if (p.key.item == item && p.key.option == option) out.push_back(&p);
  return out;
}

eng::Vec2 finalPosition(const Decor_Piece& piece) {
  // Ships are handled first because waitOffset gives (0, 0) for them, and subtracting that would
  // return the waiting place. The option is used directly as an index, so it must be 1..5.
  if (piece.wait == Wait_Offset::Ship_Dock) return Lake_Piece_Targets.ships[piece.key.option - 1];
  // A Drop_In piece waiting at (150, 300) ends at (150 - 50, 300 - 100) = (100, 200).
  return piece.state.position - waitOffset(piece.wait);
}

const Decor_Piece* firstDuplicateKey() {
  for (int location = 1; location <= kDecorLocations; ++location) {
    std::span<const Decor_Piece> rows = cataloguePieces(location);
    int i = catalogue_rows::firstDuplicateKey(rows);
    // The index is that of the later row of the pair; -1 must be ruled out before the cast to an
    // unsigned type.
    if (i >= 0) return &rows[static_cast<size_t>(i)];
  }
  return nullptr;  // keys of different locations differ in their location
}

std::string_view locationTag(int location) { return validLocation(location) ? kLocationTags[location - 1] : ""; }

std::string_view itemName(int location, int item) {
  return validLocation(location) && validItem(item) ? kItemNames[location - 1][item - 1] : "";
}

std::string_view itemIconPattern(int location) { return validLocation(location) ? kItemIcons[location - 1] : ""; }

std::string_view optionThumbPattern(int location, int item) {
  return validLocation(location) && validItem(item) ? kOptionThumbs[item - 1][location - 1] : "";
}

std::string formatName(std::string_view pattern, int n) {
  std::string out(pattern);
  size_t at = out.find("%d");
  // The 2 is the length of "%d". A pattern without one, such as the empty text for a bad location,
  // comes back unchanged.
  if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
  return out;
}
