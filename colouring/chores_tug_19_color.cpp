#include "colouring/chores_tug_19_color.h"

#include <iterator>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <new>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "colouring/trimmed_picture.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/particle_system.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;

coin_panal* coin_panal_TC = nullptr;
Hand_Indication* Hand_Indication_TC = nullptr;

namespace {

constexpr int kOverlayZ = 100;
constexpr int kParticleZ = 40;
constexpr Vec2 kCentre{384, 512};
constexpr Color4B kGrey{166, 166, 166, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr const char* kPicture = "Color_Page_1_tg_colorPage.png";
constexpr const char* kSeedPicture = "Color_Dot_1_tg_colorPage.png";
constexpr int kMagicSounds = 12;

// The picture's colours: palette entry k and the number of regions of that colour.
struct Colour_Row {
  Color3B rgb;
  int regions;
};
constexpr Colour_Row kColours[] = {
    {.rgb = {240, 57, 57}, .regions = 3},  {.rgb = {18, 150, 5}, .regions = 2},
    {.rgb = {23, 10, 152}, .regions = 3},  {.rgb = {62, 57, 240}, .regions = 2},
    {.rgb = {57, 240, 62}, .regions = 2},  {.rgb = {57, 225, 240}, .regions = 4},
    {.rgb = {225, 207, 8}, .regions = 4},  {.rgb = {57, 240, 75}, .regions = 3},
    {.rgb = {240, 57, 221}, .regions = 4}, {.rgb = {214, 121, 11}, .regions = 1},
};
static_assert(std::size(kColours) == chores_tug_19_color::kColourCount);
static_assert(std::size(kColours) < kColourSlots);

constexpr int totalRegions() {
  int n = 0;
  for (const Colour_Row& row : kColours) n += row.regions;
  return n;
}
static_assert(totalRegions() == 28);

void play(const std::string& file) { AudioEngine::instance().play(file, false, 1.0f); }

// The page's pictures and buffers are megabytes each, and so are the pictures its build reads and lets go (the
// number overlays whole, the fill's read-back). The C library keeps freed blocks that size for itself, so the
// process would stay as large as the build's busiest moment and keep that after the page is gone: the free pages
// are handed back to the system after the build and when the page goes.
void giveBackFreedPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

const Chore_Scene_Registration kRoute{"chores_tug_19_color", {19, 19}, &chores_tug_19_color::createScene};

}  // namespace

Scene* chores_tug_19_color::createScene() { return makeScreenScene<chores_tug_19_color>("chores_tug_19_color"); }

chores_tug_19_color* chores_tug_19_color::create() { return createAutoreleased<chores_tug_19_color>(); }

chores_tug_19_color::~chores_tug_19_color() {
  // The burst's global never outlives the page; a newer page's own is left alone.
  if (Own_Particle && color_particle == Own_Particle) color_particle = nullptr;
  // The children go now rather than after this body, so that what they held is free before it is given back.
  removeAllChildren();
  // The line art is this page's alone: the cache would let it go only after the page, too late to be given back.
  TextureCache::instance().removeUnusedTextures({kPicture});
  giveBackFreedPages();
}

bool chores_tug_19_color::init() {
  if (!Layer::init()) return false;
  kit::Open_Chore_Screen(this);
  Own_Overlays.mount(this, {.coin_z = kOverlayZ, .hand_z = kOverlayZ, .coin_first = true});
  for (int k = 1; k <= 18; ++k) color_check[k] = 0;
  partsCount = 0;
  totalInternalParts = 0;

  Background = Sprite::create("process_019_bg_tg.png");
  Background->setPosition(kCentre);
  Background->setScale(1);
  addChild(Background);
  Tap_Guard = Sprite::create("process_019_bg_tg.png");
  Tap_Guard->setAnchorPoint({1, 1});
  Tap_Guard->setPosition(kCentre);
  Tap_Guard->setScale(1);
  Tap_Guard->setVisible(false);
  const Size guard = Tap_Guard->contentSize();

  Pan_Layer = PanZoomLayer::create();
  addChild(Pan_Layer);
  Pan_Layer->SetPanBoundsRect(Rect(-guard.width / 2, -guard.height / 2, guard.width, guard.height));
  Pan_Layer->setScale(1.0f);
  Pan_Layer->addChild(Tap_Guard);

  Entry_Timer = Sprite::create("CloseNormal.png");
  Entry_Timer->setPosition(384, -500);
  Entry_Timer->setScale(1);
  Entry_Timer->setVisible(false);
  addChild(Entry_Timer);

  Line_Art = Sprite::create(kPicture);
  Line_Art->setAnchorPoint({1, 1});
  Line_Art->setPosition(kCentre);
  Line_Art->setScale(1);
  Pan_Layer->addChild(Line_Art);

  // Prepared at the end of the build (below), in its place over the line art from now on.
  Fill_Layer = SpriteFloodFill::create();
  if (Fill_Layer) {
    Fill_Layer->setAnchorPoint({0, 0});
    Fill_Layer->setPosition(-384, -512);
    Pan_Layer->addChild(Fill_Layer);
  }

  Get_Tatto_Data();
  set_button_gap();
  // The number overlays and the seed picture are whole pages read one after another: one buffer serves them all,
  // so that no two are held at once nor left as holes too small for the next.
  Image page;
  for (int k = 1; k <= Color_Count; ++k) {
    const int i = k - 1;
    Palette_RGBA[k] = {color_code_1[k].r, color_code_1[k].g, color_code_1[k].b, 255};
    // Full-page pictures with a few numbers on them: only the numbers' pieces are kept.
    Number_Overlays[i] = colouring::trimmedSprite("Number_Img_1_" + std::to_string(k) + "_tg_colorPage.png", page);
    Number_Overlays[i]->setAnchorPoint({1, 1});
    Number_Overlays[i]->setPosition(kCentre);
    Number_Overlays[i]->setScale(1);
    Pan_Layer->addChild(Number_Overlays[i]);

    Color_Buttons[i] = Sprite::create("CP_Btn_Up.png");
    Color_Buttons[i]->setPosition(Button_Homes[i].x, Button_Homes[i].y - 300);
    Color_Buttons[i]->setScale(1);
    addChild(Color_Buttons[i]);
    const Size size = Color_Buttons[i]->contentSize();
    const Vec2 middle(size.width / 2, size.height / 2);
    Button_Fills[i] = Sprite::create("CP_Btn_Back.png");
    Button_Fills[i]->setPosition(middle);
    Button_Fills[i]->setColor(color_code_1[k]);
    Color_Buttons[i]->addChild(Button_Fills[i], -1);
    Button_Labels[i] = Label::create(std::to_string(k), "Cheese Toast.ttf", 32);
    Button_Labels[i]->setPosition(middle);
    Button_Labels[i]->setColor(Color3B::white());
    Color_Buttons[i]->addChild(Button_Labels[i], 2);
  }

  Own_Particle = ParticleSystem::create("TV_Color_Particle.plist");
  color_particle = Own_Particle;
  if (Own_Particle) {
    Own_Particle->setPosition(kCentre);
    Own_Particle->setScale(1);
    addChild(Own_Particle, kParticleZ);
    Own_Particle->stopSystem();
    Own_Particle->setDuration(0.3f);
  }

  // Not swallowing, so that the pan layer's listener, served after this one, sees every touch too.
  Touch_Listener = EventListenerTouchOneByOne::create();
  Touch_Listener->setSwallowTouches(false);
  Touch_Listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
  Touch_Listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
  Touch_Listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
  Touch_Listener->onTouchCancelled = Touch_Listener->onTouchEnded;
  EventDispatcher& dispatcher = Director::instance().eventDispatcher();
  dispatcher.addEventListenerWithSceneGraphPriority(Touch_Listener, this);
  Key_Listener = EventListenerKeyboard::create();
  Key_Listener->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
  Key_Listener->setEnabled(false);
  dispatcher.addEventListenerWithSceneGraphPriority(Key_Listener, this);
  scheduleOnce([this](float) { EnabledKeyBack(); }, 1.5f, "EnabledKeyBack");

  createTexture_ForPixelPoint(page);
  page = Image{};
  for (int k = 1; k <= Color_Count; ++k)
    for (int n = 1; n <= color_done[k] && n <= Seed_Counts[k]; ++n) {
      Position[k][n] = Pan_Layer->convertToNodeSpace(convertToWorldSpace(Position[k][n]));
      logf("colouring", "Position[%d][%d]=Vec2(POSX*%.2f,POSY*%.2f)", k, n, Position[k][n].x, Position[k][n].y);
    }

  // The fill's buffers are the page's largest: they are made once the pictures read for the build are gone and
  // their room is given back, so that the build never holds both.
  giveBackFreedPages();
  if (Fill_Layer) Fill_Layer->createTexture(Sprite::create(kPicture));
  const std::string unusable = unusablePage();
  No_Page = !unusable.empty();
  if (No_Page)
    logAt(LogLevel::kWarning, "colouring",
          "no usable colouring page \"%s\": %s; each tap on the page with a colour chosen counts as one of its "
          "regions",
          kPicture, unusable.c_str());

  Enter_Panal();
  giveBackFreedPages();
  return true;
}

std::string chores_tug_19_color::unusablePage() const {
  // The texture cache has already tried every folder that has the page; what is left is a placeholder.
  if (Line_Art->texture() && Line_Art->texture()->isPlaceholder()) return "it loads from no folder";
  const Size art = Line_Art->contentSize();
  if (!Fill_Layer || !Fill_Layer->isPrepared())
    return "the fill cannot take a picture of " + std::to_string(static_cast<int>(art.width)) + " x " +
           std::to_string(static_cast<int>(art.height));
  // A picture that decodes can still leave regions out of reach: seeds missing, off the picture, on its lines,
  // or two in one region, which the first paint would take whole.
  std::vector<Vec2> seeds;
  for (int k = 1; k <= Color_Count; ++k)
    for (int n = 1; n <= color_done[k] && n <= Seed_Counts[k]; ++n) seeds.push_back(Position[k][n]);
  const int reachable = Fill_Layer->pointsInRegionsOfTheirOwn(seeds);
  if (reachable < totalInternalParts)
    return std::to_string(reachable) + " of its " + std::to_string(totalInternalParts) +
           " regions have a seed of their own in \"" + kSeedPicture + "\"";
  return {};
}

void chores_tug_19_color::Get_Tatto_Data() {
  Color_Count = static_cast<int>(std::size(kColours));
  totalInternalParts = 0;
  for (int k = 1; k <= Color_Count; ++k) {
    color_code_1[k] = kColours[k - 1].rgb;
    color_done[k] = kColours[k - 1].regions;
    totalInternalParts += color_done[k];
  }
}

void chores_tug_19_color::set_button_gap() {
  for (int i = 0; i < kColourCount; ++i) Button_Homes[i] = Vec2(40.0f + 72.0f * i, 63);
}

void chores_tug_19_color::createTexture_ForPixelPoint() {
  Image dots;
  createTexture_ForPixelPoint(dots);
}

void chores_tug_19_color::createTexture_ForPixelPoint(Image& dots) {
  for (int& n : Seed_Counts) n = 0;
  if (!loadPng(kSeedPicture, dots)) {
    logf("colouring", "no seed picture \"%s\": no region can be highlighted", kSeedPicture);
    return;
  }
  for (int x = 0; x < dots.width; ++x)
    for (int y = 0; y < dots.height; ++y) {
      const uint8_t* px = dots.pixel(x, y);
      const unsigned r = px[0], g = px[1], b = px[2];
      if (r == 0 && g == 0 && b == 0) continue;
      logf("colouring", "A---[%d][%d]=r--%u,g--%u,b--%u", x, y, r, g, b);
      for (int k = 1; k <= Color_Count; ++k) {
        if (!(color_code_1[k] == Color3B{px[0], px[1], px[2]})) continue;
        if (Seed_Counts[k] + 1 >= kSeedRegions) continue;  // no room for more seeds of this colour
        Seed_Counts[k] += 1;
        // Image rows count from the top; the picture's row from the bottom is the last row's index minus y.
        Position[k][Seed_Counts[k]] = Vec2(static_cast<float>(x), static_cast<float>(dots.height - 1 - y));
      }
    }
  for (int k = 1; k <= Color_Count; ++k)
    if (Seed_Counts[k] < color_done[k])
      logf("colouring", "colour %d: %d of its %d seeds found; the others cannot be highlighted", k, Seed_Counts[k],
           color_done[k]);
}

void chores_tug_19_color::Enter_Panal() {
  Entry_Timer->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.5f, Vec2(384, 50)), CallFunc::create([] { play("Entry_SFX.mp3"); })),
      CallFunc::create([this] {
        for (int i = 0; i < kColourCount; ++i)
          Color_Buttons[i]->runAction(Sequence::create(
              DelayTime::create((i + 1) * 0.2f),
              Spawn::create(MoveTo::create(0.2f, Button_Homes[i]), CallFunc::create([] { play("Entry_SFX.mp3"); }))));
        Tap_Guard->runAction(DelayTime::create(Color_Count * 0.2f + 0.2f));
      })));
}

bool chores_tug_19_color::onTouchesBegan(Touch* touch, Event*) {
  const Vec2 gl = touch->location();
  Pan_Touch_Pos = Pan_Layer->convertToNodeSpace(gl);
  Touch_Pos = convertToNodeSpace(gl);
  particle_pos = Touch_Pos;
  for (int i = 0; i < kColourCount; ++i) {
    Sprite* button = Color_Buttons[i];
    if (!button->boundingBox().containsPoint(Touch_Pos) || Tap_Guard->numberOfRunningActions() > 0 ||
        button->numberOfRunningActions() > 0)
      continue;
    Select_BtnColor = i + 1;
    play("CP_Click.mp3");
    for (int k = 1; k <= Color_Count; ++k) {
      Color_Buttons[k - 1]->stopAllActions();
      Color_Buttons[k - 1]->setScale(1.0f);
      const Color4B shade = k == Select_BtnColor ? kGrey : kWhite;
      for (int n = 1; n <= color_done[k] && n <= Seed_Counts[k]; ++n)
        if (Fill_Layer) Fill_Layer->fillFromPointGrayColor(Position[k][n], shade);
    }
    Tap_Guard->runAction(DelayTime::create(0.4f));
    button->runAction(Pulse(1.0f, 1.1f, 0.2f));
    break;
  }
  return true;
}

void chores_tug_19_color::onTouchesMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void chores_tug_19_color::onTouchesEnded(Touch* touch, Event*) {
  const Vec2 gl = touch->location();
  Pan_Touch_Pos = Pan_Layer->convertToNodeSpace(gl);
  Touch_Pos = convertToNodeSpace(gl);
}

void chores_tug_19_color::Apply_Color() {
  const int sel = Select_BtnColor;
  if (sel < 1 || sel == kFinished || sel > Color_Count) return;
  if (No_Page) {
    countTapAsRegion(sel);
  } else if (Fill_Layer) {
    Fill_Layer->fillFromPoint(Pan_Touch_Pos, Palette_RGBA[sel]);
  }

  if (partsCount >= totalInternalParts) {
    for (Sprite* button : Color_Buttons) button->runAction(MoveBy::create(0.5f, Vec2(0, -500)));
    Entry_Timer->runAction(MoveBy::create(0.5f, Vec2(0, -500)));
    Select_BtnColor = kFinished;
    Own_Overlays.hand().Full_Screen_Particle(kCentre, 1.0f, 1.0f, "fullParticles.plist");
    Pan_Layer->Holding();
    scheduleOnce([this](float) { Call_Level_Complete(); }, 4.0f, "Call_Level_Complete");
    return;
  }

  Sprite* button = Color_Buttons[sel - 1];
  if (color_check[sel] < color_done[sel] || button->tag() != -1) return;
  Tap_Guard->stopAllActions();
  Tap_Guard->runAction(DelayTime::create(2.0f));
  Number_Overlays[sel - 1]->setVisible(false);
  const int magic = randomInt(1, kMagicSounds);
  logf("colouring", "Number Generate %d", magic);
  play("sfx-magic" + std::to_string(magic) + ".mp3");
  button->stopAllActions();
  button->setTag(kButtonDone);
  const float sx = button->scaleX(), sy = button->scaleY();
  button->runAction(Sequence::create(
      DelayTime::create(0.4f),
      Spawn::create(Repeat::create(Sequence::create(ScaleTo::create(0.15f, sx - 0.15f, sy + 0.15f),
                                                    ScaleTo::create(0.15f, sx, sy)),
                                   3),
                    Sequence::create(JumpBy::create(0.5f, Vec2(0, 0), 50, 1), MoveBy::create(0.5f, Vec2(0, -500)))),
      Hide::create()));
}

// Without a page the child still finishes: a tap off the buttons paints one region of the chosen colour, up to
// the colour's count, as a fill would have.
void chores_tug_19_color::countTapAsRegion(int sel) {
  for (Sprite* button : Color_Buttons)
    if (button && button->boundingBox().containsPoint(Touch_Pos)) return;
  if (color_check[sel] >= color_done[sel]) return;
  partsCount += 1;
  color_check[sel] += 1;
  play("button_cp_new.mp3");
}

void chores_tug_19_color::Call_Level_Complete() {
  Pan_Layer->setScale(1.0f);
  if (coin_panal_TC) coin_panal_TC->ViewCompleteText();
  runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([] {
                               if (coin_panal_TC) coin_panal_TC->CoinPopupOpen();
                             })));
}

void chores_tug_19_color::EnabledKeyBack() {
  if (Key_Listener) Key_Listener->setEnabled(true);
}

void chores_tug_19_color::Touch_Enable() {
  if (Touch_Listener) Touch_Listener->setEnabled(true);
  if (Key_Listener) Key_Listener->setEnabled(true);
}

void chores_tug_19_color::Touch_Disable() {
  if (Touch_Listener) Touch_Listener->setEnabled(false);
  if (Key_Listener) Key_Listener->setEnabled(false);
}
