// A saved run that proves where it ends: the check line the tools write, read
// back only in its exact form, the verdict on a run that ends as written, on
// one changed, and on one made by other rules; and the rules' version, which
// must move whenever the golden reports do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "play/Input.h"
#include "run/Run.h"
#include "run/RunCheck.h"
#include "run/RunReport.h"

namespace {

std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

uint64_t fnv1a(std::string_view bytes) {
  Fnv1a h;
  h.addBytes(bytes);
  return h.hash;
}

TEST(RunCheck, HashesBytesAsFnv1a64) {
  // The published test vectors of FNV-1a 64.
  EXPECT_EQ(hex(fnv1a("")), "cbf29ce484222325");
  EXPECT_EQ(hex(fnv1a("a")), "af63dc4c8601ec8c");
  EXPECT_EQ(hex(fnv1a("foobar")), "85944171f73967e8");
  // A byte above 0x7f is not sign-extended into the hash.
  Fnv1a high;
  high.hash ^= 0xffu;
  high.hash *= 0x100000001b3ull;
  EXPECT_EQ(hex(fnv1a("\xff")), hex(high.hash));
}

// Level 5 with a walk, a wind drag and a snow cast: a run in which a frame
// more or less shows.
Run playedRun(int64_t frames) {
  Run run = replayRun(Replay{5,
                             frames,
                             {{0, keyEvent(KeyD, ActionPress)},
                              {20, mouseEvent(MouseButtonLeft, ActionPress, {40.0f, 60.0f})},
                              {26, mouseEvent(MouseButtonLeft, ActionRelease, {70.0f, 55.5f})},
                              {40, mouseEvent(MouseButtonRight, ActionPress, {60.0f, 40.0f})}}});
  playSource(run);
  return run;
}

TEST(RunCheck, LineHoldsTheReportsHashAndTheRulesVersion) {
  const ::Run run = playedRun(120);
  const std::string line = checkLine(run);
  EXPECT_EQ(line, "# check " + hex(fnv1a(reportText(run))) + " rules " + std::to_string(RulesVersion) + "\n");
  const std::optional<RunCheck> check = findCheck("level 5\nend 120\n0 key press d\n" + line);
  ASSERT_TRUE(check.has_value());
  EXPECT_EQ(hex(check->reportHash), hex(reportHash(run)));
  EXPECT_EQ(check->rules, RulesVersion);
  // What a writer without the run gives is what the run gives.
  EXPECT_EQ(checkLineOf(run.source), line);
}

TEST(RunCheck, IsReadInItsExactFormAloneAndTheLastOneCounts) {
  const struct {
    const char* text;
    std::optional<uint64_t> hash;  // none: no check line
    int32_t rules;
  } cases[] = {
      {"# check 0123456789abcdef rules 7\n", 0x0123456789abcdefull, 7},
      {"# check 0123456789abcdef rules 7", 0x0123456789abcdefull, 7},      // no newline at the end
      {"# check 0123456789abcdef rules 7\r\n", 0x0123456789abcdefull, 7},  // a CR LF file
      {"0 key press d\n# check ffffffffffffffff rules 2147483647\n3 key press a\n", 0xffffffffffffffffull,
       2147483647},
      {"# check 1111111111111111 rules 1\n# check 2222222222222222 rules 2\n", 0x2222222222222222ull, 2},
      {"# check 1111111111111111 rules 1\n# check the jump at 300\n", 0x1111111111111111ull, 1},
      {"", std::nullopt, 0},
      {"# check the jump at 300\n", std::nullopt, 0},
      {"# check 0123456789abcde rules 7\n", std::nullopt, 0},    // 15 digits
      {"# check 0123456789abcdef0 rules 7\n", std::nullopt, 0},  // 17
      {"# check 0123456789ABCDEF rules 7\n", std::nullopt, 0},   // the report's hex is lower case
      {"# check 0123456789abcdef rules\n", std::nullopt, 0},     // no version
      {"# check 0123456789abcdef rules -7\n", std::nullopt, 0},  // a sign
      {"# check 0123456789abcdef rules +7\n", std::nullopt, 0},
      {"# check 0123456789abcdef rules 7 \n", std::nullopt, 0},  // a blank after it
      {" # check 0123456789abcdef rules 7\n", std::nullopt, 0},  // a blank before it
      {"#check 0123456789abcdef rules 7\n", std::nullopt, 0},
      {"# check 0123456789abcdef  rules 7\n", std::nullopt, 0},
      {"# check 0123456789abcdef rules 2147483648\n", std::nullopt, 0},  // past the largest version
  };
  for (const auto& c : cases) {
    const std::optional<RunCheck> check = findCheck(c.text);
    ASSERT_EQ(check.has_value(), c.hash.has_value()) << "'" << c.text << "'";
    if (!check) continue;
    EXPECT_EQ(hex(check->reportHash), hex(*c.hash)) << c.text;
    EXPECT_EQ(check->rules, c.rules) << c.text;
  }
}

TEST(RunCheck, VerdictTellsAMatchAChangeAndOtherRulesApart) {
  const ::Run written = playedRun(120);
  const RunCheck check{reportHash(written), RulesVersion};
  EXPECT_EQ(verdict(check, written), "verified: level 5 at frame 120 (0:02.00)");

  // The same events a frame longer end elsewhere.
  const ::Run longer = playedRun(121);
  EXPECT_EQ(
      verdict(check, longer),
      "not verified: the file was changed after it was written; it ends on level 5 at frame 121 (0:02.01)");

  // Made by other rules, it is not said to be changed.
  const RunCheck older{reportHash(written), RulesVersion + 1};
  EXPECT_EQ(verdict(older, longer), "not verified: made by version " + std::to_string(RulesVersion + 1) +
                                        " of the rules, this is version " + std::to_string(RulesVersion) +
                                        "; it ends on level 5 at frame 121 (0:02.01)");
  // Other rules that play this run as they did still end where it says.
  EXPECT_EQ(verdict(older, written), "verified: level 5 at frame 120 (0:02.00)");
}

// The golden reports as they were when RulesVersion last changed: FNV-1a 64
// over each report's file name, a newline and its bytes, in name order.
struct RulesAtVersion {
  int32_t version;
  uint64_t goldenHash;
};
constexpr RulesAtVersion Recorded{1, 0x35fe17135d03f410ull};

TEST(RunCheck, RulesVersionMovesWithTheGoldenReports) {
  std::vector<std::filesystem::path> reports;
  for (const auto& entry : std::filesystem::directory_iterator(SNOWCASTER_GOLDEN_DIR))
    if (entry.is_regular_file()) reports.push_back(entry.path());
  std::sort(reports.begin(), reports.end());
  ASSERT_FALSE(reports.empty()) << "no golden reports in " << SNOWCASTER_GOLDEN_DIR;
  Fnv1a hash;
  for (const std::filesystem::path& path : reports) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    hash.addBytes(path.filename().string() + "\n");
    hash.addBytes(bytes.str());
  }
  if (hash.hash != Recorded.goldenHash && RulesVersion == Recorded.version) {
    FAIL() << "the golden reports changed (their hash is now 0x" << hex(hash.hash) << ", was 0x"
           << hex(Recorded.goldenHash) << ") and RulesVersion did not: raise RulesVersion in "
           << "src/replay/run/RunCheck.h to " << RulesVersion + 1
           << ", so that the check lines of files written before name their rules, and record {"
           << RulesVersion + 1 << ", 0x" << hex(hash.hash) << "} as Recorded here";
  }
  EXPECT_EQ(RulesVersion, Recorded.version)
      << "RulesVersion changed: record {" << RulesVersion << ", 0x" << hex(hash.hash) << "} as Recorded here";
  EXPECT_EQ(hex(hash.hash), hex(Recorded.goldenHash))
      << "record {" << RulesVersion << ", 0x" << hex(hash.hash) << "} as Recorded here";
}

}  // namespace
