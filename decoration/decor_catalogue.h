// The decoration catalogue as data: the 766 pieces of the six locations in the order the decoration screen creates
// them, each with the state it waits in and the screen slot that holds it, plus the location scenery, the lake tables,
// the item icons and the option thumbnails. Constant tables only (no nodes); relies on engine/base/geometry.h.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

constexpr int kDecorLocations = 6;  // LEVELNO 1..6
constexpr int kDecorItems = 7;
constexpr int kDecorOptions = 5;
constexpr int kDecorPieces = 766;
constexpr int kShared = 0;  // the option of a piece that every option of its item uses

// Loops put most sprites here before their own position statement; nothing is drawn in between.
constexpr eng::Vec2 Parking_Point{10000, 10000};
constexpr eng::Size kDesignArea{768, 1024};

// How the screen, the restore, the reset and the reveals name a piece.
struct Piece_Key {
  int location = 0;  // 1..6
  int item = 0;      // 1..7
  int option = 0;    // 1..5, or kShared
  std::string_view file;
  int occurrence = 1;  // numbers the pieces of one option (or of the shared set) made from one file, in creation order

  constexpr bool operator==(const Piece_Key&) const = default;
};

enum class Piece_Kind : uint8_t { Sprite, Progress, Emitter };

// What keeps a waiting piece invisible.
enum class Creation_Form : uint8_t {
  Shrunk,       // scale 0 on both axes
  Flat_Y,       // scale (1, 0), anchored on its bottom or top edge
  Flat_X,       // scale (0, 1), anchored on its left or right edge or its top centre
  Hidden,       // visible flag false
  Off_Stage,    // visible at scale 1 outside the design area
  Unwiped,      // progress sprite at 0 per cent
  Transparent,  // visible at scale 1 with opacity 0
};

// Every piece waits in one form; two pieces wait in two.
class Form_Set {
 public:
  constexpr Form_Set() = default;
  constexpr Form_Set with(Creation_Form f) const {
    Form_Set s = *this;
    s.bits_ = static_cast<uint8_t>(s.bits_ | bit(f));
    return s;
  }
  constexpr bool has(Creation_Form f) const { return (bits_ & bit(f)) != 0; }
  constexpr int count() const { return std::popcount(bits_); }
  constexpr bool operator==(const Form_Set&) const = default;

 private:
  static constexpr uint8_t bit(Creation_Form f) { return static_cast<uint8_t>(1u << static_cast<unsigned>(f)); }
  uint8_t bits_ = 0;
};

// Where a piece waits relative to its final place (the place the restore gives it).
enum class Wait_Offset : uint8_t {
  At_Place,  // at its final place
  Fixed,     // at its only position, which the restore never changes (the emitters, the pet-house carpet rolls)
  Drop_In,   // final + (50, 100), where its drop-in jump starts
  Lift,      // final + (100, 50)
  Up_1000,
  Down_1000,
  Left_1000,
  Right_1000,
  Ship_Dock,  // x 1500 at the final height; the final x is the ship's Lake_Piece_Targets entry
};

// The vector from the final place to the waiting position; (0, 0) for the ships, whose offset varies.
constexpr eng::Vec2 waitOffset(Wait_Offset w) {
  switch (w) {
    case Wait_Offset::Drop_In: return {50, 100};
    case Wait_Offset::Lift: return {100, 50};
    case Wait_Offset::Up_1000: return {0, 1000};
    case Wait_Offset::Down_1000: return {0, -1000};
    case Wait_Offset::Left_1000: return {-1000, 0};
    case Wait_Offset::Right_1000: return {1000, 0};
    default: return {0, 0};
  }
}

// An anchor point the creation sets, or the engine's default (the centre) when `set` is false.
struct Anchor {
  bool set = false;
  eng::Vec2 point{0.5f, 0.5f};
};

// Every progress sprite of the catalogue: a bar (type 1) with midpoint (1, 0) and change rate (0, 1), so that at p per
// cent it draws the lower p per cent of its picture in the picture's own frame.
struct Progress_Bar {
  int type = 1;
  eng::Vec2 midpoint{1, 0};
  eng::Vec2 rate{0, 1};
  float percentage = 0;
};

constexpr int kZUnchanged = -1;

// What init leaves on the node. Parent is always the screen layer.
struct Creation_State {
  eng::Vec2 position;
  Anchor anchor;
  eng::Vec2 scale{1, 1};
  float rotation = 0;  // degrees, clockwise
  bool visible = true;
  uint8_t opacity = 255;
  bool flip_x = false;
  int z = 0;                  // local z given when the piece is added
  int z_after = kZUnchanged;  // local z set right after adding (13 living-room pieces, the nine lake flowers)
  Progress_Bar bar;           // progress sprites only
};

enum class Piece_Holder : uint8_t {
  Piece_Sprites,
  Piece_Timers,    // the 27 progress sprites
  Piece_Emitters,  // the 27 emitters
  Lake_Piece_Sprites,
  Lake_Flowers,
  Lake_Ships,
};

// The screen member that holds a piece: a group of its holder and the piece's 1-based index in it. A group whose name
// carries a number belongs to that option and counts its pieces in creation order ("fireplace_2", "bridge_run_3"; for
// Lake_Piece_Sprites the index is the piece number j of the "(option, j)" name). A group without a number holds one
// piece per option indexed by option ("photo_frames", "bridge_bases"), except the emitter sets "fountain_emitters",
// "statue_emitters" and "star_move" and the lake "flowers", which count in creation order.
struct Piece_Slot {
  Piece_Holder holder = Piece_Holder::Piece_Sprites;
  std::string_view group;
  int index = 0;
};

struct Decor_Piece {
  Piece_Key key;
  Piece_Kind kind = Piece_Kind::Sprite;
  Form_Set forms;
  Wait_Offset wait = Wait_Offset::At_Place;
  Creation_State state;
  Piece_Slot slot;
  bool parked = false;         // passes the Parking_Point before its own position (not visible in the end state)
  bool start_differs = false;  // the reset places it elsewhere than init does (four garden pieces)
};

// A foreground sprite of one location's background, made only when LEVELNO names that location: visible at scale 1
// with the default anchor, part of no option, never touched after init.
struct Decor_Scenery {
  int location = 0;
  std::string_view file;
  eng::Vec2 position;
  int z = 0;
  int before_piece = 0;  // index in cataloguePieces(location) of the first piece made after it
};

// The pieces of one location in creation order (also their drawing order within a z); empty outside 1..6.
std::span<const Decor_Piece> cataloguePieces(int location);
std::span<const Decor_Scenery> catalogueScenery(int location);
// The one row with this key, or null.
const Decor_Piece* findPiece(const Piece_Key& key);
// The pieces of one option of an item in creation order; option kShared gives the shared pieces.
std::vector<const Decor_Piece*> optionPieces(int location, int item, int option);
// The waiting position less its offset; for a ship, its Lake_Piece_Targets entry.
eng::Vec2 finalPosition(const Decor_Piece& piece);
// The first row whose key an earlier row already has, or null (keys are unique).
const Decor_Piece* firstDuplicateKey();

// Lake area (location 6). Pieces per option of the counted items; the loops that make them take these as bounds.
struct Lake_Counts {
  int light_house[kDecorOptions];  // item 7
  int gazebo[kDecorOptions];       // item 4
  int table[kDecorOptions];        // item 5
};
inline constexpr Lake_Counts Lake_Piece_Counts = {{3, 4, 4, 6, 5}, {3, 3, 3, 4, 3}, {4, 3, 3, 2, 3}};
constexpr int kLakeRoom = 10;       // Lake_Piece_Sprites entries per option for the light house and the gazebo
constexpr int kLakeTableRoom = 6;   // and for the table

// The final places of the lake pieces that init moves away after placing them.
struct Lake_Targets {
  eng::Vec2 gazebo[kDecorOptions][4];  // [option - 1][piece - 1]; only the first Lake_Piece_Counts.gazebo entries
  eng::Vec2 ships[kDecorOptions];
  eng::Vec2 sofa_chairs[kDecorOptions][2];  // piece 1 left, piece 2 right
  eng::Vec2 sofa_chair_shadows[kDecorOptions][2];
};
extern const Lake_Targets Lake_Piece_Targets;

// The shop's pictures. Patterns take one number through formatName.
std::string_view locationTag(int location);                   // "lroom", "peth", ...; empty outside 1..6
std::string_view itemName(int location, int item);            // "sofa", "photo frame", ...
std::string_view itemIconPattern(int location);               // %d: the item 1..7
std::string_view optionThumbPattern(int location, int item);  // %d: the option 1..5; empty outside the table
std::string formatName(std::string_view pattern, int n);      // replaces the first "%d" with n
