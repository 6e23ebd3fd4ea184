// The stage values of the Tuglet scene's chores from 3 on, each chore's own (the values every chore shares,
// 0 to 2 and 100, are beside the chore rows in chores_tuglet.h). "Busy": an item's own animation runs and touches
// wait; "Placed": the tool has reached its spot. Plain constants; no dependencies.
#pragma once

namespace tuglet {

inline constexpr int kDoneT11 = 3;
inline constexpr int kPlacedT12 = 3, kFirstTapWaitingT12 = 4, kWashingT12 = 5, kSecondTapWaitingT12 = 6,
                     kDoneT12 = 7;
// Chore 13: after the last bowl its stage stays at 3 and the blender's own steps take the touches.
inline constexpr int kBowlInT13 = 3;
inline constexpr int kLidWaitingT13 = 1, kLidClosingT13 = 2, kStartWaitingT13 = 3, kMixingT13 = 4,
                     kStopWaitingT13 = 5, kMixedT13 = 6;
inline constexpr int kDoneT14 = 3;
inline constexpr int kPlacedT17 = 3, kPressWaitingT17 = 4, kCuttingT17 = 5, kCutT17 = 6, kDoneT17 = 7;
inline constexpr int kPouringT18 = 3;
inline constexpr int kDoneT21 = 3;
inline constexpr int kBusyT22 = 3;
inline constexpr int kPlacedT23 = 3, kFirstTapWaitingT23 = 4, kFirstTapRunningT23 = 5, kSecondTapWaitingT23 = 6,
                     kDoneT23 = 7;
inline constexpr int kDoneT24 = 3;
inline constexpr int kDoneT25 = 3;
inline constexpr int kBusyT136 = 3;
inline constexpr int kBusyT137 = 3;
inline constexpr int kDoneT138 = 3;
inline constexpr int kBusyT139 = 3;
inline constexpr int kDoneT140 = 3;
inline constexpr int kPlacedT144 = 3, kTapWaitingT144 = 4, kTappedT144 = 5, kDoneT144 = 6;
inline constexpr int kBusyT145 = 3;
inline constexpr int kBusyT146 = 3;
inline constexpr int kDoneT147 = 3;
inline constexpr int kDoneT150 = 3;
inline constexpr int kDoneT153 = 3;
inline constexpr int kDoneT155 = 3;
inline constexpr int kPlacedT184 = 3, kPressWaitingT184 = 4, kPressedT184 = 5;
inline constexpr int kDoneT188 = 3;
// The families' rows share their one stage after the work: the scratch chores (15, 20), the strokes (141, 148,
// 149, 152, 185) and the one-target rubs (154, 187). The sewn piece (16, 151) stands at 100, the common
// release's value, so that no route answers it.
inline constexpr int kDoneScratch = 3;
inline constexpr int kDoneStroke = 3;
inline constexpr int kDoneRub = 3;
inline constexpr int kSewn = 100;

}  // namespace tuglet
