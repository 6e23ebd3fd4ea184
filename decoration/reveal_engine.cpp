// The reveal interpreter: finds an option's script in its location's table, starts its start actions and tracks,
// and, without a state, walks the same script only to time it (checkRevealTable).
#include "decoration/reveal_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/targets.h"

namespace {

using enum Reveal_Op;

// Turns the flat lines of a reveal table into running engine actions, or into a list of timing
// problems. Both uses share one walk: a script is cut out of the table, its rows are collected,
// then its start actions fire and its tracks are walked step by step. The shared context decides
// the mode: with a state the walk builds actions for the nodes, without one it adds up times and
// compares them with the listed ones. Callbacks keep the context alive through a shared_ptr, but
// the state and the table are merely pointed at and must outlive the running actions.
constexpr double kTimeSlack = 1e-3;  // bracket times are written to 0.01 s
// Start value for the earliest release: any real time is smaller, so std::min takes the first one
// found.
constexpr double kNever = std::numeric_limits<double>::infinity();

// These ops end whatever run of steps stands before them. Skipping, timing and row effects all
// stop here, so a new op that begins a line must be added, or it would be walked as a step of the
// line above.
bool opensLine(Reveal_Op op) {
  switch (op) {
    case Item: case Option: case Track: case Screen_Track: case Row:
    case Play: case Ambience_Start: case Burst: case Ticker: case Texture: return true;
    default: return false;
  }
}

// Depends on the order of Reveal_Op: the callback ops must be the last ones, from Sound_Cue on. An
// op inserted behind it is treated as a callback.
bool isCallback(Reveal_Op op) { return op >= Sound_Cue; }

// The lines of one option's script and the item line above it.
struct Script {
  // A view into the table, without the option line itself; nothing is copied.
  std::span<const Reveal_Step> lines;
  // Null when the option stands before any item line. findScript passes over such a script, and
  // checkRevealTable reports it.
  const Reveal_Step* item = nullptr;
  const Reveal_Step* option = nullptr;
};

// Every script of a table, in table order; lines before the first item or option are not part of any.
std::vector<Script> scriptsOf(std::span<const Reveal_Step> table) {
  std::vector<Script> out;
  const Reveal_Step* item = nullptr;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].op == Item) item = &table[i];
    if (table[i].op != Option) continue;
    size_t end = i + 1;
    while (end < table.size() && table[end].op != Option && table[end].op != Item) ++end;
    out.push_back({table.subspan(i + 1, end - i - 1), item, &table[i]});
  }
  return out;
}

// Returns the first match, so a second script for the same item and option would never run. The
// returned copy may outlive the temporary vector because its pointers and span lead into the
// table.
std::optional<Script> findScript(std::span<const Reveal_Step> table, int item, int option) {
  for (const Script& s : scriptsOf(table))
    if (s.item && s.item->n == item && s.option->n == option) return s;
  return std::nullopt;
}

// A Piece_Step row: its gap, its pieces by index (from 1) and the steps each piece runs after its delay.
struct Row_Def {
  int k = 0;
  float gap = 0;
  // The keys hold string_views into the table, not copies of the names.
  std::vector<Piece_Key> entries;
  std::span<const Reveal_Step> effect;
};

// What every track and step of one started (or checked) script shares.
struct Script_Context {
  Reveal_State* state = nullptr;  // null while checking
  int location = 0, item = 0, option = 0;
  const Reveal_Step* item_line = nullptr;
  unsigned generation = 0;
  std::vector<Row_Def> rows;
  // checking
  std::vector<std::string>* problems = nullptr;
  // Earliest release met in the tracks; with releases at 1.2 s and 0.9 s it becomes 0.9.
  double release = kNever;
  // The latest moment at which a track or a row piece finishes. Tickers and bursts do not count
  // towards it.
  double end = 0;
  // Counted in both modes, so runRevealScript can tell whether the tracks it started contain a
  // release.
  int releases_started = 0;

  bool building() const { return state != nullptr; }
  const Row_Def* row(int k) const {
    for (const Row_Def& r : rows)
      if (r.k == k) return &r;
    return nullptr;
  }
  Piece_Key key(std::string_view file, int occurrence, bool shared) const {
    return {location, item, shared ? kShared : option, file, occurrence};
  }
};

void problem(Script_Context& c, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Puts the script's place before the message, then collects it when checking or logs it when
// running. Longer texts are cut at the buffer size. The finished line goes to the log through
// "%s", so a percent sign in a file name is not read as a format.
void problem(Script_Context& c, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char where[128];
  std::snprintf(where, sizeof where, "location %d item %d (%s) option %d: ", c.location, c.item,
                std::string(itemName(c.location, c.item)).c_str(), c.option);
  std::string line = std::string(where) + text;
  if (c.problems) {
    c.problems->push_back(line);
  } else {
    eng::logOnce("reveal:" + line, "reveal", "%s", line.c_str());
  }
}

std::string str(std::string_view s) { return std::string(s); }

eng::Action* eased(eng::Action* action, Reveal_Ease ease) {
  switch (ease) {
    case Reveal_Ease::Back_Out: return eng::EaseBackOut::create(action);
    case Reveal_Ease::Back_In_Out: return eng::EaseBackInOut::create(action);
    default: return action;
  }
}

// Collects the rows of a script; a row's effect runs from its last entry to the next line opener.
std::vector<Row_Def> rowsOf(Script_Context& c, std::span<const Reveal_Step> lines) {
  std::vector<Row_Def> rows;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].op != Row) continue;
    Row_Def r;
    r.k = lines[i].n;
    r.gap = lines[i].a;
    size_t j = i + 1;
    // An entry with n = 2 and m = 3 adds occurrences 2, 3 and 4 of its file. The order of entries
    // sets the piece numbers, and so the delays.
    for (; j < lines.size() && lines[j].op == Row_Entry; ++j)
      for (int n = 0; n < lines[j].m; ++n) r.entries.push_back(c.key(lines[j].file, lines[j].n + n, false));
    size_t end = j;
    while (end < lines.size() && !opensLine(lines[end].op)) ++end;
    r.effect = lines.subspan(j, end - j);
    if (r.entries.empty()) problem(c, "row %d lists no pieces", r.k);
    if (c.row(r.k) || std::any_of(rows.begin(), rows.end(), [&](const Row_Def& o) { return o.k == r.k; }))
      problem(c, "row %d declared twice", r.k);
    rows.push_back(std::move(r));
  }
  return rows;
}

struct One {
  eng::Action* action = nullptr;
  double duration = 0;
};

One walkOne(const std::shared_ptr<Script_Context>& c, std::span<const Reveal_Step> s, size_t& i, double at,
            const Decor_Piece* piece, bool timed_callbacks);

// Walks steps from i to the next line opener (or the end() of the group it is in) one after another; returns the
// time they take, and their actions when building.
double walkRun(const std::shared_ptr<Script_Context>& c, std::span<const Reveal_Step> s, size_t& i, double start,
               const Decor_Piece* piece, bool timed_callbacks, bool nested, std::vector<eng::Action*>* out) {
  double t = 0;
  while (i < s.size() && !opensLine(s[i].op)) {
    if (s[i].op == End) {
      if (nested) return t;
      problem(*c, "end() without together()");
      ++i;
      continue;
    }
    if (s[i].op == Row_Entry) {
      problem(*c, "entry() outside a row");
      ++i;
      continue;
    }
    // start + t is the step's own start time: after steps of 0.5 s and 0.3 s in a track, the next
    // one is checked at 0.8 s.
    One one = walkOne(c, s, i, start + t, piece, timed_callbacks);
    // The action is null while checking and for a callback that could not be built; such a step is
    // left out and the rest still run.
    if (out && one.action) out->push_back(one.action);
    t += one.duration;
  }
  return t;
}

eng::Action* sequenceOf(const std::vector<eng::Action*>& steps) {
  // A lone step needs no sequence around it. The caller makes sure the list is not empty.
  return steps.size() == 1 ? steps[0] : eng::Sequence::create(steps);
}

// Shows a piece of the script's option; used by the two "showing" forms.
void showPiece(const Script_Context& c, std::string_view file) {
  if (eng::Node* node = pieceNode(*c.state, c.key(file, 1, false))) node->setVisible(true);
}

// Runs Piece_Step i of a row: the i-th piece waits (i - 1) x gap, then runs the row's effect.
void firePieceStep(const std::shared_ptr<Script_Context>& c, const Row_Def& row, int i) {
  if (i < 1 || i > static_cast<int>(row.entries.size())) {
    problem(*c, "piece step %d of row %d: the row has %zu pieces", i, row.k, row.entries.size());
    return;
  }
  const Piece_Key& key = row.entries[static_cast<size_t>(i - 1)];
  eng::Node* node = pieceNode(*c->state, key);
  const Decor_Piece* piece = findPiece(key);
  if (!node || !piece) {
    problem(*c, "piece step %d of row %d: no node for \"%s\" %d", i, row.k, str(key.file).c_str(), key.occurrence);
    return;
  }
  std::vector<eng::Action*> steps;
  // The delay is reckoned in double and handed over as a float, as the game does.
  steps.push_back(eng::DelayTime::create(static_cast<float>((i - 1) * static_cast<double>(row.gap))));
  size_t j = 0;
  // The effect is walked anew for each piece, so no two nodes share an action object and a move to
  // the final place uses this piece's own position. Callbacks in it are not checked against listed
  // times.
  walkRun(c, row.effect, j, 0, piece, false, false, &steps);
  node->runAction(eng::Sequence::create(steps));
}

// A callback step: its action when building; while checking, its time against the listed one.
eng::Action* callbackStep(const std::shared_ptr<Script_Context>& c, const Reveal_Step& s, double at,
                          bool timed_callbacks) {
  const Script_Context& ctx = *c;
  if (!c->building()) {
    if (timed_callbacks && s.at == kUntimed) problem(*c, "a callback without its listed time at %.3f s", at);
    // Listed 1.23 s passes at 1.2305 s and is reported at 1.235 s.
    if (timed_callbacks && s.at != kUntimed && std::fabs(at - s.at) > kTimeSlack)
      problem(*c, "a callback listed at %.2f s comes at %.3f s", static_cast<double>(s.at), at);
  }
  // On some items the ambience callback also frees the screen, so it counts as a release there.
  bool releases = s.op == Busy_Release || (s.op == Ambience_Resume && ambienceFreesScreen(c->location, c->item));
  // Releases inside a row's effect are walked untimed and are not counted; a script needs one in a
  // track.
  if (releases && timed_callbacks) {
    c->release = std::min(c->release, at);
    ++c->releases_started;
  }
  if (s.op == Piece_Step) {
    const Row_Def* row = c->row(s.n);
    if (!row) {
      problem(*c, "pieceStep names row %d, which the script does not declare", s.n);
      return nullptr;
    }
    // Reported, not refused: the check below clamps the range to the row, and at run time
    // firePieceStep turns down each number outside it.
    if (s.m < 1 || s.k > static_cast<int>(row->entries.size()) || s.m > s.k)
      problem(*c, "pieceSteps %d..%d of row %d: the row has %zu pieces", s.m, s.k, s.n, row->entries.size());
    if (!c->building()) {
      size_t j = 0;
      const Decor_Piece* first_piece = row->entries.empty() ? nullptr : findPiece(row->entries[0]);
      // One measurement serves the whole row, because the length of a step does not depend on its
      // piece.
      double effect = walkRun(c, row->effect, j, 0, first_piece, false, false, nullptr);
      for (int i = std::max(1, s.m); i <= std::min<int>(s.k, static_cast<int>(row->entries.size())); ++i)
        c->end = std::max(c->end, at + (i - 1) * static_cast<double>(row->gap) + effect);
      return nullptr;
    }
    int row_k = s.n, first = s.m, last = s.k;
    // The callback copies the numbers and looks the row up when it fires. Holding c keeps the rows
    // alive until then.
    return eng::CallFunc::create([c, row_k, first, last] {
      if (const Row_Def* r = c->row(row_k))
        for (int i = first; i <= last; ++i) firePieceStep(c, *r, i);
    });
  }
  if ((s.op == Busy_Release || s.op == Completion_Sparkle) && !s.file.empty() &&
      !findPiece(ctx.key(s.file, 1, false)))
    problem(*c, "shows \"%s\", which the option lacks", str(s.file).c_str());
  if (s.op == Completion_Sparkle && !ctx.item_line) problem(*c, "a sparkle before any item() line");
  if (s.op == Ambience_Resume && !hasLoopAmbience(c->location, c->item))
    problem(*c, "ambienceResume on an item without loop ambience");
  // From here on a state is needed; while checking, the tests above are the whole job.
  if (!c->building()) return nullptr;

  Reveal_State* st = c->state;
  std::string file = str(s.file);
  // The number this script was started under travels with the callback, so a late one can be told
  // from those of a newer reveal.
  unsigned gen = c->generation;
  switch (s.op) {
    // The leading :: picks the global function; the bare name is the enumerator in this scope.
    case Sound_Cue: return eng::CallFunc::create([st, file] { ::Sound_Cue(*st, file); });
    case Busy_Release:
      return eng::CallFunc::create([c, st, gen, file] {
        ::Busy_Release(*st, gen);
        if (!file.empty()) showPiece(*c, file);
      });
    case Completion_Sparkle: {
      if (!ctx.item_line) return nullptr;
      // Point, scale and particle come from the item line, so the options of one item sparkle
      // alike.
      eng::Vec2 point{ctx.item_line->a, ctx.item_line->b};
      float scale = ctx.item_line->c;
      std::string particle = str(ctx.item_line->file);
      return eng::CallFunc::create([c, st, file, point, scale, particle] {
        if (!file.empty()) showPiece(*c, file);
        ::Completion_Sparkle(*st, point, scale, particle);
      });
    }
    case Ambience_Resume: {
      int location = c->location, item = c->item, option = c->option;
      return eng::CallFunc::create(
          [st, location, item, option, gen] { ::Ambience_Resume(*st, location, item, option, gen); });
    }
    default: return nullptr;
  }
}

One walkOne(const std::shared_ptr<Script_Context>& c, std::span<const Reveal_Step> s, size_t& i, double at,
            const Decor_Piece* piece, bool timed_callbacks) {
  // At least one line is consumed here, which is what lets the loops around walkOne end.
  const Reveal_Step& st = s[i++];
  const bool build = c->building();
  One one;
  // Relies on the enum order again: ops from Wait to Jump_By take a seconds, anything else takes
  // none. A negative time counts as 0.
  one.duration = st.op >= Wait && st.op <= Jump_By ? std::max(0.0f, st.a) : 0.0;
  if (st.op == Together) {
    std::vector<eng::Action*> members;
    double longest = 0;
    while (i < s.size() && s[i].op != End && !opensLine(s[i].op)) {
      // Members share the start time at, so a callback in a group is timed at the group's start.
      // Steps of 0.3 s and 0.5 s make a group of 0.5 s, and groups may nest.
      One member = walkOne(c, s, i, at, piece, timed_callbacks);
      if (member.action) members.push_back(member.action);
      longest = std::max(longest, member.duration);
    }
    if (i < s.size() && s[i].op == End) {
      ++i;
    } else {
      problem(*c, "together() without end()");
    }
    one.duration = longest;
    if (build) one.action = eng::Spawn::create(members);
    return one;
  }
  if (isCallback(st.op)) {
    one.action = callbackStep(c, st, at, timed_callbacks);
    return one;
  }
  if (st.op == Move_To_Final && !piece) problem(*c, "moveToFinal on the screen");
  if (!build) return one;

  const eng::Vec2 xy{st.b, st.c};
  eng::Action* a = nullptr;
  switch (st.op) {
    case Wait: a = eng::DelayTime::create(st.a); break;
    case Delayed_Show: a = eng::Sequence::create(eng::DelayTime::create(st.a), eng::Show::create()); break;
    case Show: a = eng::Show::create(); break;
    case Hide: a = eng::Hide::create(); break;
    case Pop_In: a = eng::EaseBackOut::create(eng::ScaleTo::create(st.a, 1)); break;
    case Drop_In_Jump: a = eng::JumpBy::create(st.a, xy, 100, 1); break;
    // Three scalings of 0.5 s each: the action lasts 1.5 s whatever st.a holds.
    case Squash_Settle:
      a = eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.1f, 0.9f), eng::ScaleTo::create(0.5f, 0.9f, 1.1f),
                                eng::ScaleTo::create(0.5f, 1, 1));
      break;
    case Slide_In: a = eased(eng::MoveBy::create(st.a, xy), st.ease); break;
    case Wipe_Reveal: a = eased(eng::ProgressTo::create(st.a, 100), st.ease); break;
    case Move_By: a = eased(eng::MoveBy::create(st.a, xy), st.ease); break;
    case Move_To: a = eased(eng::MoveTo::create(st.a, xy), st.ease); break;
    case Move_To_Final:
      // The target is absolute, so the piece lands correctly wherever it starts. Without a piece a
      // wait of the same length takes its place and the later steps keep their times.
      a = piece ? eased(eng::MoveTo::create(st.a, finalPosition(*piece)), st.ease) : eng::DelayTime::create(st.a);
      break;
    case Scale_To: a = eased(eng::ScaleTo::create(st.a, st.b, st.c), st.ease); break;
    case Rotate_By: a = eased(eng::RotateBy::create(st.a, st.b), st.ease); break;
    case Rotate_To: a = eased(eng::RotateTo::create(st.a, st.b), st.ease); break;
    case Fade_In: a = eased(eng::FadeIn::create(st.a), st.ease); break;
    case Jump_By: a = eased(eng::JumpBy::create(st.a, xy, st.d, st.n), st.ease); break;
    default: break;
  }
  one.action = a;
  return one;
}

// The nodes a track runs on: the piece, or the owner for a screen track; null (with a log line) when missing.
eng::Node* trackNode(Script_Context& c, const Reveal_Step& line, const Decor_Piece*& piece) {
  piece = nullptr;
  if (line.op == Screen_Track) {
    if (!c.building()) return nullptr;
    if (!c.state->Owner) problem(c, "no owner node for the screen's track");
    return c.state->Owner;
  }
  Piece_Key key = c.key(line.file, line.n, line.shared);
  piece = findPiece(key);
  if (!piece) {
    problem(c, "no %spiece \"%s\" %d in the catalogue", line.shared ? "shared " : "", str(line.file).c_str(), line.n);
    return nullptr;
  }
  if (!c.building()) return nullptr;
  eng::Node* node = pieceNode(*c.state, key);
  if (!node) problem(c, "no node for \"%s\" %d", str(line.file).c_str(), line.n);
  return node;
}

void startAction(Script_Context& c, const Reveal_Step& s) {
  switch (s.op) {
    case Play:
      if (c.building()) ::Sound_Cue(*c.state, str(s.file));
      break;
    case Ambience_Start:
      if (c.building()) {
        ::Ambience_Start(*c.state, c.location, c.item, c.option);
      } else if (!hasLoopAmbience(c.location, c.item)) {
        problem(c, "ambienceStart on an item without loop ambience");
      }
      break;
    case Burst:
      // Without a host the burst is simply left out.
      if (c.building() && c.state->Host) c.state->Host->particle({s.a, s.b}, s.c, s.d, str(s.file));
      break;
    case Ticker:
      // Written as !(s.a > 0) so that a NaN interval is turned down as well.
      if (s.n < 1 || !(s.a > 0) || static_cast<int>(s.ticker) >= kRevealTickers)
        problem(c, "a ticker needs runs >= 1 and an interval above 0");
      else if (c.building())
        scheduleTicker(*c.state, s.ticker, s.a, s.n, s.b);
      break;
    case Texture: {
      Piece_Key key = c.key(s.file, s.n, s.shared);
      if (!findPiece(key)) problem(c, "texture on \"%s\" %d, which the catalogue lacks", str(s.file).c_str(), s.n);
      if (!c.building()) break;
      // A missing node and a node that takes no picture both give null here and share one message.
      auto* target = dynamic_cast<eng::PictureTarget*>(pieceNode(*c.state, key));
      if (target) target->setPicture(str(s.picture));
      else problem(c, "texture: \"%s\" %d is no picture node", str(s.file).c_str(), s.n);
      break;
    }
    default: break;
  }
}

// Starts (or, without a state, times) every line of a script in its order.
void runScript(const std::shared_ptr<Script_Context>& c, std::span<const Reveal_Step> lines) {
  // Has to come before the loop, because the piece steps in the tracks look their rows up in
  // c->rows.
  c->rows = rowsOf(*c, lines);
  size_t i = 0;
  while (i < lines.size()) {
    const Reveal_Step& line = lines[i];
    if (line.op == Row) {  // collected above; skip its entries and effect
      ++i;
      while (i < lines.size() && !opensLine(lines[i].op)) ++i;
      continue;
    }
    if (line.op == Track || line.op == Screen_Track) {
      ++i;
      const Decor_Piece* piece = nullptr;
      eng::Node* node = trackNode(*c, line, piece);
      // The callbacks of this track are skipped too, possibly the one that frees the screen;
      // runRevealScript covers that case by counting the releases.
      if (c->building() && !node) {  // skip the track's steps
        while (i < lines.size() && !opensLine(lines[i].op)) ++i;
        continue;
      }
      std::vector<eng::Action*> steps;
      // Each track starts at time 0, so tracks run side by side and their order in the script does
      // not delay them.
      double length = walkRun(c, lines, i, 0, piece, true, false, c->building() ? &steps : nullptr);
      c->end = std::max(c->end, length);
      if (c->building() && !steps.empty()) node->runAction(sequenceOf(steps));
      continue;
    }
    if (opensLine(line.op)) {
      startAction(*c, line);
    } else {
      problem(*c, "a step before any track()");
    }
    ++i;
    while (i < lines.size() && !opensLine(lines[i].op)) {
      if (lines[i].op != Row_Entry) problem(*c, "a step after a start action, outside any track");
      ++i;
    }
  }
}

// Leaves state null, which means checking; a caller that wants to run the script sets state and
// generation itself.
std::shared_ptr<Script_Context> contextFor(const Script& s, int location) {
  auto c = std::make_shared<Script_Context>();
  c->location = location;
  c->item = s.item ? s.item->n : 0;
  c->option = s.option->n;
  c->item_line = s.item;
  return c;
}

}  // namespace

std::span<const Reveal_Step> revealTable(int location) {
  switch (location) {
    case 1: return livingRoomReveals();
    case 2: return petHouseReveals();
    case 3: return pondReveals();
    case 4: return gardenReveals();
    case 5: return bedroomReveals();
    case 6: return lakeAreaReveals();
    // An unknown location gives an empty table, so no script is found and the screen is freed
    // again.
    default: return {};
  }
}

eng::Node* pieceNode(const Reveal_State& state, const Piece_Key& key) {
  if (key.location < 1 || key.location > kDecorLocations) return nullptr;
  const Decor_Piece* row = findPiece(key);
  if (!row) return nullptr;
  // The node list is parallel to the catalogue: the third row of a location has index 2. findPiece
  // must therefore return a pointer into that same catalogue array.
  size_t index = static_cast<size_t>(row - cataloguePieces(key.location).data());
  const std::vector<eng::Node*>& nodes = state.Piece_Nodes[static_cast<size_t>(key.location - 1)];
  return index < nodes.size() ? nodes[index] : nullptr;
}

bool hasRevealScript(int location, int item, int option) {
  return findScript(revealTable(location), item, option).has_value();
}

void RunAction_Method(Reveal_State& state, int location, int item, int option) {
  runRevealScript(state, location, item, option, revealTable(location));
}

void runRevealScript(Reveal_State& state, int location, int item, int option, std::span<const Reveal_Step> table) {
  state.Busy_Flag = 1;
  // Raised before the lookup, so callbacks of an earlier reveal carry an older number even when no
  // script is found.
  unsigned generation = ++state.Reveal_Generation;
  std::optional<Script> script = findScript(table, item, option);
  if (!script) {
    // Nothing would ever free the buttons again.
    eng::logf("reveal", "no reveal for location %d, item %d, option %d; the screen is freed", location, item, option);
    state.Busy_Flag = 0;
    return;
  }
  std::shared_ptr<Script_Context> c = contextFor(*script, location);
  c->state = &state;
  c->generation = generation;
  runScript(c, script->lines);
  // Counts the releases put into tracks, not those already fired. At 0 no callback would clear the
  // busy flag, so it is done at once.
  if (c->releases_started == 0) {
    eng::logf("reveal", "the reveal of location %d, item %d, option %d started no release; the screen is freed",
              location, item, option);
    ::Busy_Release(state, generation);
  }
}

// Makes the running reveal's number out of date without starting another; the busy flag stays as
// it is.
void supersedeReveals(Reveal_State& state) { ++state.Reveal_Generation; }

std::vector<std::string> checkRevealTable(int location) { return checkRevealTable(location, revealTable(location)); }

std::vector<std::string> checkRevealTable(int location, std::span<const Reveal_Step> table) {
  std::vector<std::string> problems;
  std::vector<std::pair<int, int>> seen;
  // Scripts start at an option() under an item(); nothing may stand outside one.
  bool in_item = false, in_option = false;
  for (const Reveal_Step& s : table) {
    if (s.op == Item) {
      // An item line closes the option above it, so a line between an item and its first option is
      // reported.
      in_item = true, in_option = false;
      if (s.n < 1 || s.n > kDecorItems) problems.push_back("item " + std::to_string(s.n) + " out of range");
    } else if (s.op == Option) {
      if (!in_item) problems.push_back("an option() before any item()");
      // Set even without an item, so one misplaced option is reported once and not again for every
      // line below it.
      in_option = true;
    } else if (!in_option) {
      problems.push_back("a line outside any option()");
    }
  }
  for (const Script& s : scriptsOf(table)) {
    auto c = contextFor(s, location);
    c->problems = &problems;
    if (c->option < 1 || c->option > kDecorOptions) problem(*c, "option number out of range");
    if (std::find(seen.begin(), seen.end(), std::make_pair(c->item, c->option)) != seen.end())
      problem(*c, "written twice");
    seen.emplace_back(c->item, c->option);
    runScript(c, s.lines);
    // The option line lists the first release in a and the end of the script in b.
    double listed_release = s.option->a, listed_end = s.option->b;
    // Tested first, because without a release c->release is still infinite and a comparison would
    // say nothing useful.
    if (c->releases_started == 0) problem(*c, "never frees the screen");
    else if (std::fabs(c->release - listed_release) > kTimeSlack)
      problem(*c, "first release at %.3f s, listed %.2f s", c->release, listed_release);
    if (std::fabs(c->end - listed_end) > kTimeSlack)
      problem(*c, "ends at %.3f s, listed %.2f s", c->end, listed_end);
  }
  return problems;
}
