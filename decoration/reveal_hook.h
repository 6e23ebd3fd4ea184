// Where the decoration screen's reveal plugs in: Upgrade_Screen::RunAction_Method calls the installed hook with the
// screen, which plays the reveal of (LEVELNO, Current_Item, Current_Option) on its piece nodes and clears its
// Busy_Flag when the reveal ends. With no hook installed the default logs one line and frees the screen at once.
// Relies on Upgrade_Screen's members and, for Engine_Reveal, the reveal engine.
#pragma once

#include <functional>

class Upgrade_Screen;

// The reveal of the screen's current option. The screen has already set Busy_Flag to 1 and run the reset; the hook
// must set Busy_Flag back to 0 at the end of the reveal (or at once when it plays nothing), and keeps the audio ids
// of loop ambience in the screen's Fireplace_Loop_Sound_Ids and Fountain_Loop_Sound_Ids, which the reset stops and
// the screen stops when it is left.
using Reveal_Hook = std::function<void(Upgrade_Screen& screen)>;

// Installs the hook every screen uses from then on; an empty one puts the default back.
void setRevealHook(Reveal_Hook hook);
// What RunAction_Method calls: the installed hook, else Default_Reveal.
void runRevealHook(Upgrade_Screen& screen);
// One log line naming the option, and Busy_Flag = 0.
void Default_Reveal(Upgrade_Screen& screen);
// The game's reveal: the reveal engine's script of the option, run on the screen's Reveal state. The shell installs
// it at launch.
void Engine_Reveal(Upgrade_Screen& screen);
