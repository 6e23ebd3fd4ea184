// The chore route table: which class owns each number, the factories the scenes register for their numbers, and
// what opening a number does with and without one.
#include "decoration/chore_routes.h"
#include "engine/testing/recorder.h"
#include "tests/app/app_fixture.h"

namespace {

// The class name is how the tests recognise this scene once it is running.
eng::Scene* standInScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->setClassName("Stand_In");
  return scene;
}
// Stands for a factory that is registered but fails to make its scene.
eng::Scene* noScene() { return nullptr; }

TEST(ChoreRouteTest, EveryNumberGoesToTheSceneThatOwnsIt) {
  // Mostly the first and last number of each range, where an off-by-one would show. Number 19 has
  // a class of its own in the middle of the chores_Tuglet numbers, and 189 is the first that
  // nobody owns.
  const std::pair<int, const char*> table[] = {
      {0, "Chores_Process"},     {1, "Chores_Process"},       {9, "Chores_Process"},    {10, "Chores_Process"},
      {11, "chores_Tuglet"},     {18, "chores_Tuglet"},       {19, "chores_tug_19_color"},
      {25, "chores_Tuglet"},     {26, "Chores_Plinder"},      {35, "Chores_Plinder"},   {36, "Chores_ombrix"},
      {45, "Chores_ombrix"},     {46, "Zestrel"},             {55, "Zestrel"},          {56, "Chores_Morvask"},
      {88, "Chores_Morvask"},    {89, "Chores_ombrix"},       {104, "Chores_ombrix"},   {105, "Chores_Process"},
      {121, "Chores_Process"},   {122, "Chores_Plinder"},     {135, "Chores_Plinder"},  {136, "chores_Tuglet"},
      {155, "chores_Tuglet"},    {156, "Chores_Plinder"},     {167, "Chores_Plinder"},  {168, "Chores_Process"},
      {183, "Chores_Process"},   {184, "chores_Tuglet"},      {187, "chores_Tuglet"},   {188, "chores_Tuglet"},
      {189, ""},
  };
  for (const auto& [number, scene] : table) EXPECT_EQ(choreSceneClassFor(number), scene) << number;
  // A stored -3 is read as 0 by the launch, so it opens chore 1.
  EXPECT_EQ(choreSceneClassFor(nextChoreNumber(-3)), "Chores_Process");

  // One table: ranges in order, none overlapping, nothing missing up to 188.
  std::span<const Chore_Route> routes = choreRoutes();
  // Each range must start one past the end of the last, so a gap and an overlap both fail here.
  for (size_t i = 1; i < routes.size(); ++i) EXPECT_EQ(routes[i].first, routes[i - 1].last + 1) << i;
  EXPECT_EQ(routes.back().last, 188);
}

TEST(ChoreRouteTest, EverySceneInTheBuildServesNumbersItsClassOwns) {
  ASSERT_FALSE(choreSceneRegistrations().empty());
  for (const Chore_Scene_Registration* r : choreSceneRegistrations()) {
    SCOPED_TRACE(std::string(r->sceneClass()));
    EXPECT_GT(r->numbersServed(), 0);  // a misspelt class would serve nothing and go unnoticed
  }
  // The Process scene serves all 43 of its numbers, in three ranges.
  int process = 0;
  // The comparison adds 1 for each match: 1 to 10, 105 to 121 and 168 to 183 give 10 + 17 + 16 =
  // 43.
  for (int number = 1; number <= 188; ++number) process += choreSceneClassFor(number) == "Chores_Process";
  EXPECT_EQ(process, 43);
  for (int number = 1; number <= 188; ++number) {
    if (choreSceneClassFor(number) == "Chores_Process") {
      EXPECT_NE(choreSceneFactoryFor(number), nullptr) << number;
    }
  }
}

TEST(ChoreRouteTest, ARegistrationServesItsClassesNumbersInsideItsRange) {
  struct Case {
    const char* scene_class;
    Chore_Numbers numbers;
    int served;
    std::vector<int> yes, no;
  };
  // A registration serves the numbers that are both in its range and owned by its class.
  // Chores_Morvask owns 56 to 88, so a range of 80 to 100 leaves 80 to 88, which is 9 numbers.
  const Case cases[] = {
      {"Zestrel", {-1000, 1000}, 10, {46, 55}, {45, 56}},
      {"chores_Tuglet", {11, 18}, 8, {11, 18}, {19, 20, 136}},
      {"chores_tug_19_color", {19, 19}, 1, {19}, {18, 20}},
      {"Chores_Morvask", {80, 100}, 9, {80, 88}, {79, 89}},
      {"Chores_Plinder", {36, 45}, 0, {}, {36, 40}},  // the range holds none of its class's numbers
      {"Zestral", {1, 188}, 0, {}, {46}},             // misspelt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene_class);
    // Lives for one pass of the loop, so it is withdrawn before the next case registers its own.
    const Chore_Scene_Registration r{c.scene_class, c.numbers, &standInScene};
    EXPECT_EQ(r.numbersServed(), c.served);
    for (int number : c.yes) {
      EXPECT_TRUE(r.serves(number)) << number;
      EXPECT_EQ(choreSceneFactoryFor(number), &standInScene) << number;
    }
    for (int number : c.no) EXPECT_FALSE(r.serves(number)) << number;
  }
  // Without a range it serves every number of its class.
  const Chore_Scene_Registration all{"Chores_ombrix", &standInScene};
  // 36 to 45 and 89 to 104, so 10 + 16 = 26.
  EXPECT_EQ(all.numbersServed(), 26);
}

TEST(ChoreRouteTest, TheNewerRegistrationServesWhileItLives) {
  const Chore_Scene_Factory built = choreSceneFactoryFor(1);
  ASSERT_NE(built, nullptr);
  {
    const Chore_Scene_Registration standIn{"Chores_Process", {1, 1}, &standInScene};
    EXPECT_EQ(choreSceneFactoryFor(1), &standInScene);
    EXPECT_EQ(choreSceneFactoryFor(2), built);
  }
  EXPECT_EQ(choreSceneFactoryFor(1), built);
}

class ChoreOpenTest : public AppTest {};

TEST_F(ChoreOpenTest, OpeningANumberHandsItsScenesSceneToTheDirectorOrLogsWhyNot) {
  launch();
  // Drops what the launch logged, so that the log checks below see only what opening a chore
  // writes.
  recorder_.clear();
  {
    const Chore_Scene_Registration standIn{"Zestrel", &standInScene};
    EXPECT_TRUE(openChoreScene(50));
    // Opening only hands the scene to the director; it becomes the running scene once a frame has
    // passed.
    driver_.advance(1);
    EXPECT_EQ(runningClass(), "Stand_In");
  }
  // A successful opening logs nothing.
  EXPECT_TRUE(recorder_.eventsOf("log").empty());

  struct Case {
    int number;
    Chore_Scene_Factory factory;
    const char* line;
  };
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus is applied. The case also shows that negative numbers fall to Chores_Process.
  const Case cases[] = {
      {189, nullptr, "chore 189 has no scene: nothing opens"},
      {-2147483647 - 1, &noScene, "chore -2147483648: Chores_Process gave no scene"},
      {46, &noScene, "chore 46: Zestrel gave no scene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    recorder_.clear();
    // The range is the one number under test, so every other number keeps the scene it had.
    const Chore_Scene_Registration r{choreSceneClassFor(c.number), {c.number, c.number}, c.factory};
    EXPECT_FALSE(openChoreScene(c.number));
    ASSERT_EQ(recorder_.eventsOf("log").size(), 1u);
    EXPECT_EQ(recorder_.eventsOf("log")[0].str("text"), std::string("chores: ") + c.line);
    // A failed opening must leave no scene queued, or the player would still be taken away from
    // the current one.
    EXPECT_EQ(eng::Director::instance().nextScene(), nullptr);
  }
  // A number whose class has no scene in this build: one line, nothing opens.
  for (int number = 1; number <= 188; ++number) {
    // Looks for the first number without a factory and stops after checking it. Which number that
    // is depends on the scenes in the build, so the expected line is put together from the number
    // and its class.
    if (choreSceneFactoryFor(number)) continue;
    recorder_.clear();
    EXPECT_FALSE(openChoreScene(number));
    const std::string line = "chore " + std::to_string(number) + " belongs to " +
                             std::string(choreSceneClassFor(number)) + ", which is not in this build: nothing opens";
    ASSERT_EQ(recorder_.eventsOf("log").size(), 1u);
    EXPECT_EQ(recorder_.eventsOf("log")[0].str("text"), "chores: " + line);
    break;
  }
}

}  // namespace
