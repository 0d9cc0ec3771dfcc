// The page's decisions without a browser: what each thing a player does on
// the page (play, the start screen, watching a file, a new game) leaves it
// showing and stepping, and the run it saves, which replays to the game the
// page played.
#include <gtest/gtest.h>

#include <string>

#include "Support.h"
#include "run/RunReport.h"
#include "web/Page.h"

namespace {

constexpr double StepMillis = 1000.0 / 60.0;

// A page with its own clock, stepped a browser frame at a time.
struct PageUnderTest {
  SpriteQueue queue = recordingQueue();
  Page page;
  int64_t frames = 0;  // browser frames so far, one a step's time apart
  double now() const { return static_cast<double>(frames) * StepMillis; }
  void frame(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      ++frames;
      pageFrame(page, now());
    }
  }
};

const char* const WatchedFile = "level 1\nend 20\n0 key press d\n";

TEST(Page, EveryDecisionLeavesTheStateItSays) {
  enum class Act { Play, NewGame, Frames, OpenStart, Watch, WatchRefused, PressD, ReleaseD };
  const struct {
    Act act;
    int32_t frames;  // browser frames, for Act::Frames
    PageMode mode;
    bool showsWatched;
    int64_t gameFrames;
    int64_t watchedFrames;  // -1: nothing watched yet
    const char* what;
  } rows[] = {
      {Act::Frames, 3, PageMode::Start, false, 0, -1, "the start screen steps nothing"},
      {Act::Play, 0, PageMode::Playing, false, 0, -1, "play starts the game"},
      {Act::PressD, 0, PageMode::Playing, false, 0, -1, "a key in play"},
      {Act::Frames, 10, PageMode::Playing, false, 10, -1, "a step a frame"},
      {Act::OpenStart, 0, PageMode::Start, false, 10, -1, "the start screen pauses the game"},
      {Act::Frames, 5, PageMode::Start, false, 10, -1, "nothing steps behind it"},
      {Act::ReleaseD, 0, PageMode::Start, false, 10, -1, "a release on the start screen is no game's"},
      {Act::WatchRefused, 0, PageMode::Start, false, 10, -1, "a refused file changes nothing"},
      {Act::Watch, 0, PageMode::Watching, true, 10, 0, "a file is watched"},
      {Act::PressD, 0, PageMode::Watching, true, 10, 0, "the player's key is not the file's"},
      {Act::Frames, 12, PageMode::Watching, true, 10, 12, "the file steps, the game waits"},
      {Act::Frames, 12, PageMode::Start, true, 10, 20, "the file's end shows the start screen over it"},
      {Act::Play, 0, PageMode::Playing, false, 10, 20, "play goes on with the paused game"},
      {Act::Frames, 2, PageMode::Playing, false, 12, 20, "the game steps again"},
      {Act::NewGame, 0, PageMode::Playing, false, 0, 20, "a new game starts from its first frame"},
  };
  PageUnderTest t;
  openPage(t.page, t.queue, 0);
  for (const auto& row : rows) {
    std::string error;
    switch (row.act) {
      case Act::Play:
        playOn(t.page, t.now());
        break;
      case Act::NewGame:
        newGame(t.page, t.now());
        break;
      case Act::Frames:
        t.frame(row.frames);
        break;
      case Act::OpenStart:
        openStart(t.page);
        break;
      case Act::Watch:
        ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error)) << error;
        break;
      case Act::WatchRefused:
        ASSERT_FALSE(watchText(t.page, "0 jump\n", "bad.events", t.now(), error));
        EXPECT_EQ(error.rfind("bad.events:1: ", 0), 0u) << error;
        break;
      case Act::PressD:
        keyInput(t.page, KeyD, true);
        break;
      case Act::ReleaseD:
        keyInput(t.page, KeyD, false);
        break;
    }
    EXPECT_EQ(t.page.mode, row.mode) << row.what;
    EXPECT_EQ(t.page.showsWatched, row.showsWatched) << row.what;
    EXPECT_EQ(t.page.game.frame, row.gameFrames) << row.what;
    EXPECT_EQ(t.page.watched ? t.page.watched->frame : -1, row.watchedFrames) << row.what;
  }
}

// D held when the start screen opens, let go there (where the page does not
// see it), and the game going on: the wizard must not walk on by itself,
// and the saved run must say so too.
TEST(Page, TheSavedRunReplaysToTheGamePlayed) {
  PageUnderTest t;
  openPage(t.page, t.queue, 1);
  std::string text;
  std::string error;
  EXPECT_FALSE(savedRunText(t.page, text, error));
  EXPECT_EQ(error, "no run has been played yet");

  playOn(t.page, t.now());
  keyInput(t.page, KeyD, true);
  t.frame(30);
  buttonInput(t.page, MouseButtonLeft, true, Vec2{60.0f, 80.0f});
  t.frame(2);
  buttonInput(t.page, MouseButtonLeft, false, Vec2{90.0f, 70.5f});
  t.frame(3);
  openStart(t.page);
  keyInput(t.page, KeyD, false);
  ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error)) << error;
  t.frame(25);
  playOn(t.page, t.now());
  t.frame(40);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 0.0f) << "the wizard walks with no key held";

  ASSERT_TRUE(savedRunText(t.page, text, error)) << error;
  EventsFile file;
  ASSERT_TRUE(parseEventsFile(text, "saved", file, error)) << error;
  ::Run replayed = replayRun(replayOf(file));
  playSource(replayed);
  EXPECT_EQ(reportText(replayed), reportText(t.page.game)) << text;
  EXPECT_EQ(replayed.frame, 75);
}

}  // namespace
