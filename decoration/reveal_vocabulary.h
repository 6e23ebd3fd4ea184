// The reveal tables' vocabulary: each location's 35 reveals are one flat constexpr array of Reveal_Step entries,
// read top to bottom by one interpreter (reveal_engine.cpp). A table holds both sides of a reveal: the timed tracks
// that move the pieces and, inside them, the callback steps with the times the cue lists give them, which
// checkRevealTable() recomputes and compares. Relies on decor_catalogue.h for the piece names.
//
// HOW TO WRITE A TABLE (nothing else needs reading)
//
// A table is a list of lines; a line opener starts a line, the entries after it belong to it until the next opener.
//
//   item(n, x, y, scale, "particle.plist")   item n follows; (x, y), scale and file are its Reveal_Sparkle_Point,
//                                            used by every sparkle() of its options.
//   option(v, release, end)                  the script of option v of that item follows. release: the time of its
//                                            first Busy_Release (fountain: its Ambience_Resume); end: the end of
//                                            its last track, Piece_Step moves included. Both are checked.
//   Then the script's lines, in the order the script issues them (all happen within the call, at time 0; their
//   order fixes the order of same-frame sounds):
//     track("file.png"[, occurrence])        a track on a piece of this (location, item, option), named by the
//                                            image, progress or particle file and its occurrence (creation order,
//                                            as in the catalogue: "occurrence n", "#n", "(n)", "first/second")
//     sharedTrack("file"[, occurrence])      a track on a piece that all options of the item share
//     screen()                               a timer track on the screen itself (it only waits and calls back)
//     play("sound.mp3")                      start action: plays once at time 0, no loop, volume 1
//     ambienceStart()                        start action: the fireplace's or fountain's loop sound of this option,
//                                            started and paused at once, its id kept in the option's slot
//     burst(x, y, scale, delay, "p.plist")   start action: Hand_Indication::Particle with its own delay
//     ticker(Ticker, interval, runs, first)  start action: schedules a sound ticker (runs = repeat + 1)
//     texture("file", occ, "picture.png")    start action: gives a piece of the option another picture
//     sharedTexture("file", occ, "pic.png")  the same on a shared piece (the lake flowers)
//     row(k, gap)                            declares Piece_Step row k (1 or 2) of this script, fired by
//                                            pieceStep(k, i): it lists the row's pieces with
//       entry("file"[, occ])                 piece i = the next entry (option's own pieces), or
//       entries("file", first, count)        occurrences first .. first + count - 1 of one file,
//                                            and the steps after the entries are the effect that piece i runs
//                                            after its delay of (i - 1) x gap.
//
// Steps of a track or of a row's effect, in order (d defaults to 1 s; ease is None, Back_Out or Back_In_Out and
// defaults to None unless said):
//     wait(t)  show()  hide()  delayedShow(d) (= wait d, show)
//     popIn(d)                      Pop_In: scale to 1 on both axes in d (1, 0.5 or 0.25 s), back out
//     dropInJump(d, dx, dy)         Drop_In_Jump: jump by (dx, dy) in d, height 100, one jump; dropInJump() is
//                                   (1, -50, -100), dropInJump(0.5) is (0.5, -50, -100)
//     squashSettle()                Squash_Settle: scale to (1.1, 0.9), (0.9, 1.1), (1, 1), 0.5 s each
//     slideIn(dx, dy[, ease])       Slide_In: move by (dx, dy) in 1 s, ease Back_Out unless given;
//                                   "in-out" is slideIn(dx, dy, Back_In_Out)
//     wipeReveal(t[, ease])         Wipe_Reveal: progress to 100 % in t; "eased" is wipeReveal(t, Back_Out)
//     moveBy(t, dx, dy[, ease])  moveTo(t, x, y[, ease])  moveToFinal(t[, ease]) (to the piece's final place:
//     its Lake_Piece_Targets entry)  scaleTo(t, s[, ease])  scaleTo(t, sx, sy[, ease])  rotateBy(t, deg[, ease])
//     rotateTo(t, deg[, ease])  fadeIn(t[, ease])  jumpBy(t, dx, dy, height, jumps[, ease])
//     together() ... end()          together(a; b; ...): the steps between run at once, as long as the longest;
//                                   a callback inside fires when the group starts. May nest.
//   Callback steps take the time the script lists in brackets (seconds from the call) as their last argument;
//   inside a row's effect they take none:
//     cue("sound.mp3", t)           Sound_Cue: plays once, no loop, volume 1
//     release(t)                    Busy_Release
//     releaseShowing("file", t)     Busy_Release that then shows a piece of the option (the bridge shadows)
//     sparkle(t)                    Completion_Sparkle at the item's point, delay 0.1 s
//     sparkleShowing("file", t)     Completion_Sparkle that first shows a piece of the option (curtain 5)
//     ambienceResume(t)             Ambience_Resume: shows the option's emitters (catalogue order) and resumes its
//                                   loop slot; in the garden fountain it first frees Busy_Flag
//     pieceStep(k, i, t)            Piece_Step i of row k; pieceSteps(k, first, last, t) fires i = first .. last
//                                   in order, as the same number of screen tracks would in one frame
//
// Example, living room fireplace option 1 and the flower table shape:
//     item(3, 632, 402, 0.5f, "Gen_Par.plist"),
//     option(1, 2, 2),
//     ambienceStart(),
//     track("fireplace_01_shadowlroomzes.png"), wait(0.01f), cue("open_the_popup.mp3", 0.01f), popIn(),
//     track("fireplace_01_objectlroomzes.png"), wait(1), ambienceResume(1), slideIn(0, 1000),
//         cue("button_touch_Wood.mp3", 2), release(2), sparkle(2),
//     ...
//     track("flower_table_01lroomzes.png"), together(), slideIn(-1000, 0), cue("Slip.mp3", 0), end(),
//         rotateBy(0.2f, 20), cue("button_touch_Wood.mp3", 1.2f),
//
// A new location: write decoration/reveal_<location>.cpp like reveal_living_room.cpp, declare its function below
// and return it from revealTable() (reveal_engine.cpp). Run checkRevealTable(location) (reveal_engine.h) on it: it
// names every piece it cannot find, every bracket time, release or end that the tracks do not give, and every line
// out of place; then add the location's rows to tests/decoration/reveal_scripts_test.cpp.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class Reveal_Op : uint8_t {
  // line openers
  Item,
  Option,
  Track,
  Screen_Track,
  Row,
  Row_Entry,
  // start actions
  Play,
  Ambience_Start,
  Burst,
  Ticker,
  Texture,
  // steps that take time
  Wait,
  Delayed_Show,
  Pop_In,
  Drop_In_Jump,
  Squash_Settle,
  Slide_In,
  Wipe_Reveal,
  Move_By,
  Move_To,
  Move_To_Final,
  Scale_To,
  Rotate_By,
  Rotate_To,
  Fade_In,
  Jump_By,
  // steps that take none
  Show,
  Hide,
  Together,
  End,
  // callback steps
  Sound_Cue,
  Busy_Release,
  Completion_Sparkle,
  Ambience_Resume,
  Piece_Step,
};

enum class Reveal_Ease : uint8_t { None, Back_Out, Back_In_Out };

// The nine construction sound tickers; each plays one file per run (kRevealTickerFiles).
enum class Reveal_Ticker : uint8_t {
  ToolBack_Sound,
  Khode_Sound,
  Metal_Sound,
  Dig_Sound,
  ToolBack_Sound2,
  Metal_Sound2,
  Touch_Sound,
  Touchwood_Sound,
  Vel_Sound,
};
constexpr int kRevealTickers = 9;
inline constexpr std::string_view kRevealTickerNames[kRevealTickers] = {
    "ToolBack_Sound", "Khode_Sound",  "Metal_Sound",     "Dig_Sound", "ToolBack_Sound2",
    "Metal_Sound2",   "Touch_Sound",  "Touchwood_Sound", "Vel_Sound",
};
inline constexpr std::string_view kRevealTickerFiles[kRevealTickers] = {
    "Pachhu_gayu.mp3",   "Dig_Land_Zestrel.mp3", "metalhitsound.mp3",     "tweezers_hair_on_tray.mp3",
    "Pachhu_gayu.mp3",   "metalhitsound.mp3",    "button_touch.mp3",      "button_touch_Wood.mp3",
    "boxslipstart.mp3",
};

// A callback written without its bracket time (inside a row's effect).
constexpr float kUntimed = -1;

// One entry of a table. The builders below fill it; what each field means per op:
//   a: the duration of a step that takes time; Item: x; Option: release; Row: gap; Burst: x; Ticker: interval
//   b, c: Item, Burst: y, scale; Option: end; Ticker: first run; Drop_In_Jump, Slide_In, Move_By, Move_To,
//         Jump_By: x, y; Scale_To: sx, sy; Rotate_*: degrees
//   d: Burst: delay; Jump_By: height
//   n: Item, Option: number; Track, Texture: occurrence; Row, Piece_Step: row; Row_Entry: first occurrence;
//      Ticker: runs; Jump_By: jumps
//   m: Row_Entry: count; Piece_Step: first index.  k: Piece_Step: last index
struct Reveal_Step {
  Reveal_Op op = Reveal_Op::Wait;
  std::string_view file;     // piece, sound, particle or texture-target file
  std::string_view picture;  // Texture: the new picture
  float a = 0, b = 0, c = 0, d = 0;
  int n = 0, m = 0, k = 0;
  Reveal_Ease ease = Reveal_Ease::None;
  bool shared = false;  // Track, Texture: a piece that all options of the item share
  Reveal_Ticker ticker = Reveal_Ticker::ToolBack_Sound;
  float at = kUntimed;  // callback steps: the time the script lists for them
};

// The table of a location (1..6); empty where none is written yet.
std::span<const Reveal_Step> revealTable(int location);
std::span<const Reveal_Step> livingRoomReveals();
std::span<const Reveal_Step> petHouseReveals();
std::span<const Reveal_Step> pondReveals();
std::span<const Reveal_Step> gardenReveals();
std::span<const Reveal_Step> bedroomReveals();
std::span<const Reveal_Step> lakeAreaReveals();

namespace reveal_rows {

using enum Reveal_Op;
using enum Reveal_Ease;
using enum Reveal_Ticker;

constexpr Reveal_Step step(Reveal_Op op) {
  Reveal_Step s;
  s.op = op;
  return s;
}
constexpr Reveal_Step timed(Reveal_Op op, float t, float b = 0, float c = 0, Reveal_Ease ease = None) {
  Reveal_Step s = step(op);
  s.a = t, s.b = b, s.c = c, s.ease = ease;
  return s;
}

// --- line openers
constexpr Reveal_Step item(int n, float x, float y, float scale, std::string_view particle) {
  Reveal_Step s = step(Item);
  s.n = n, s.a = x, s.b = y, s.c = scale, s.file = particle;
  return s;
}
constexpr Reveal_Step option(int v, float release, float end) {
  Reveal_Step s = step(Option);
  s.n = v, s.a = release, s.b = end;
  return s;
}
constexpr Reveal_Step track(std::string_view file, int occurrence = 1) {
  Reveal_Step s = step(Track);
  s.file = file, s.n = occurrence;
  return s;
}
constexpr Reveal_Step sharedTrack(std::string_view file, int occurrence = 1) {
  Reveal_Step s = track(file, occurrence);
  s.shared = true;
  return s;
}
constexpr Reveal_Step screen() { return step(Screen_Track); }
constexpr Reveal_Step row(int k, float gap) {
  Reveal_Step s = step(Row);
  s.n = k, s.a = gap;
  return s;
}
constexpr Reveal_Step entries(std::string_view file, int first, int count) {
  Reveal_Step s = step(Row_Entry);
  s.file = file, s.n = first, s.m = count;
  return s;
}
constexpr Reveal_Step entry(std::string_view file, int occurrence = 1) { return entries(file, occurrence, 1); }

// --- start actions
constexpr Reveal_Step play(std::string_view sound) {
  Reveal_Step s = step(Play);
  s.file = sound;
  return s;
}
constexpr Reveal_Step ambienceStart() { return step(Ambience_Start); }
constexpr Reveal_Step burst(float x, float y, float scale, float delay, std::string_view particle) {
  Reveal_Step s = step(Burst);
  s.a = x, s.b = y, s.c = scale, s.d = delay, s.file = particle;
  return s;
}
constexpr Reveal_Step ticker(Reveal_Ticker which, float interval, int runs, float first) {
  Reveal_Step s = step(Ticker);
  s.ticker = which, s.a = interval, s.n = runs, s.b = first;
  return s;
}
constexpr Reveal_Step texture(std::string_view file, int occurrence, std::string_view picture) {
  Reveal_Step s = step(Texture);
  s.file = file, s.n = occurrence, s.picture = picture;
  return s;
}
constexpr Reveal_Step sharedTexture(std::string_view file, int occurrence, std::string_view picture) {
  Reveal_Step s = texture(file, occurrence, picture);
  s.shared = true;
  return s;
}

// --- steps
constexpr Reveal_Step wait(float t) { return timed(Wait, t); }
constexpr Reveal_Step delayedShow(float t) { return timed(Delayed_Show, t); }
constexpr Reveal_Step show() { return step(Show); }
constexpr Reveal_Step hide() { return step(Hide); }
constexpr Reveal_Step popIn(float d = 1) { return timed(Pop_In, d); }
constexpr Reveal_Step dropInJump(float d = 1, float dx = -50, float dy = -100) {
  return timed(Drop_In_Jump, d, dx, dy);
}
constexpr Reveal_Step squashSettle() { return timed(Squash_Settle, 1.5f); }
constexpr Reveal_Step slideIn(float dx, float dy, Reveal_Ease ease = Back_Out) {
  return timed(Slide_In, 1, dx, dy, ease);
}
constexpr Reveal_Step wipeReveal(float t, Reveal_Ease ease = None) { return timed(Wipe_Reveal, t, 0, 0, ease); }
constexpr Reveal_Step moveBy(float t, float dx, float dy, Reveal_Ease ease = None) {
  return timed(Move_By, t, dx, dy, ease);
}
constexpr Reveal_Step moveTo(float t, float x, float y, Reveal_Ease ease = None) {
  return timed(Move_To, t, x, y, ease);
}
constexpr Reveal_Step moveToFinal(float t, Reveal_Ease ease = None) { return timed(Move_To_Final, t, 0, 0, ease); }
constexpr Reveal_Step scaleTo(float t, float sx, float sy, Reveal_Ease ease = None) {
  return timed(Scale_To, t, sx, sy, ease);
}
constexpr Reveal_Step scaleTo(float t, float s, Reveal_Ease ease = None) { return scaleTo(t, s, s, ease); }
constexpr Reveal_Step rotateBy(float t, float degrees, Reveal_Ease ease = None) {
  return timed(Rotate_By, t, degrees, 0, ease);
}
constexpr Reveal_Step rotateTo(float t, float degrees, Reveal_Ease ease = None) {
  return timed(Rotate_To, t, degrees, 0, ease);
}
constexpr Reveal_Step fadeIn(float t, Reveal_Ease ease = None) { return timed(Fade_In, t, 0, 0, ease); }
constexpr Reveal_Step jumpBy(float t, float dx, float dy, float height, int jumps, Reveal_Ease ease = None) {
  Reveal_Step s = timed(Jump_By, t, dx, dy, ease);
  s.d = height, s.n = jumps;
  return s;
}
constexpr Reveal_Step together() { return step(Together); }
constexpr Reveal_Step end() { return step(End); }

// --- callback steps
constexpr Reveal_Step callback(Reveal_Op op, float at) {
  Reveal_Step s = step(op);
  s.at = at;
  return s;
}
constexpr Reveal_Step cue(std::string_view sound, float at = kUntimed) {
  Reveal_Step s = callback(Sound_Cue, at);
  s.file = sound;
  return s;
}
constexpr Reveal_Step release(float at = kUntimed) { return callback(Busy_Release, at); }
constexpr Reveal_Step releaseShowing(std::string_view file, float at = kUntimed) {
  Reveal_Step s = release(at);
  s.file = file;
  return s;
}
constexpr Reveal_Step sparkle(float at = kUntimed) { return callback(Completion_Sparkle, at); }
constexpr Reveal_Step sparkleShowing(std::string_view file, float at = kUntimed) {
  Reveal_Step s = sparkle(at);
  s.file = file;
  return s;
}
constexpr Reveal_Step ambienceResume(float at = kUntimed) { return callback(Ambience_Resume, at); }
constexpr Reveal_Step pieceSteps(int k, int first, int last, float at = kUntimed) {
  Reveal_Step s = callback(Piece_Step, at);
  s.n = k, s.m = first, s.k = last;
  return s;
}
constexpr Reveal_Step pieceStep(int k, int i, float at = kUntimed) { return pieceSteps(k, i, i, at); }

}  // namespace reveal_rows
