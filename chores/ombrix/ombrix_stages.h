// The stage values of the Ombrix scene. Every chore waits for a pick-up at 0, holds its tool at 1 and ends at 2;
// a tool working by itself (a seam sewn, a stone struck, a piece dropping in) holds 2 too, so no touch acts
// until its own step sets the stage back. Chores 39, 41 and 96 have stages of their own. Plain constants; no
// dependencies.
#pragma once

namespace ombrix_stage {

inline constexpr int kWaiting = 0, kHeld = 1, kDone = 2;
inline constexpr int kWorking = kDone;

// Chore 39: the view dragged sideways.
inline constexpr int kViewDraggedP39 = 3;
// Chore 41: the trowel's turn is kHeld; once the cracks are cemented the tile waits, is held and is laid (and
// stays laying for good after the fifth).
inline constexpr int kTileWaitingP41 = 2, kTileHeldP41 = 3, kTileLayingP41 = 4;
// Chore 96: the glue held, the glue done; piece k waits at 2k and is held at 2k + 1; the pot whole again.
inline constexpr int kGluingP96 = kHeld, kGluedP96 = 2, kMendedP96 = 6;
constexpr int pieceWaitingP96(int piece) { return 2 * piece; }
constexpr int pieceHeldP96(int piece) { return 2 * piece + 1; }

}  // namespace ombrix_stage
