// The set-up's memo of particle descriptions: emitters made while one is alive are those the file would give, the
// file is read once while it lives, and a later set-up reads it again.
#include <string>

#include "chores/kit/layout.h"
#include "engine/base/ref.h"
#include "engine/resources/particle_description.h"
#include "tests/engine/resources/fixture.h"

namespace {

using DescriptionMemoTest = eng::testing::ResourceTest;

std::string plistWithFinishSize(int size) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
         "<key>maxParticles</key><real>7</real>\n<key>finishParticleSize</key><real>" +
         std::to_string(size) + "</real>\n</dict></plist>\n";
}

TEST_F(DescriptionMemoTest, ReadsAFileOncePerSetUpAndGivesWhatTheFileGives) {
  write("fire.plist", plistWithFinishSize(3));
  useFolderAsRoot();
  {
    const kit::Description_Memo memo;
    eng::ParticleSystem* first = kit::particles("fire.plist", {10, 20});
    // Changed under a live memo: the set-up keeps what it read.
    write("fire.plist", plistWithFinishSize(5));
    eng::ParticleSystem* second = kit::hiddenEndless("fire.plist", {0, 0});
    eng::ParticleSystem* missing = kit::particles("none.plist", {0, 0});
    kit::particles("none.plist", {0, 0});
    EXPECT_FLOAT_EQ(first->description().finishSize, 3);
    EXPECT_FLOAT_EQ(second->description().finishSize, 3);
    EXPECT_EQ(first->totalParticles(), 7);
    EXPECT_EQ(first->resourceName(), "fire.plist");
    EXPECT_EQ(first->position(), eng::Vec2(10, 20));
    // A missing file: the fallback under its name, as without a memo.
    const eng::ParticleSystem* plain = eng::ParticleSystem::create("none.plist");
    EXPECT_EQ(missing->resourceName(), "none.plist");
    EXPECT_EQ(missing->totalParticles(), plain->totalParticles());
    EXPECT_FLOAT_EQ(missing->description().lifespan, plain->description().lifespan);
  }
  // The next set-up reads the file again, as does an emitter made with no memo alive.
  {
    const kit::Description_Memo memo;
    EXPECT_FLOAT_EQ(kit::particles("fire.plist", {0, 0})->description().finishSize, 5);
  }
  write("fire.plist", plistWithFinishSize(6));
  EXPECT_FLOAT_EQ(kit::particles("fire.plist", {0, 0})->description().finishSize, 6);
  eng::AutoreleasePool::instance().drain();
}

}  // namespace
