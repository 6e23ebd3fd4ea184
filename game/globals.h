// The game's shared globals, with their start values (all zero but the four prices). They live for the whole run
// of the library; only the settings store outlives a restart.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace eng {
class ParticleSystem;
}

extern eng::Size ResolutionSize;          // device frame in pixels, read before the design size is set
extern float Device_Resosultion_Height;   // divisor of the banner squash
extern int soundbg;                       // audio id of the looping music
// The looping music: started at launch, started again by a chore scene's banner squash once it has stopped.
inline constexpr std::string_view kBackgroundMusic = "BG_FV_Fountain_View_Finish.mp3";
inline constexpr float kMusicVolume = 0.2f;
extern int Total_Coin;                    // mirror of "TotalGameCoin"
extern int LEVELNO;                       // chosen location 1-6
extern int whichChores;                   // chore number 1-188
extern std::string ExitName;              // event the exit pop-up's Yes reports
extern int open_check;                    // 1 while the exit pop-up is open
extern bool BannerCheck;                  // No brings back the icon ad (true) or the top banner (false)
extern float StoreiconadX;
extern float StoreiconadY;
extern int Coin_Set;                      // price tier 1-4 of the purchase in progress
extern bool DoubleCoinCheck;              // the coin pop-up's reward video was watched
extern int ViewCompleteText_Count;        // cycles 1-5
extern int app_cnt;                       // cycles 1-10
extern int Value_Var1, Value_Var2, Value_Var3, Value_Var4;  // 300, 500, 1000, 1500

// The colouring state, shared by the colouring page and the Morvask colour picture. Arrays are used from index 1.
constexpr int kColourSlots = 20;
constexpr int kSeedColours = 770;
constexpr int kSeedRegions = 1026;
extern int partsCount;
extern int totalInternalParts;
extern int Total_Image_Part_For_Color;
extern int color_done[kColourSlots];
extern int color_check[kColourSlots];
extern eng::Color3B color_code_1[kColourSlots];
extern eng::Color3B store_color_code;
extern eng::ParticleSystem* color_particle;
extern eng::Vec2 particle_pos;
extern eng::Vec2 Position[kSeedColours][kSeedRegions];
extern int Select_BtnColor;
extern int _isHolding;
extern int Extar_Var;

// Puts every global back to its start value (tests, and a second launch in one process).
void ResetSharedGlobals();
