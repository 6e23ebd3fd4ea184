// The stage values of the Morvask scene: one int for the whole scene, each chore owning its waiting stage and the
// stage its drag holds (a tap chore has one value for both). The names carry the chore's suffix.
// Plain constants; no dependencies (kBusy and kLocked are the scene class's).
#pragma once

namespace morvask_stage {

constexpr int kWaitingM56 = 0, kHeldM56 = 1;
constexpr int kWaitingM57 = 3, kHeldM57 = 4;
constexpr int kWaitingM60 = 5, kHeldM60 = 6;
constexpr int kWaitingM58 = 7, kHeldM58 = 8;
constexpr int kWaitingM62 = 9, kHeldM62 = 10;
// Chore 61: three batches, each waiting and held in turn.
constexpr int kWalnutsWaitingM61 = 11, kWalnutsHeldM61 = 12, kDropsWaitingM61 = 13, kDropsHeldM61 = 14,
              kAlmondsWaitingM61 = 15, kAlmondsHeldM61 = 16;
constexpr int kWaitingM63 = 17, kHeldM63 = 18;
constexpr int kWaitingM64 = 19, kHeldM64 = 20;
constexpr int kWaitingM66 = 21, kHeldM66 = 22;
constexpr int kWaitingM67 = 23, kHeldM67 = 24;
constexpr int kWaitingM69 = 25, kHeldM69 = 26;
// Chore 68 ends with the tap that closes the kit.
constexpr int kWaitingM68 = 27, kHeldM68 = 28, kCloseWaitingM68 = 29;
constexpr int kWaitingM70 = 31, kHeldM70 = 32;
constexpr int kWaitingM65 = 33, kHeldM65 = 34;
constexpr int kWaitingM73 = 37, kHeldM73 = 38;
constexpr int kWaitingM75 = 39, kHeldM75 = 40;
// Chore 71: either kind of piece from one waiting stage, then the loaded skewers onto the grill.
constexpr int kPiecesWaitingM71 = 41, kChickenHeldM71 = 42, kPaneerHeldM71 = 43, kSticksWaitingM71 = 80,
              kSticksHeldM71 = 81;
constexpr int kWaitingM74 = 45, kHeldM74 = 46;
constexpr int kWaitingM76 = 47, kHeldM76 = 48;
constexpr int kWaitingM72 = 49;  // a tap
constexpr int kWaitingM77 = 51, kHeldM77 = 52;
constexpr int kWaitingM78 = 53, kHeldM78 = 54;
constexpr int kWaitingM79 = 55, kHeldM79 = 56;
constexpr int kWaitingM80 = 57, kHeldM80 = 58;
constexpr int kWaitingM82 = 59, kHeldM82 = 60;
constexpr int kWaitingM85 = 61, kHeldM85 = 62;
constexpr int kWaitingM88 = 63, kHeldM88 = 64;
constexpr int kWaitingM81 = 65, kHeldM81 = 66;
constexpr int kWaitingM83 = 67, kHeldM83 = 68;
constexpr int kWaitingM84 = 69, kHeldM84 = 70;
constexpr int kWaitingM87 = 71, kHeldM87 = 72;
constexpr int kWaitingM86 = 73, kHeldM86 = 74;
constexpr int kWaitingM59 = 75;  // a tap
// No waiting stage lies above this one: a touch-down at a greater stage does nothing.
constexpr int kLastWaiting = kSticksWaitingM71;

}  // namespace morvask_stage
