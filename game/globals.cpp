/*
 * Defines the state that the game's screens share, and the one function that puts it back. Each
 * start value stands twice, in a definition and in ResetSharedGlobals, so a new or changed global
 * needs both places edited.
 */
#include "game/globals.h"

#include <algorithm>

eng::Size ResolutionSize;
float Device_Resosultion_Height = 0;
int soundbg = 0;
int Total_Coin = 0;
int LEVELNO = 0;
int whichChores = 0;
std::string ExitName;
int open_check = 0;
bool BannerCheck = false;
float StoreiconadX = 0;
float StoreiconadY = 0;
int Coin_Set = 0;
bool DoubleCoinCheck = false;
int ViewCompleteText_Count = 0;
int app_cnt = 0;
int Value_Var1 = 300, Value_Var2 = 500, Value_Var3 = 1000, Value_Var4 = 1500;

int partsCount = 0;
int totalInternalParts = 0;
int Total_Image_Part_For_Color = 0;
int color_done[kColourSlots] = {};
int color_check[kColourSlots] = {};
eng::Color3B color_code_1[kColourSlots] = {};
eng::Color3B store_color_code = eng::Color3B::black();
eng::ParticleSystem* color_particle = nullptr;
eng::Vec2 particle_pos;
// 770 x 1026 is 790,020 points, which is why the table is static and not on a stack.
eng::Vec2 Position[kSeedColours][kSeedRegions];
int Select_BtnColor = 0;
int _isHolding = 0;
int Extar_Var = 0;

void ResetSharedGlobals() {
  ResolutionSize = {};
  Device_Resosultion_Height = 0;
  soundbg = 0;
  Total_Coin = 0;
  LEVELNO = 0;
  whichChores = 0;
  ExitName.clear();
  open_check = 0;
  BannerCheck = false;
  StoreiconadX = StoreiconadY = 0;
  Coin_Set = 0;
  DoubleCoinCheck = false;
  ViewCompleteText_Count = 0;
  app_cnt = 0;
  Value_Var1 = 300;
  Value_Var2 = 500;
  Value_Var3 = 1000;
  Value_Var4 = 1500;
  partsCount = totalInternalParts = Total_Image_Part_For_Color = 0;
  std::fill(std::begin(color_done), std::end(color_done), 0);
  std::fill(std::begin(color_check), std::end(color_check), 0);
  std::fill(std::begin(color_code_1), std::end(color_code_1), eng::Color3B::black());
  store_color_code = eng::Color3B::black();
  // Only the pointer is dropped here; the particle system itself is not released.
  color_particle = nullptr;
  particle_pos = {};
  // The row must be taken by reference: a copy would decay to a pointer, for which std::begin does
  // not exist.
  for (auto& row : Position) std::fill(std::begin(row), std::end(row), eng::Vec2());
  Select_BtnColor = _isHolding = Extar_Var = 0;
}
