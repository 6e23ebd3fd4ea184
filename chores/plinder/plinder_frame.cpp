// The frame of the Plinder chore scene: creation, the order of init around the 36 chore builds, the shared
// probes, markers, progress panel, end burst, listeners and sound preloads, and the chore-layer convention.
#include <new>

#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/layout.h"
#include "chores/kit/touch_routes.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_rows.h"
#include "decoration/chore_routes.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;

Hand_Indication* Hand_Chores_Plinder = nullptr;
coin_panal* coin_Chores_Plinder_Class = nullptr;
std::string NextName;

namespace {

// The shared probes and markers are made during this chore's build, which fixes what is drawn above them.
constexpr int kProbesWithChore = 28;

constexpr const char* kPreloads[] = {
    "NB_Full_Screen1.mp3", "touch_.mp3",      "brush.mp3",        "tool_back_to_place.mp3", "pour_water.mp3",
    "SC_snd_Soap_Rub.mp3", "m_ironcloth1.mp3", "hammer.mp3",       "ad_rub.mp3",             "leaf.mp3",
    "brush.mp3",           "brush_spider.mp3", "rack.mp3",         "intersect.mp3",          "spray.mp3",
    "shower.mp3",          "item_dust.mp3",    "dryer.mp3",        "airPump.mp3",            "drill.mp3",
    "bubble_pop.mp3",      "shower.mp3",       "spray.mp3",        "sponge.mp3",             "Gorvel_soap_rubbing.mp3",
    "Noo.mp3",             "spray.mp3",        "intersect.mp3",    "drop.mp3",               "collectcoin.mp3",
    "Gorvel_soap_rubbing.mp3",
};
static_assert(std::size(kPreloads) == 31);

Sprite* hiddenProbe(Vec2 at, float scale) {
  Sprite* probe = Sprite::create("CloseNormal.png");
  probe->setPosition(at);
  probe->setScale(scale);
  probe->setVisible(false);
  return probe;
}

const Chore_Scene_Registration kRoute{"Chores_Plinder", &Chores_Plinder::createScene};

}  // namespace

bool Chores_Plinder::owns(int chore) { return plinder::rowOf(chore) != nullptr; }

Scene* Chores_Plinder::createScene() { return makeScreenScene<Chores_Plinder>("Chores_Plinder"); }

Chores_Plinder* Chores_Plinder::create() { return eng::createAutoreleased<Chores_Plinder>(); }

// The overlay globals are cleared by Overlays while they still name ours.
Chores_Plinder::~Chores_Plinder() = default;

void Chores_Plinder::onExit() {
  // The loops this scene started do not outlive it; the music is not ours to stop.
  Loops.stopAll();
  kit::Loop_Sounds::stop(Rub_Sound_Id);
  Layer::onExit();
}

bool Chores_Plinder::init() {
  if (!Layer::init()) return false;

  kit::Open_Chore_Screen(this);
  NextName = kit::numbered("ProcessNumber%dNext", whichChores);

  // The hint overlay first, then the coin panel at the same z, so the panel is drawn above it.
  Overlays.mount(this, {.coin_z = 10, .hand_z = 10, .coin_first = false});
  Loops.track(Rub_Sound_Id);

  for (const plinder::Plinder_Chore& row : plinder::chores()) {
    Make_Chore_Layer(row.chore);
    if (row.build) (this->*row.build)(row.chore);
    if (row.chore != kProbesWithChore) continue;
    Build_Frame_Probes();
    Lay_Setup_Markers();
  }
  Build_Frame_Tail();

  if (const plinder::Plinder_Chore* row = plinder::rowOf(whichChores)) {
    toolIN(whichChores);
    if (row->at_set_up) (this->*row->at_set_up)();
  }
  return true;
}

Layer* Chores_Plinder::Make_Chore_Layer(int chore) {
  Layer* layer = Layer::create();
  layer->setPosition(kParked);
  layer->setScale(plinder::rowOf(chore)->layer_scale);
  addChild(layer);
  P(chore).layer = layer;
  return layer;
}

void Chores_Plinder::Build_Frame_Probes() {
  Tool_Probe = hiddenProbe({633, 155}, 0.7f);
  addChild(Tool_Probe, 1);
  Second_Tool_Probe = hiddenProbe({633, 155}, 1);
  addChild(Second_Tool_Probe, 1);
  for (int k = 1; k <= kMarkerCount; ++k) {
    Sprite* marker = hiddenProbe(kParked, 0.5f);
    addChild(marker);
    marker->setGlobalZOrder(1);
    Checkpoint_Markers[static_cast<std::size_t>(k)] = marker;
  }
}

void Chores_Plinder::Build_Frame_Tail() {
  const kit::Progress_Nodes panel =
      kit::buildProgressPanel(this, {.at = {370, 988}, .z = 100, .hidden = true, .label_at = {255, -12}});
  Progress_Back = panel.back;
  Progress_Bar = panel.bar;
  Progress_Box = panel.box;
  Percent_Label = panel.label;

  End_Particle = kit::endBurst(this, 1.2f, 100);

  // A cancelled touch ends like a lifted one, so a held tool never stays held with its loop sounding.
  kit::wireTouches(this, {.record =
                              [this](kit::Touch_Phase phase, Touch* touch) {
                                switch (phase) {
                                  case kit::Touch_Phase::Began: onTouchBegan(touch, nullptr); break;
                                  case kit::Touch_Phase::Moved: onTouchMoved(touch, nullptr); break;
                                  case kit::Touch_Phase::Ended: onTouchEnded(touch, nullptr); break;
                                }
                              },
                          .cancel_as_ended = true});
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

  for (const char* sound : kPreloads) AudioEngine::instance().preload(sound);
}
