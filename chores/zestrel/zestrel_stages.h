// The stage values of the Zestrel scene's processes. Each process counts its own Stage entry from 0, so one
// number means a different step in each process; the names carry the process's chore suffix (process k is
// chore 45 + k). Plain constants; no dependencies.
#pragma once

namespace zestrel_stage {

// Every process waits here once its tools have come in.
constexpr int kWaiting = 0;

// Socks (process 1): a basket held, dropped on the leg, the tenth pair made, the praise shown.
constexpr int kWaitingP46 = kWaiting, kHeldP46 = 1, kDroppedP46 = 2, kPairedP46 = 3, kDoneP46 = 4;
// Dog (process 2).
constexpr int kWaitingP47 = kWaiting, kHeldP47 = 1, kDoneP47 = 2;
// The scratch processes (3, 5, 7, 9) share one block.
constexpr int kScratchWaiting = kWaiting, kScratchHeld = 1, kScratchDone = 2;
// Accessories (process 4): each one is washed in the bowl, then carried to the box; 11 once the sixth is in.
constexpr int kDirtyWaitingP49 = kWaiting, kDirtyHeldP49 = 1, kWashingP49 = 2, kCleanWaitingP49 = 3,
              kCleanHeldP49 = 4, kBoxingP49 = 5, kDoneP49 = 11;
// Lens (process 6): three downward swipes, the lens change, three upward swipes, the end.
constexpr int kDownWaitingP51 = kWaiting, kDownHeldP51 = 1, kDownSwipedP51 = 2, kChangingP51 = 3,
              kUpWaitingP51 = 4, kUpHeldP51 = 5, kUpSwipedP51 = 6, kEndingP51 = 7, kDoneP51 = 8;
// Gift (process 8): each sheet dragged onto its place, the last one wraps it.
constexpr int kWaitingP53 = kWaiting, kHeldP53 = 1, kPlacedP53 = 2, kWrappedP53 = 3, kDoneP53 = 4;
// Letter (process 10): the glue tube held and gluing, then four taps, each waiting at an odd stage and folding
// at the even one after it; 11 after the last fold.
constexpr int kWaitingP55 = kWaiting, kGlueHeldP55 = 1, kGluingP55 = 2, kTap1WaitingP55 = 3, kFold1P55 = 4,
              kTap2WaitingP55 = 5, kFold2P55 = 6, kTap3WaitingP55 = 7, kFold3P55 = 8, kTap4WaitingP55 = 9,
              kFold4P55 = 10, kDoneP55 = 11;

}  // namespace zestrel_stage
