/*
 * Feeds property-list text to the particle reader and checks the fields, defaults, clamping and
 * log lines that come out. Small helpers build the XML, so a test states just the keys it cares
 * about. Some tests parse from memory under one fixed name, others write files and go through
 * loadParticleDescription, which also covers loading the same path again. Several reports are made
 * once per file name, so a test that expects one a second time must call forgetLoggedOnce as well
 * as clear the captured lines.
 */
#include "engine/resources/particle_description.h"

#include <limits>

#include "tests/engine/resources/fixture.h"

namespace eng {
namespace {

using ParticleDescriptionTest = testing::ResourceTest;

// Wraps entries in a complete property-list document with a single top-level dictionary. The body
// is inserted unescaped, so it has to be well-formed XML unless a test wants it broken.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\"><dict>\n" +
         body + "</dict></plist>\n";
}

// The value is a whole element, not bare text, so the caller chooses its type: the same key can be
// given an integer, a real, a string or a boolean.
std::string entry(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key>" + value + "\n";
}
// std::to_string writes six decimals, so 0.25 becomes 0.250000. Values such as 1e300 or nan are
// spelled out through entry instead, which keeps their text as written.
std::string real(const std::string& key, double v) { return entry(key, "<real>" + std::to_string(v) + "</real>"); }

// Every call reports under the same name, so within one test a once-per-file line shows up for the
// first parse alone until the log is told to forget.
std::optional<ParticleDescription> parse(const std::string& xml) {
  return parseParticleDescription(xml.data(), xml.size(), "test.plist");
}

// Every field the reader knows, each in a number element of some kind; colours optional.
std::string everyField(bool colours) {
  // The element kinds are mixed on purpose: emitterType is a number inside a string,
  // blendFuncDestination a real, finishParticleSize an integer. Neighbouring fields mostly get
  // different numbers, so a value read into the wrong member shows up.
  std::string body = entry("maxParticles", "<integer>250</integer>") + real("duration", 2.5) +
                     entry("emitterType", "<string>1</string>") + real("angle", 270) + real("angleVariance", 15) +
                     real("speed", 120) + real("speedVariance", 30) + real("particleLifespan", 0.5) +
                     real("particleLifespanVariance", 0.25) + real("gravityx", -10) + real("gravityy", 40) +
                     real("sourcePositionVariancex", 6) + real("sourcePositionVariancey", 7) +
                     real("radialAcceleration", 1) + real("radialAccelVariance", 2) +
                     real("tangentialAcceleration", 3) + real("tangentialAccelVariance", 4) +
                     real("startParticleSize", 64) + real("startParticleSizeVariance", 5) +
                     entry("finishParticleSize", "<integer>-1</integer>") + real("finishParticleSizeVariance", 8) +
                     real("rotationStart", 10) + real("rotationStartVariance", 11) + real("rotationEnd", 12) +
                     real("rotationEndVariance", 13) + real("maxRadius", 100) + real("maxRadiusVariance", 9) +
                     real("minRadius", 3) + real("rotatePerSecond", 45) + real("rotatePerSecondVariance", 5) +
                     entry("blendFuncSource", "<integer>1</integer>") +
                     entry("blendFuncDestination", "<real>771</real>") +
                     entry("textureFileName", "<string>fire dot.png</string>") +
                     entry("positionType", "<integer>2</integer>") + entry("autoRemoveOnFinish", "<true/>") +
                     entry("textureImageData", "<string>H4sIAAAAAAAAA+3BMQEAAADCoPVPbQ</string>");
  // Four colours with four channels each: leaving them out makes exactly 16 fields missing.
  if (colours) {
    body += real("startColorRed", 1) + real("startColorGreen", 0.5) + real("startColorBlue", 0.25) +
            real("startColorAlpha", 0.75) + real("startColorVarianceRed", 0.1) + real("startColorVarianceGreen", 0.2) +
            real("startColorVarianceBlue", 0.3) + real("startColorVarianceAlpha", 0.4) + real("finishColorRed", 0) +
            real("finishColorGreen", 0.125) + real("finishColorBlue", 0.375) + real("finishColorAlpha", 0) +
            real("finishColorVarianceRed", 0.5) + real("finishColorVarianceGreen", 0.6) +
            real("finishColorVarianceBlue", 0.7) + real("finishColorVarianceAlpha", 0.8);
  }
  return body;
}

TEST_F(ParticleDescriptionTest, ReadsEveryFieldInAnyNumberElement) {
  auto d = parse(plist(everyField(true)));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->maxParticles, 250);
  EXPECT_FLOAT_EQ(d->duration, 2.5f);
  EXPECT_EQ(d->emitterType, 1);
  EXPECT_FLOAT_EQ(d->angle, 270);
  EXPECT_FLOAT_EQ(d->angleVariance, 15);
  EXPECT_FLOAT_EQ(d->speed, 120);
  EXPECT_FLOAT_EQ(d->speedVariance, 30);
  EXPECT_FLOAT_EQ(d->lifespan, 0.5f);
  EXPECT_FLOAT_EQ(d->lifespanVariance, 0.25f);
  // The x and y keys are read separately and joined into one vector, with their signs kept.
  EXPECT_EQ(d->gravity, Vec2(-10, 40));
  EXPECT_EQ(d->sourcePositionVariance, Vec2(6, 7));
  EXPECT_FLOAT_EQ(d->radialAcceleration, 1);
  EXPECT_FLOAT_EQ(d->radialAccelVariance, 2);
  EXPECT_FLOAT_EQ(d->tangentialAcceleration, 3);
  EXPECT_FLOAT_EQ(d->tangentialAccelVariance, 4);
  EXPECT_FLOAT_EQ(d->startSize, 64);
  EXPECT_FLOAT_EQ(d->startSizeVariance, 5);
  EXPECT_FLOAT_EQ(d->finishSize, 64) << "the file's -1 is the format's same as start";
  EXPECT_FLOAT_EQ(d->finishSizeVariance, 8);
  EXPECT_FLOAT_EQ(d->rotationStart, 10);
  EXPECT_FLOAT_EQ(d->rotationStartVariance, 11);
  EXPECT_FLOAT_EQ(d->rotationEnd, 12);
  EXPECT_FLOAT_EQ(d->rotationEndVariance, 13);
  // The four channels differ, so a swapped pair would fail the comparison.
  EXPECT_EQ(d->startColor, (Color4F{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(d->startColorVariance, (Color4F{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(d->finishColor, (Color4F{0, 0.125f, 0.375f, 0}));
  EXPECT_EQ(d->finishColorVariance, (Color4F{0.5f, 0.6f, 0.7f, 0.8f}));
  EXPECT_FLOAT_EQ(d->maxRadius, 100);
  EXPECT_FLOAT_EQ(d->maxRadiusVariance, 9);
  EXPECT_FLOAT_EQ(d->minRadius, 3);
  EXPECT_FLOAT_EQ(d->rotatePerSecond, 45);
  EXPECT_FLOAT_EQ(d->rotatePerSecondVariance, 5);
  EXPECT_EQ(d->blendFuncSource, 1);
  // Written as a real in the file, yet read into a whole number.
  EXPECT_EQ(d->blendFuncDestination, 771);
  EXPECT_EQ(d->textureFileName, "fire dot.png");
  EXPECT_EQ(d->positionType, 2);
  EXPECT_TRUE(d->autoRemoveOnFinish);
  // 250 particles over a lifespan of 0.5 seconds.
  EXPECT_FLOAT_EQ(d->emissionRate(), 500);
  EXPECT_TRUE(logs_.empty());
}

TEST_F(ParticleDescriptionTest, BrokenFilesGiveNothingWithOneLogLine) {
  // The shortened case stops at 200 characters, inside the value of maxParticles, so its elements
  // are never closed. The last case is well-formed XML but holds an array where the dictionary
  // should be.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"cut short", plist(real("maxParticles", 10)).substr(0, 200)},
      {"not XML", "maxParticles = 10"},
      {"no dict", "<plist version=\"1.0\"><array><real>1</real></array></plist>"},
  };
  for (const auto& [what, xml] : cases) {
    logs_.clear();
    EXPECT_FALSE(parse(xml)) << what;
    // All cases share one name and the log is not told to forget between them, so a file that
    // cannot be read must be reported each time.
    EXPECT_EQ(logsContaining("test.plist"), 1u) << what;
  }
}

TEST_F(ParticleDescriptionTest, MissingFieldsTakeTheDefaultsWithOneLogLine) {
  auto d = parse(plist(real("speed", 5) + entry("autoRemoveOnFinish", "<false/>")));
  ASSERT_TRUE(d);
  // Compared with a default-constructed description instead of literal numbers, so changing a
  // default does not break this test.
  const ParticleDescription defaults;
  EXPECT_FLOAT_EQ(d->speed, 5);
  EXPECT_EQ(d->maxParticles, defaults.maxParticles);
  EXPECT_FLOAT_EQ(d->duration, defaults.duration);
  EXPECT_FLOAT_EQ(d->lifespan, defaults.lifespan);
  EXPECT_FLOAT_EQ(d->startSize, defaults.startSize);
  EXPECT_EQ(d->startColor, defaults.startColor);
  EXPECT_EQ(d->blendFuncSource, defaults.blendFuncSource);
  EXPECT_EQ(d->textureFileName, "");
  EXPECT_FALSE(d->autoRemoveOnFinish);
  EXPECT_EQ(logs_.size(), 1u);
  EXPECT_EQ(logsContaining("lacks"), 1u);
  parse(plist(real("speed", 5)));
  EXPECT_EQ(logs_.size(), 1u);  // once per file

  logs_.clear();
  // Clearing logs_ empties just the captured lines. Without this call the missing-fields line for
  // the same name would stay suppressed.
  forgetLoggedOnce();
  auto colourless = parse(plist(everyField(false)));
  ASSERT_TRUE(colourless);
  EXPECT_EQ(colourless->finishColor, defaults.finishColor);
  // The line gives the full count but names the first four fields only, which keeps it short when
  // many are absent.
  EXPECT_EQ(logsContaining("lacks 16 fields (startColorRed, startColorGreen, startColorBlue, startColorAlpha, ...)"),
            1u);
}

TEST_F(ParticleDescriptionTest, AbsurdValuesAreSanitised) {
  struct Case {
    std::string value;
    int maxParticles;
  };
  // Finite values too large and infinity end at the cap, negatives at 0, and fractions are cut
  // off, so 12.9 gives 12. Both nan and text that is no number read as 100.
  const Case cases[] = {
      {"<integer>1000000000</integer>", ParticleDescription::kMaxParticlesCap},
      {"<real>1e300</real>", ParticleDescription::kMaxParticlesCap},
      {"<integer>-40</integer>", 0},
      {"<real>nan</real>", 100},
      {"<real>inf</real>", ParticleDescription::kMaxParticlesCap},
      {"<string>lots</string>", 100},
      {"<real>12.9</real>", 12},
  };
  for (const Case& c : cases) {
    // The other fields are the same in each case, so their expectations below do not depend on the
    // maxParticles value being tried.
    auto d = parse(plist(entry("maxParticles", c.value) + real("duration", -7) + real("particleLifespan", -2) +
                         entry("emitterType", "<integer>9</integer>") +
                         entry("positionType", "<real>1e20</real>") + entry("startColorRed", "<real>40</real>") +
                         entry("blendFuncSource", "<real>1e30</real>") + entry("speed", "<real>nan</real>")));
    ASSERT_TRUE(d) << c.value;
    EXPECT_EQ(d->maxParticles, c.maxParticles) << c.value;
    EXPECT_FLOAT_EQ(d->duration, -1);
    EXPECT_FLOAT_EQ(d->lifespan, 0);
    // A lifespan brought up to 0 gives a rate of 0 instead of a division by zero, whatever
    // maxParticles is.
    EXPECT_FLOAT_EQ(d->emissionRate(), 0);
    // Unknown kinds fall back to 0: the 9 given here and the 1e20 given for positionType are not
    // clamped to a nearest valid number.
    EXPECT_EQ(d->emitterType, 0);
    EXPECT_EQ(d->positionType, 0);
    EXPECT_FLOAT_EQ(d->startColor.r, 1);
    // 1e30 does not fit an int, so it stops at the largest one, 2^31 - 1.
    EXPECT_EQ(d->blendFuncSource, 2147483647);
    EXPECT_FLOAT_EQ(d->speed, 0);
  }
  // Three of the cases exceed the cap, yet they share a file name and so produce one line between
  // them.
  EXPECT_EQ(logsContaining("capped"), 1u);  // logged once per file
  // The problems are joined into one line in the reader's own order: speed comes first here
  // although it was written last in the body.
  EXPECT_EQ(logsContaining("values out of range: speed nan read as 0, duration -7 read as -1, "
                           "particleLifespan -2 read as 0"),
            1u);
}

// What reads a size or a lifespan can rely on it: a chore that shrinks a smell one size a move must reach its end.
// The file's -1 is "same as start"; anything else out of range or not finite is clamped, with one line.
TEST_F(ParticleDescriptionTest, SizesAndLifespansAreBroughtIntoRangeWithOneLine) {
  // In each row -1 takes the start size of 40, while -5 is merely negative and becomes 0. A
  // lifespan of nan reads as 1 but minus infinity as 0, so the two are not treated alike. Sizes
  // stop at 1024 and lifespans at 600.
  const struct {
    const char* finish;
    const char* lifespan;
    float finishSize;
    float lifespanRead;
    const char* logged;  // nullptr: nothing
  } cases[] = {
      {"<real>-1</real>", "<real>0.8</real>", 40, 0.8f, nullptr},
      {"<real>0.5</real>", "<real>0.8</real>", 0.5f, 0.8f, nullptr},
      {"<real>1e9</real>", "<real>0.8</real>", ParticleDescription::kMaxSize, 0.8f,
       "finishParticleSize 1e+09 read as 1024"},
      {"<real>1e38</real>", "<real>nan</real>", ParticleDescription::kMaxSize, 1,
       "particleLifespan nan read as 1, finishParticleSize 1e+38 read as 1024"},
      {"<real>inf</real>", "<real>-inf</real>", ParticleDescription::kMaxSize, 0,
       "particleLifespan -inf read as 0, finishParticleSize inf read as 1024"},
      {"<real>-5</real>", "<real>1e9</real>", 0, ParticleDescription::kMaxLifespan,
       "particleLifespan 1e+09 read as 600, finishParticleSize -5 read as 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finish);
    logs_.clear();
    // All rows use the same file name, so without this only the first row with something to report
    // would log it.
    forgetLoggedOnce();
    auto d = parse(plist(real("startParticleSize", 40) + entry("finishParticleSize", c.finish) +
                         entry("particleLifespan", c.lifespan)));
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->finishSize, c.finishSize);
    EXPECT_FLOAT_EQ(d->lifespan, c.lifespanRead);
    // The other fields are absent as well and have a line of their own, so the count looks for the
    // range message and not for the total.
    EXPECT_EQ(logsContaining("values out of range"), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_EQ(logsContaining(c.logged), 1u);
    }
  }
}

// The rate is maxParticles / lifespan, finite however short the lifespan.
TEST_F(ParticleDescriptionTest, TheEmissionRateIsFiniteForAnyLifespan) {
  struct Case {
    double lifespan;
    float rate;
  };
  constexpr float kMax = std::numeric_limits<float>::max();
  // 100 / 0.5 is 200. 100 / 1e-38 would be 1e40, beyond the largest float of about 3.4e38, so the
  // rate stops there. 1e-45 rounds to the smallest positive float, so it is still not zero.
  const Case cases[] = {{0.5, 200}, {1e-38, kMax}, {1e-45, kMax}};
  for (const Case& c : cases) {
    // The fields are set directly, without the parser, so emissionRate itself has to cope with
    // such lifespans.
    ParticleDescription d;
    d.maxParticles = 100;
    d.lifespan = static_cast<float>(c.lifespan);
    EXPECT_FLOAT_EQ(d.emissionRate(), c.rate) << c.lifespan;
  }
}

TEST_F(ParticleDescriptionTest, LoadsFromTheAssetFolderAndReportsMissingOnce) {
  write("effects/fire.plist", plist(real("finishParticleSize", 3)));
  useFolderAsRoot();
  auto d = loadParticleDescription("effects/fire.plist");
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->finishSize, 3);
  EXPECT_FALSE(loadParticleDescription("effects/none.plist"));
  // The second attempt must fail as well, but without adding another line.
  EXPECT_FALSE(loadParticleDescription("effects/none.plist"));
  EXPECT_EQ(logsContaining("effects/none.plist"), 1u);
}

// Readings are kept from one load to the next while the bytes stay the same: a rewrite of the same length is read
// afresh, and a file with something to report reports it again once the log forgets it.
TEST_F(ParticleDescriptionTest, ALoadAgainGivesWhatTheFileNowSays) {
  useFolderAsRoot();
  // Every field is present and in range, so loading this file logs nothing; the count of one
  // further down relies on that.
  const std::string first = plist(everyField(true));
  std::string second = first;
  // Swaps 250 for 260 within the 22 characters of the element. With the length unchanged, a reader
  // that compared sizes alone would miss the rewrite.
  second.replace(second.find("<integer>250</integer>"), 22, "<integer>260</integer>");
  ASSERT_EQ(second.size(), first.size());
  write("fire.plist", first);
  ASSERT_TRUE(loadParticleDescription("fire.plist"));
  // The bytes are the same as in the load before, so a kept reading may answer; it must be
  // complete, hence the checks on a count, a name and a real number.
  const auto again = loadParticleDescription("fire.plist");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->maxParticles, 250);
  EXPECT_EQ(again->textureFileName, "fire dot.png");
  EXPECT_FLOAT_EQ(again->speed, 120);
  write("fire.plist", second);
  const auto rewritten = loadParticleDescription("fire.plist");
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(rewritten->maxParticles, 260);
  write("fire.plist", "broken");
  // A file that no longer parses gives nothing, even though earlier contents of the same path were
  // read successfully.
  EXPECT_FALSE(loadParticleDescription("fire.plist"));
  EXPECT_EQ(logsContaining("fire.plist"), 1u);

  write("thin.plist", plist(real("speed", 5)));
  // The second pass finds the same bytes, so a kept reading has to carry its missing-fields report
  // along and give it again once the log has forgotten.
  for (int load = 0; load < 2; ++load) {
    logs_.clear();
    forgetLoggedOnce();
    const auto thin = loadParticleDescription("thin.plist");
    ASSERT_TRUE(thin);
    EXPECT_FLOAT_EQ(thin->speed, 5);
    EXPECT_EQ(logsContaining("thin.plist\" lacks"), 1u) << "load " << load;
  }
}

}  // namespace
}  // namespace eng
