#include "decoration/chore_routes.h"

#include <string>

#include "chores/process/chores_process.h"
#include "colouring/chores_tug_19_color.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kLowestRouted = -2147483647 - 1;  // "10 and below"
constexpr int kLastChore = 188;

// Factories are filled in as the chore scene classes arrive.
constexpr Chore_Route kRoutes[] = {
    {kLowestRouted, 10, "Chores_Process", &Chores_Process::createScene},
    {11, 18, "chores_Tuglet", nullptr},
    {19, 19, "chores_tug_19_color", &chores_tug_19_color::createScene},
    {20, 25, "chores_Tuglet", nullptr},
    {26, 35, "Chores_Plinder", nullptr},
    {36, 45, "Chores_ombrix", nullptr},
    {46, 55, "Zestrel", nullptr},
    {56, 88, "Chores_Morvask", nullptr},
    {89, 104, "Chores_ombrix", nullptr},
    {105, 121, "Chores_Process", &Chores_Process::createScene},
    {122, 135, "Chores_Plinder", nullptr},
    {136, 155, "chores_Tuglet", nullptr},
    {156, 167, "Chores_Plinder", nullptr},
    {168, 183, "Chores_Process", &Chores_Process::createScene},
    {184, kLastChore, "chores_Tuglet", nullptr},
};

}  // namespace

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

bool openChoreScene(int number) {
  const Chore_Route* route = choreRouteFor(number);
  if (!route) {
    eng::logf("chores", "chore %d has no scene: nothing opens", number);
    return false;
  }
  if (!route->factory) {
    const std::string name(route->scene_class);
    eng::logf("chores", "chore %d belongs to %s, which is not in this build: nothing opens", number, name.c_str());
    return false;
  }
  eng::Scene* scene = route->factory();
  if (!scene) {
    eng::logf("chores", "chore %d: %s gave no scene", number, std::string(route->scene_class).c_str());
    return false;
  }
  eng::Director::instance().replaceScene(scene);
  return true;
}

int nextChoreNumber(int stored) { return stored >= 0 && stored < kLastChore ? stored + 1 : 1; }
