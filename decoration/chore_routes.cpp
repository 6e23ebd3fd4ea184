/*
 * Turns a chore number into a class name through a fixed range table, then into a factory through
 * the list of living registrations, and hands the scene it makes to the director. The two lookups
 * meet in serves(), which compares class names. Registrations join the shared list when
 * constructed and leave it when destroyed, so what opens depends on which are alive at that
 * moment.
 */
#include "decoration/chore_routes.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kLowestRouted = std::numeric_limits<int>::min();  // "10 and below"
constexpr int kLastChore = 188;

// The rows join without gaps, each first being the previous last plus 1, so only numbers above 188
// find no row. The lookup takes the first match, so an overlapping row would lose to the earlier
// one.
constexpr Chore_Route kRoutes[] = {
    {kLowestRouted, 10, "Chores_Process"},
    {11, 18, "chores_Tuglet"},
    {19, 19, "chores_tug_19_color"},
    {20, 25, "chores_Tuglet"},
    {26, 35, "Chores_Plinder"},
    {36, 45, "Chores_ombrix"},
    {46, 55, "Zestrel"},
    {56, 88, "Chores_Morvask"},
    {89, 104, "Chores_ombrix"},
    {105, 121, "Chores_Process"},
    {122, 135, "Chores_Plinder"},
    {136, 155, "chores_Tuglet"},
    {156, 167, "Chores_Plinder"},
    {168, 183, "Chores_Process"},
    {184, kLastChore, "chores_Tuglet"},
};
static_assert(kRoutes[std::size(kRoutes) - 1].last == kLastChore);

// Built on first use, so that registrations made by static objects of any source find it constructed, and it
// outlives them all.
std::vector<const Chore_Scene_Registration*>& registry() {
  static std::vector<const Chore_Scene_Registration*> list;
  return list;
}

}  // namespace

Chore_Scene_Registration::Chore_Scene_Registration(std::string_view scene_class, Chore_Scene_Factory factory)
    : Chore_Scene_Registration(scene_class, {kLowestRouted, kLastChore}, factory) {}

Chore_Scene_Registration::Chore_Scene_Registration(std::string_view scene_class, Chore_Numbers numbers,
                                                   Chore_Scene_Factory factory)
    : scene_class_(scene_class), numbers_(numbers), factory_(factory) {
  // The list keeps this object's address, so the object must stay in place and leave the list when
  // it dies.
  registry().push_back(this);
}

Chore_Scene_Registration::~Chore_Scene_Registration() { std::erase(registry(), this); }

// The class check narrows a wide range: Chores_Plinder with {30, 130} serves 30-35 and 122-130, so
// numbersServed() gives 15.
bool Chore_Scene_Registration::serves(int number) const {
  return factory_ && number >= numbers_.first && number <= numbers_.last && choreSceneClassFor(number) == scene_class_;
}

int Chore_Scene_Registration::numbersServed() const {
  int served = 0;
  for (int number = 1; number <= kLastChore; ++number) served += serves(number);
  return served;
}

std::span<const Chore_Route> choreRoutes() { return kRoutes; }

const Chore_Route* choreRouteFor(int number) {
  for (const Chore_Route& route : kRoutes)
    if (number >= route.first && number <= route.last) return &route;
  return nullptr;
}

std::string_view choreSceneClassFor(int number) {
  const Chore_Route* route = choreRouteFor(number);
  return route ? route->scene_class : std::string_view();
}

Chore_Scene_Factory choreSceneFactoryFor(int number) {
  const std::vector<const Chore_Scene_Registration*>& list = registry();
  // Searching from the back lets the newest registration win; once it is destroyed, the next older
  // one serves again.
  auto newest = std::find_if(list.rbegin(), list.rend(), [number](auto* r) { return r->serves(number); });
  return newest == list.rend() ? nullptr : (*newest)->factory();
}

std::span<const Chore_Scene_Registration* const> choreSceneRegistrations() { return registry(); }

bool openChoreScene(int number) {
  const Chore_Route* route = choreRouteFor(number);
  if (!route) {
    eng::logf("chores", "chore %d has no scene: nothing opens", number);
    return false;
  }
  // A string_view need not end in a null character, which the log's %s relies on, hence the copy.
  const std::string name(route->scene_class);
  Chore_Scene_Factory factory = choreSceneFactoryFor(number);
  if (!factory) {
    eng::logf("chores", "chore %d belongs to %s, which is not in this build: nothing opens", number, name.c_str());
    return false;
  }
  eng::Scene* scene = factory();
  if (!scene) {
    eng::logf("chores", "chore %d: %s gave no scene", number, name.c_str());
    return false;
  }
  eng::Director::instance().replaceScene(scene);
  return true;
}

// 187 gives 188, while 188 and -5 give 1. Testing the range before adding keeps a huge stored
// value from overflowing.
int nextChoreNumber(int stored) { return stored >= 0 && stored < kLastChore ? stored + 1 : 1; }
