// The progress panel of the chore scenes.
#include "chores/kit/progress_panel.h"

#include <cstdio>

#include "chores/kit/opacity_states.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace kit {

namespace {

// Builds a panel whose bar, box and label are children of the back, so sliding the back carries
// them along. The back's opacity doubles as the shown or parked flag: panelCome and panelGo each
// act only in the state the other leaves. addProgress updates the bar first and then the label,
// without looking at that flag.
constexpr Color3B kPercentColour{152, 70, 66};
// The back's opacity says where the panel is; the picture itself is opaque either way.
constexpr Mark kParked = Mark::Fresh, kShown = Mark::Taken;

}  // namespace

Progress_Nodes buildProgressPanel(Node* scene, const Progress_Look& look) {
  Progress_Nodes p;
  p.back = Sprite::create(look.back);
  p.back->setPosition(look.at);
  p.back->setScale(1);
  if (look.hidden) p.back->setVisible(false);
  scene->addChild(p.back, look.z);

  p.bar = ProgressSprite::create(Sprite::create(look.fill));
  p.bar->setType(ProgressType::Bar);
  p.bar->setMidpoint({0, 1});
  // Only the width follows the percentage; the midpoint's x of 0 pins the left edge, so the bar
  // grows rightwards.
  p.bar->setBarChangeRate({1, 0});
  const Size size = p.back->contentSize();
  // Child positions count from the back's lower left corner, so half its size centres the bar.
  p.bar->setPosition(size.width / 2, size.height / 2);
  p.bar->setPercentage(0);
  p.back->addChild(p.bar);

  p.box = Sprite::create("Box_Dawn.png");
  p.box->setPosition(255, -15);
  p.box->setScale(1);
  p.back->addChild(p.box);

  p.label = Label::create("0%", "Cheese Toast.ttf", 30);
  p.label->setHorizontalAlignment(TextHAlignment::Left);
  p.label->setVerticalAlignment(TextVAlignment::Top);
  p.label->setPosition(look.label_at);
  p.label->setRotation(look.label_rotation);
  p.label->setColor(kPercentColour);
  p.label->setBold(true);
  p.back->addChild(p.label);
  return p;
}

void writePercent(Label* label, float percentage) {
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(percentage));
  label->setString(text);
}

void addProgress(ProgressSprite* bar, Label* label, double share, Progress_Rule rule) {
  // Kept before the bar changes because Before_Adding needs it: from 40 with a share of 2.5 that
  // rule writes 40%, the other 42%.
  const float before = bar->percentage();
  if (rule.sum == Share_Sum::Double)
    bar->setPercentage(static_cast<float>(static_cast<double>(before) + share));
  else
    bar->setPercentage(before + static_cast<float>(share));
  writePercent(label, rule.label == Label_Moment::Before_Adding ? before : bar->percentage());
}

void panelCome(const Progress_Nodes& panel, float delay, Panel_Slide slide) {
  if (!panel.back || !hasMark(panel.back, kParked)) return;
  // Marked before the slide is queued, so a second call during the delay or the move returns early
  // instead of shifting the panel twice.
  setMark(panel.back, kShown);
  panel.back->runAction(Sequence::create(DelayTime::create(delay),
                                         EaseBackOut::create(MoveBy::create(slide.seconds, -slide.travel))));
}

void panelGo(const Progress_Nodes& panel, float delay, Panel_Slide slide) {
  if (!panel.back || !hasMark(panel.back, kShown)) return;
  setMark(panel.back, kParked);
  ProgressSprite* bar = panel.bar;
  Label* label = panel.label;
  panel.back->runAction(Sequence::create(DelayTime::create(delay),
                                         EaseBackOut::create(MoveBy::create(slide.seconds, slide.travel)),
                                         CallFunc::create([bar, label] {
                                           // The reset comes last in the sequence, so the old
                                           // figures stay readable while the panel slides away.
                                           bar->setPercentage(0);
                                           label->setString("0%");
                                         })));
}

}  // namespace kit
