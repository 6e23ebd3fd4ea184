// The chore frame, for a scene to compose: everything a chore scene shares, whatever its stage model.
//  - overlays.h        the coin panel and hint overlay, mounted, and their globals cleared only while they name ours
//  - touch_routes.h    the touch listener with the scene's gates (cancelled as ended, one finger if asked) and
//                      route rows {stage, chore, handler}
//  - loop_sounds.h     the loops the scene started, stopped when it is left (the music plays on)
//  - progress_panel.h  the bar and "%d%%" label, addProgress under the scene's rounding rule, slide in and out
//  - sound_throttle.h  the rub-sound throttle, as a one-shot on a timer node or a paused loop resumed by hits
//  - completion.h      completion steps as a timed list, and unlessComplete for call-backs
//  - tool_travel.h     slide in, send home, tool exit
// The mechanisms over spans of nodes (rub_fade.h, scratch.h, carry.h, timing_bar.h) report hits, progress and
// finished targets through hooks; opacity_states.h names the states kept in opacities and hints.h points at what
// is left; layout.h, node_rects.h and sounds.h are the small builders and helpers they share.
// joystick.h steers a scene's node by a knob dragged inside a ring, through the scene's drive hook.
// The chore families over them, a row per chore with one move step: rub_row.h (kit::rubMove), scratch_row.h
// (kit::scratchMove) and drag_row.h (kit::dragPick, dragMove, dragRelease); rows.h finds a chore's row.
// A scene keeps its own members (its stage, busy flag, nodes and id members) and hands them to these pieces.
#pragma once

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/hints.h"
#include "chores/kit/joystick.h"
#include "chores/kit/layout.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/node_rects.h"
#include "chores/kit/opacity_states.h"
#include "chores/kit/overlays.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rub_fade.h"
#include "chores/kit/scratch.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/timing_bar.h"
#include "chores/kit/tool_travel.h"
#include "chores/kit/touch_routes.h"
