// Chore 25 with the smell's description as a bad or unusual file leaves it: the chore lowers the end size one a
// spraying move and ends at 1 or less, so the end size the description gives must be one it can reach.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/resources/assets.h"
#include "tests/chores/tuglet/tuglet_fixture.h"

namespace {

using eng::Vec2;

class DressSmellTest : public TugletTest {};

TEST_F(DressSmellTest, TheSmellIsSprayedAwayWhateverEndSizeItsDescriptionGives) {
  std::string description;
  {
    std::ifstream in(std::string(CHORES_ASSETS_DIR) + "/dress_smell_particle1.plist");
    description.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string ours = "<key>finishParticleSize</key><real>30</real>";
  ASSERT_NE(description.find(ours), std::string::npos);
  const struct {
    const char* value;
    float endSize;  // as the chore starts
  } cases[] = {
      {"-1", 40},  // the format's "same as start": the start size is 40
      {"0.5", 0.5f},
      {"1e9", eng::ParticleDescription::kMaxSize},
      {"1e38", eng::ParticleDescription::kMaxSize},
      {"inf", eng::ParticleDescription::kMaxSize},
  };
  const std::filesystem::path root = eng::Assets::root();
  struct Restore {
    std::filesystem::path root;
    ~Restore() { eng::Assets::setRoot(root); }
  } restore{root};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::filesystem::path assets = dataDir_ / (std::string("assets ") + c.value);
    std::filesystem::create_directories(assets);
    std::string changed = description;
    changed.replace(changed.find(ours), ours.size(),
                    std::string("<key>finishParticleSize</key><real>") + c.value + "</real>");
    std::ofstream(assets / "dress_smell_particle1.plist") << changed;
    eng::Assets::setRoot(assets);

    chores_Tuglet* scene = open(25);
    ASSERT_NE(scene, nullptr);
    chores_Tuglet& t = *scene;
    EXPECT_FLOAT_EQ(t.Smell_Particle_T25->endSize(), c.endSize);
    ASSERT_TRUE(waitForStage(t, 1, 0.6));
    press({660, 144});
    ASSERT_EQ(t.Stage_T25, 2);
    int moves = 0;
    while (t.Stage_T25 == 2 && moves < 2000) move({385.0f + static_cast<float>(++moves % 2), 502});
    EXPECT_EQ(t.Stage_T25, 3) << "after " << moves << " moves";
    EXPECT_LE(moves, std::max(1, static_cast<int>(c.endSize)));
    lift({385, 502});
  }
}

}  // namespace
