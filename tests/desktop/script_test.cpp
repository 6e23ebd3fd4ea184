/*
 * Feeds short scripts to parseScript and checks the ParseResult, which holds either an error text
 * or the parsed commands. The first three tests cover accepted input: each command, whitespace and
 * line endings, and points exactly on the screen's border. The last runs a table of bad scripts
 * and compares the full error text, so rewording a message in the parser means changing the table
 * too.
 */
#include "desktop/script.h"

#include <gtest/gtest.h>

namespace chores_desktop {
namespace {

TEST(ScriptTest, ParsesEveryCommandAndSkipsComments) {
  ParseResult r = parseScript(
      "# first launch\n"
      "wait 8.7\n"
      "tap 367 118   # play\n"
      "\n"
      "down 1 2\nmove 3 4\nup 5 6\n"
      "drag 10 20 30 40 0.5\n"
      "key back\nscreenshot title\ndump\nbackground\nforeground\n"
      "pinch 384 512 100 300 0.5\npan2 31 2 33 4 0.25\n");
  // The assertion ends the test here on a parse error, and the message is read from r.error only
  // in that case.
  ASSERT_FALSE(r.error) << *r.error;
  // Must stay fatal, because the checks below index up to commands[12].
  ASSERT_EQ(r.commands.size(), 13u);
  EXPECT_EQ(r.commands[0].kind, Command::Kind::Wait);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 8.7);
  EXPECT_EQ(r.commands[1].kind, Command::Kind::Tap);
  EXPECT_EQ(r.commands[1].line, 3);
  EXPECT_FLOAT_EQ(r.commands[1].x, 367);
  EXPECT_EQ(r.commands[5].kind, Command::Kind::Drag);
  EXPECT_FLOAT_EQ(r.commands[5].y2, 40);
  EXPECT_DOUBLE_EQ(r.commands[5].seconds, 0.5);
  EXPECT_EQ(r.commands[7].name, "title");
  EXPECT_EQ(r.commands[11].kind, Command::Kind::Pinch);
  // A pinch has no second point: x2 and y2 carry its start and end distances instead.
  EXPECT_FLOAT_EQ(r.commands[11].x2, 100);
  EXPECT_FLOAT_EQ(r.commands[11].y2, 300);
  EXPECT_EQ(r.commands[12].kind, Command::Kind::Pan2);
  EXPECT_DOUBLE_EQ(r.commands[12].seconds, 0.25);
}

TEST(ScriptTest, TabsAndTheCarriageReturnsOfCrlfLinesAreText) {
  ParseResult r = parseScript("wait\t1\r\ntap 1 2\t# Play\r\n");
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.commands.size(), 2u);
}

// Both limits are inclusive, for derived fingers too. The pinch at x 384 with distance 768 puts
// its fingers at 384 - 384 = 0 and 384 + 384 = 768, and pan2 reaches 30 - 30 = 0 at its start and
// 738 + 30 = 768 at its end.
TEST(ScriptTest, PointsOnTheEdgeOfTheScreenAreTouchable) {
  ParseResult r = parseScript(
      "tap 0 0\ntap 768 1024\ndrag 0 1024 768 0 1\npinch 384 512 768 0 1\npinch 100 0 200 0 1\n"
      "pan2 30 0 738 1024 1\n");
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.commands.size(), 6u);
}

TEST(ScriptTest, ABadLineStopsEverythingWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Some rows pin which check wins. With both a 0xff and a 0x1b byte in one word, the control byte
  // is reported rather than the bad number, while 0xff alone gets as far as the number check. The
  // first pinch is fine at distance 50 (x 75 to 125) and fails only at 300, where 100 - 150 = -50.
  const Case cases[] = {
      {"wait 1\njump 3\n", "script:2: unknown command 'jump'"},
      {"tap 1\n", "script:1: tap takes 2 numbers"},
      {"tap 1 x\n", "script:1: 'x' is not a number"},
      {"wait -1\n", "script:1: wait needs a time of 0 or more"},
      {"wait 1\nwait 1e9\n", "script:2: wait takes at most a day (86400 seconds)"},
      {"wait 35791394\n", "script:1: wait takes at most a day (86400 seconds)"},
      {"drag 1 2 3 4 86400.5\n", "script:1: drag takes at most a day (86400 seconds)"},
      {"wait nan\n", "script:1: 'nan' is not a number"},
      {"key home\n", "script:1: the only key is 'key back'"},
      // A name that would leave the screenshots folder or name the folder itself.
      {"screenshot ../x\n", "script:1: a screenshot name may not contain '/' or be '.' or '..'"},
      {"screenshot ..\n", "script:1: a screenshot name may not contain '/' or be '.' or '..'"},
      {"screenshot .\n", "script:1: a screenshot name may not contain '/' or be '.' or '..'"},
      {"screenshot a b\n", "script:1: screenshot takes one name"},
      {"dump now\n", "script:1: dump takes nothing"},
      {"drag 1 2 3 4\n", "script:1: drag takes 5 numbers"},
      {"pinch 1 2 -3 4 1\n", "script:1: pinch needs distances of 0 or more"},
      {"pan2 1 2 3 4 -1\n", "script:1: pan2 needs a time of 0 or more"},
      // No finger can touch off the screen: every point of every finger lies in 0-768 by 0-1024.
      {"wait 1\ntap 384 -0.5\n", "script:2: the point (384, -0.5) is off the screen (x 0-768, y 0-1024)"},
      {"down 769 10\n", "script:1: the point (769, 10) is off the screen (x 0-768, y 0-1024)"},
      {"move -1 10\n", "script:1: the point (-1, 10) is off the screen (x 0-768, y 0-1024)"},
      {"up 10 1025\n", "script:1: the point (10, 1025) is off the screen (x 0-768, y 0-1024)"},
      {"drag 424 41 569 -110 1\n", "script:1: the point (569, -110) is off the screen (x 0-768, y 0-1024)"},
      // pinch: the fingers lie D/2 either side of the centre, at the wider of the two distances.
      {"pinch 100 500 50 300 1\n", "script:1: the point (-50, 500) is off the screen (x 0-768, y 0-1024)"},
      {"pinch 700 500 200 20 1\n", "script:1: the point (800, 500) is off the screen (x 0-768, y 0-1024)"},
      // pan2: the fingers lie 30 either side of the centre, at the start and at the end.
      {"pan2 20 500 400 500 1\n", "script:1: the point (-10, 500) is off the screen (x 0-768, y 0-1024)"},
      {"pan2 400 500 750 500 1\n", "script:1: the point (780, 500) is off the screen (x 0-768, y 0-1024)"},
      // No text: a control byte anywhere, a comment included; a word's other bytes are shown, never echoed.
      {"wait 1\n# a comment \x01\n", "script:2: the script is not text (a byte 0x01)"},
      {"tap 1 \xff\x1b[2J\n", "script:1: the script is not text (a byte 0x1b)"},
      {"tap 1 \xff\n", "script:1: '\\xff' is not a number"},
  };
  for (const Case& c : cases) {
    ParseResult r = parseScript(c.text);
    // Fatal because the next line dereferences the error; a failure prints the script and skips
    // the remaining rows.
    ASSERT_TRUE(r.error) << c.text;
    EXPECT_EQ(*r.error, c.error);
    // Commands from good lines before the bad one are dropped as well, as in the row where "wait
    // 1" precedes "jump 3".
    EXPECT_TRUE(r.commands.empty());
  }
}

}  // namespace
}  // namespace chores_desktop
