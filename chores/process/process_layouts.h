// The fixed points of the Process chore scene that its layers and its play both read: item homes, drop places,
// landing points and rat runs, in design coordinates. Arrays are numbered from 1 (element 0 is unused), sized
// N + 1 so that an index counted from 1 to N always fits. Relies on engine/base/geometry.h only.
#pragma once

#include "engine/base/geometry.h"

// Chore 1: where each toy lies, its shadow, and where it comes to rest inside the box.
inline constexpr eng::Vec2 Toy_Home_P1[7] = {
    {}, {121, 379}, {154, 145}, {659, 217}, {646, 451}, {435, 513}, {250, 493}};
inline constexpr eng::Vec2 Shadow_Pos_P1[7] = {
    {}, {119, 379}, {155, 143}, {657, 214}, {639, 449}, {438, 510}, {243, 492}};
inline constexpr eng::Vec2 Box_Slot_P1[7] = {
    {}, {432, 300}, {330, 320}, {425, 291}, {429, 331}, {360, 306}, {312, 307}};

// Chore 2: the keys' zigzag column on the left, and the hook each key belongs on (no node marks a hook).
inline constexpr eng::Vec2 Key_Home_P2[8] = {
    {}, {145, 723}, {70, 627}, {145, 541}, {70, 445}, {145, 353}, {70, 244}, {145, 149}};
inline constexpr eng::Vec2 Hook_Pos_P2[8] = {
    {}, {495, 90}, {567, 779}, {566, 362}, {424, 652}, {424, 228}, {354, 370}, {495, 512}};

// Chore 7: where the wrench's anchor lands on nut k.
inline constexpr eng::Vec2 Nut_Pos_P7[6] = {{}, {364, 494}, {405, 465}, {389, 418}, {339, 418}, {324, 465}};

// Chore 8: where the kettle lands to pour into cup k.
inline constexpr eng::Vec2 Cup_Pos_P8[4] = {{}, {254, 720}, {457, 575}, {642, 718}};

// Chore 9: the cards' homes; the jump and slot points are indexed by the number of the card being placed
// (first, second, third), not by the card.
inline constexpr eng::Vec2 Card_Home_P9[4] = {{}, {575, 122}, {575, 364}, {204, 241}};
inline constexpr eng::Vec2 Card_Jump_P9[4] = {{}, {322, 898}, {322, 865}, {322, 829}};
inline constexpr eng::Vec2 Card_Slot_P9[4] = {{}, {322, 713}, {322, 677}, {322, 642}};

// Chore 110: each piece's place on the plate, where the knife lands for cut k and where its stroke ends.
inline constexpr eng::Vec2 Piece_Pos_P110[7] = {
    {}, {539, 171}, {641, 170}, {594, 109}, {556, 196}, {661, 188}, {570, 130}};
inline constexpr eng::Vec2 Cut_Pos_P110[3] = {{}, {248, 516}, {396, 512}};
inline constexpr eng::Vec2 Cut_Pos_2_P110[3] = {{}, {229, 411}, {370, 393}};

// Chore 113: where each piece of garbage lies.
inline constexpr eng::Vec2 Garbage_Home_P113[12] = {
    {}, {686, 663}, {645, 377}, {500, 612}, {184, 165}, {129, 382}, {393, 298},
    {258, 586}, {403, 444}, {419, 176}, {358, 776}, {102, 640}};

// Chore 169: the lower and the upper point of the pump handle's stroke.
inline constexpr eng::Vec2 Tube_Pos_P169[3] = {{}, {645, 575}, {645, 750}};

// Chore 172: where crack k stands once fixed, and where the hammer lands to knock it.
inline constexpr eng::Vec2 Crack_Pos_P172[3] = {{}, {383, 190}, {382, 407}};
inline constexpr eng::Vec2 Crack_Pos_2_P172[3] = {{}, {361, 230}, {369, 459}};

// Chore 179: where the screwdriver lands to turn nut k.
inline constexpr eng::Vec2 Nut_Pos_P179[5] = {{}, {224, 983}, {552, 983}, {224, 327}, {555, 326}};

// Chore 182: each rat's home (start of its run), its place in the box, and the far end of its run.
inline constexpr eng::Vec2 Rat_Home_P182[6] = {{}, {198, 704}, {296, 704}, {364, 525}, {567, 525}, {82, 345}};
inline constexpr eng::Vec2 Rat_Slot_P182[6] = {{}, {315, 176}, {383, 151}, {333, 159}, {401, 142}, {400, 181}};
inline constexpr eng::Vec2 Rat_Run_End_P182[6] = {{}, {73, 704}, {429, 704}, {497, 525}, {690, 525}, {215, 345}};
