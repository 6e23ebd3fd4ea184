// What a chore's description has going on after the let-go of a press, by chore: a tick's key, a picture whose
// actions or ticks run on, or a looping sound's file, each by the start of its name. The press watch of the
// chore-scene fixture allows these and nothing else. A chore may have several rows.
#pragma once

struct Goes_On {
  int chore;
  const char* name;
};

inline constexpr Goes_On kGoesOn[] = {
    // The first touch of the tap sets the water running until the second.
    {12, "CR_Shower"},
    // The blender's button switches it on: it mixes, shaking, until the button is pressed again.
    {13, "mixer"},
    {13, "blender-"},
    {13, "strawberry_mixer_ani_"},
    // The bottle over the oil spot pours to its end by itself.
    {18, "pour_oil"},
    // The colour chosen pulses until another is.
    {19, "CP_Btn_Up"},
    {23, "CR_Shower"},
    // The glue tube, once at the letter, runs its circuit by itself, gluing as it goes.
    {55, "Glue_Sound"},
    // The spot marks blink from the first pick-up on; nothing stops them.
    {160, "sofa_Mark_plinder"},
    // Once the tool is at the nut, the work runs to its end: moves and a lift change nothing.
    {179, "wrench_Quasp"},
};
