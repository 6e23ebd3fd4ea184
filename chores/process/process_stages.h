// The stage numbers of the Process chore scene: one int for the whole scene says which chore is played and in
// which step. Each chore owns a block of consecutive numbers, in chore order, starting with its waiting stage.
// Plain constants; no dependencies.
#pragma once

namespace process_stage {

// Marks a column of the table that a chore does not have.
constexpr int kNone = -1;
// What Stage holds before an opener runs (and for a chore number the scene does not serve).
constexpr int kOpening = 0;

// For each chore: waiting (tool at rest, may be touched), held (a touch that began on it has not ended), done.
constexpr int kWaitingP1 = 1, kHeldP1 = 2, kDoneP1 = 3;
constexpr int kWaitingP2 = 4, kHeldP2 = 5, kDoneP2 = 6;
constexpr int kWaitingP3 = 7, kHeldP3 = 8, kDoneP3 = 9;
constexpr int kWaitingP4 = 10, kHeldP4 = 11, kDoneP4 = 12;
constexpr int kWaitingP5 = 13, kHeldP5 = 14, kDoneP5 = 15;
constexpr int kWaitingP6 = 16, kHeldP6 = 17, kDoneP6 = 18;
constexpr int kWaitingP7 = 19, kHeldP7 = 20, kDoneP7 = 21;
constexpr int kWaitingP8 = 22, kHeldP8 = 23, kDoneP8 = 24;
constexpr int kWaitingP9 = 25, kHeldP9 = 26, kDoneP9 = 27;
constexpr int kWaitingP10 = 28, kHeldP10 = 29, kDoneP10 = 30;
constexpr int kWaitingP105 = 31, kHeldP105 = 32, kDoneP105 = 33;
constexpr int kWaitingP106 = 34, kHeldP106 = 35, kDoneP106 = 36;
// Chore 107 passes through 39 after each dirt spot and waits at 37 again.
constexpr int kWaitingP107 = 37, kHeldP107 = 38, kSpotCleanedP107 = 39, kDoneP107 = 40;
constexpr int kWaitingP108 = 41, kHeldP108 = 42, kDoneP108 = 43;
constexpr int kWaitingP109 = 44, kHeldP109 = 45, kDoneP109 = 46;
// Chore 110 has no done value: after the last cut it stays at 49 with the busy flag up.
constexpr int kWaitingP110 = 47, kHeldP110 = 48, kKnifeLandedP110 = 49;
constexpr int kWaitingP111 = 50, kHeldP111 = 51, kDoneP111 = 52;
constexpr int kWaitingP112 = 53, kHeldP112 = 54, kDoneP112 = 55;
constexpr int kWaitingP113 = 56, kHeldP113 = 57, kDoneP113 = 58;
constexpr int kWaitingP114 = 59, kHeldP114 = 60, kDoneP114 = 61;
constexpr int kWaitingP115 = 62, kHeldP115 = 63, kDoneP115 = 64;
constexpr int kWaitingP116 = 65, kHeldP116 = 66, kDoneP116 = 67;
constexpr int kWaitingP117 = 68, kHeldP117 = 69, kDoneP117 = 70;
constexpr int kWaitingP118 = 71, kHeldP118 = 72, kDoneP118 = 73;
constexpr int kWaitingP119 = 74, kHeldP119 = 75, kDoneP119 = 76;
constexpr int kWaitingP120 = 77, kHeldP120 = 78, kDoneP120 = 79;
// Chore 121 waits first for the tap on the oven door, then for the extinguisher.
constexpr int kWaitingP121 = 80, kDoorOpeningP121 = 81, kExtinguisherWaitingP121 = 82,
              kExtinguisherHeldP121 = 83, kDoneP121 = 84;
constexpr int kWaitingP168 = 85, kHeldP168 = 86, kDoneP168 = 87;
// Chore 169: the hose to a tube, then the pump's four strokes as waiting/held pairs; 98 ends each tube.
constexpr int kWaitingP169 = 88, kHeldP169 = 89, kStroke1WaitingP169 = 90, kStroke1HeldP169 = 91,
              kStroke2WaitingP169 = 92, kStroke2HeldP169 = 93, kStroke3WaitingP169 = 94, kStroke3HeldP169 = 95,
              kStroke4WaitingP169 = 96, kStroke4HeldP169 = 97, kDoneP169 = 98;
constexpr int kWaitingP170 = 99, kHeldP170 = 100, kDoneP170 = 101;
constexpr int kWaitingP171 = 102, kHeldP171 = 103, kDoneP171 = 104;
constexpr int kWaitingP172 = 105, kHeldP172 = 106, kDoneP172 = 107;
constexpr int kWaitingP173 = 108, kHeldP173 = 109, kDoneP173 = 110;
// Chore 174: five steps (taps on the bulb, the drag of the new bulb), each a waiting stage and the stage that
// follows it while its animation or drag runs; it ends at 120.
constexpr int kStep1WaitingP174 = 111, kStep1RunningP174 = 112, kStep2WaitingP174 = 113, kStep2RunningP174 = 114,
              kStep3WaitingP174 = 115, kStep3RunningP174 = 116, kStep4WaitingP174 = 117, kStep4RunningP174 = 118,
              kStep5WaitingP174 = 119, kStep5RunningP174 = 120;
constexpr int kWaitingP174 = kStep1WaitingP174;
// Chore 175: the mixer thumbnail, then the mixer on the bowl.
constexpr int kWaitingP175 = 121, kHeldP175 = 122, kMixerWaitingP175 = 123, kMixerHeldP175 = 124, kDoneP175 = 125;
constexpr int kWaitingP176 = 126, kHeldP176 = 127, kDoneP176 = 128;
constexpr int kWaitingP177 = 129, kHeldP177 = 130, kDoneP177 = 131;
constexpr int kWaitingP178 = 132, kHeldP178 = 133, kDoneP178 = 134;
constexpr int kWaitingP179 = 135, kHeldP179 = 136, kDoneP179 = 137;
constexpr int kWaitingP180 = 138, kHeldP180 = 139, kDoneP180 = 140;
constexpr int kWaitingP181 = 141, kHeldP181 = 142, kDoneP181 = 143;
constexpr int kWaitingP182 = 144, kHeldP182 = 145, kDoneP182 = 146;
constexpr int kWaitingP183 = 147, kHeldP183 = 148, kDoneP183 = 149;

// The mechanism that plays a chore: a family's touch down, move and lift serve its waiting and held stages; an
// Own chore lists its touch handlers itself, an Items chore its own step (the move).
enum class Family { Own, Scratch, Rub, Drops, Tools, Fixers, Timing, Items, Candle_Leaf };

// One chore's block: its three named columns (kNone where the chore has no such stage), the last number it uses
// (the next chore's block starts right after it) and its family.
struct Chore_Stages {
  int chore;
  int waiting;
  int held;
  int done;
  int last;
  Family family;
};

// The 43 chores in the scene's chore order: {chore, waiting, held, done, last, family}.
inline constexpr Chore_Stages kStageTable[] = {
    {1, kWaitingP1, kHeldP1, kDoneP1, kDoneP1, Family::Items},
    {2, kWaitingP2, kHeldP2, kDoneP2, kDoneP2, Family::Items},
    {3, kWaitingP3, kHeldP3, kDoneP3, kDoneP3, Family::Scratch},
    {4, kWaitingP4, kHeldP4, kDoneP4, kDoneP4, Family::Drops},
    {5, kWaitingP5, kHeldP5, kDoneP5, kDoneP5, Family::Rub},
    {6, kWaitingP6, kHeldP6, kDoneP6, kDoneP6, Family::Scratch},
    {7, kWaitingP7, kHeldP7, kDoneP7, kDoneP7, Family::Tools},
    {8, kWaitingP8, kHeldP8, kDoneP8, kDoneP8, Family::Tools},
    {9, kWaitingP9, kHeldP9, kDoneP9, kDoneP9, Family::Items},
    {10, kWaitingP10, kHeldP10, kDoneP10, kDoneP10, Family::Scratch},
    {105, kWaitingP105, kHeldP105, kDoneP105, kDoneP105, Family::Rub},
    {106, kWaitingP106, kHeldP106, kDoneP106, kDoneP106, Family::Rub},
    {107, kWaitingP107, kHeldP107, kDoneP107, kDoneP107, Family::Rub},
    {108, kWaitingP108, kHeldP108, kDoneP108, kDoneP108, Family::Own},
    {109, kWaitingP109, kHeldP109, kDoneP109, kDoneP109, Family::Rub},
    {110, kWaitingP110, kHeldP110, kNone, kKnifeLandedP110, Family::Own},
    {111, kWaitingP111, kHeldP111, kDoneP111, kDoneP111, Family::Items},
    {112, kWaitingP112, kHeldP112, kDoneP112, kDoneP112, Family::Rub},
    {113, kWaitingP113, kHeldP113, kDoneP113, kDoneP113, Family::Items},
    {114, kWaitingP114, kHeldP114, kDoneP114, kDoneP114, Family::Rub},
    {115, kWaitingP115, kHeldP115, kDoneP115, kDoneP115, Family::Scratch},
    {116, kWaitingP116, kHeldP116, kDoneP116, kDoneP116, Family::Candle_Leaf},
    {117, kWaitingP117, kHeldP117, kDoneP117, kDoneP117, Family::Candle_Leaf},
    {118, kWaitingP118, kHeldP118, kDoneP118, kDoneP118, Family::Rub},
    {119, kWaitingP119, kHeldP119, kDoneP119, kDoneP119, Family::Rub},
    {120, kWaitingP120, kHeldP120, kDoneP120, kDoneP120, Family::Drops},
    {121, kWaitingP121, kNone, kDoneP121, kDoneP121, Family::Own},
    {168, kWaitingP168, kHeldP168, kDoneP168, kDoneP168, Family::Scratch},
    {169, kWaitingP169, kHeldP169, kDoneP169, kDoneP169, Family::Own},
    {170, kWaitingP170, kHeldP170, kDoneP170, kDoneP170, Family::Scratch},
    {171, kWaitingP171, kHeldP171, kDoneP171, kDoneP171, Family::Drops},
    {172, kWaitingP172, kHeldP172, kDoneP172, kDoneP172, Family::Fixers},
    {173, kWaitingP173, kHeldP173, kDoneP173, kDoneP173, Family::Timing},
    {174, kWaitingP174, kNone, kNone, kStep5RunningP174, Family::Own},
    {175, kWaitingP175, kHeldP175, kDoneP175, kDoneP175, Family::Own},
    {176, kWaitingP176, kHeldP176, kDoneP176, kDoneP176, Family::Rub},
    {177, kWaitingP177, kHeldP177, kDoneP177, kDoneP177, Family::Scratch},
    {178, kWaitingP178, kHeldP178, kDoneP178, kDoneP178, Family::Timing},
    {179, kWaitingP179, kHeldP179, kDoneP179, kDoneP179, Family::Fixers},
    {180, kWaitingP180, kHeldP180, kDoneP180, kDoneP180, Family::Scratch},
    {181, kWaitingP181, kHeldP181, kDoneP181, kDoneP181, Family::Rub},
    {182, kWaitingP182, kHeldP182, kDoneP182, kDoneP182, Family::Items},
    {183, kWaitingP183, kHeldP183, kDoneP183, kDoneP183, Family::Drops},
};

// The block of `chore`; the first row for a chore number the scene does not serve.
constexpr const Chore_Stages& stagesOf(int chore) {
  for (const Chore_Stages& row : kStageTable)
    if (row.chore == chore) return row;
  return kStageTable[0];
}

// The chore whose block holds `stage`; kNone outside every block.
constexpr int choreOfStage(int stage) {
  for (const Chore_Stages& row : kStageTable)
    if (stage >= row.waiting && stage <= row.last) return row.chore;
  return kNone;
}

}  // namespace process_stage
