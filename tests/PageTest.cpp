// The page's decisions without a browser: what each thing a player does on
// the page (play, the start screen, watching a file and its end, a new game,
// a finger, a pad) leaves it showing and stepping, what the script is told
// to show beside the canvas, and the run it saves, which replays to the game
// the page played whatever devices played it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "Support.h"
#include "draw/DrawPlay.h"
#include "input/PageInput.h"
#include "modes/Page.h"
#include "run/RunCheck.h"
#include "run/RunReport.h"
#include "shows/PageShows.h"
#include "words/PageMessages.h"

namespace {

constexpr double StepMillis = 1000.0 / 60.0;

// A page with its own clock, stepped a browser frame at a time, with the
// pads the browser gives polled before each frame and the page drawn after
// it, as the page's entry does.
struct PageUnderTest {
  SpriteQueue queue = recordingQueue();
  Page page;
  std::array<BrowserPad, MaxPads> pads{};
  ScreenView view{1280, 720, viewFor(1280, 720).scale, viewFor(1280, 720).offset};
  int64_t frames = 0;  // browser frames so far, one a step's time apart
  double now() const { return static_cast<double>(frames) * StepMillis; }
  void frame(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      ++frames;
      padsInput(page, pads, now(), view);
      pageFrame(page, now());
      drawPlay(drawnPlay(page), static_cast<int64_t>(now()), queue);
      queue.vertices.clear();  // as the renderer's flush empties it
    }
  }
  // Only the pads, without a step: what the page makes of them at once.
  void poll() { padsInput(page, pads, now(), view); }
  BrowserPad& pad(size_t slot) {
    BrowserPad& p = pads[slot];
    p.connected = true;
    p.standard = true;
    return p;
  }
};

constexpr size_t SouthButton = 0;  // the standard mapping's numbers
constexpr size_t StartButton = 9;
constexpr size_t BackButton = 8;

const char* const WatchedFile = "level 1\nend 20\n0 key press d\n";

TEST(Page, EveryDecisionLeavesTheStateItSays) {
  enum class Act {
    Play,
    NewGame,
    Frames,
    Escape,
    EscapeInFullscreen,
    Menu,
    Click,
    Watch,
    WatchRefused,
    PressD,
    ReleaseD
  };
  const struct {
    Act act;
    int32_t frames;  // browser frames, for Act::Frames
    PageMode mode;
    bool showsWatched;
    bool watchEnded;
    int64_t gameFrames;
    int64_t watchedFrames;  // -1: nothing watched yet
    const char* what;
  } rows[] = {
      {Act::Frames, 3, PageMode::Start, false, false, 0, -1, "the start screen steps nothing"},
      {Act::Play, 0, PageMode::Playing, false, false, 0, -1, "play starts the game"},
      {Act::PressD, 0, PageMode::Playing, false, false, 0, -1, "a key in play"},
      {Act::Frames, 10, PageMode::Playing, false, false, 10, -1, "a step a frame"},
      {Act::EscapeInFullscreen, 0, PageMode::Playing, false, false, 10, -1, "Escape only leaves fullscreen"},
      {Act::Escape, 0, PageMode::Start, false, false, 10, -1, "Escape in the page pauses the game"},
      {Act::Frames, 5, PageMode::Start, false, false, 10, -1, "nothing steps behind the start screen"},
      {Act::ReleaseD, 0, PageMode::Start, false, false, 10, -1, "a release on the start screen is no game's"},
      {Act::WatchRefused, 0, PageMode::Start, false, false, 10, -1, "a refused file changes nothing"},
      {Act::Watch, 0, PageMode::Watching, true, false, 10, 0, "a file is watched"},
      {Act::PressD, 0, PageMode::Watching, true, false, 10, 0, "the player's key is not the file's"},
      {Act::Frames, 12, PageMode::Watching, true, false, 10, 12, "the file steps, the game waits"},
      {Act::Frames, 8, PageMode::Ended, true, false, 10, 20,
       "the file's last frame: its end stays on screen"},
      {Act::Frames, EndHeldSteps - 1, PageMode::Ended, true, false, 10, 20,
       "the end held, the run at its end"},
      {Act::Frames, 1, PageMode::Start, true, true, 10, 20, "the start screen after the end's time"},
      {Act::Play, 0, PageMode::Playing, false, false, 10, 20, "play goes on with the paused game"},
      {Act::Frames, 2, PageMode::Playing, false, false, 12, 20, "the game steps again"},
      {Act::Menu, 0, PageMode::Start, false, false, 12, 20, "the touch menu pauses the game"},
      {Act::Watch, 0, PageMode::Watching, true, false, 12, 0, "a file again"},
      {Act::Menu, 0, PageMode::Start, true, false, 12, 0, "the touch menu stops watching"},
      {Act::Watch, 0, PageMode::Watching, true, false, 12, 0, "and again"},
      {Act::Frames, 20, PageMode::Ended, true, false, 12, 20, "to its end"},
      {Act::Click, 0, PageMode::Start, true, true, 12, 20, "a click ends the end's time at once"},
      {Act::Watch, 0, PageMode::Watching, true, false, 12, 0, "once more"},
      {Act::Frames, 25, PageMode::Ended, true, false, 12, 20, "to its end"},
      {Act::EscapeInFullscreen, 0, PageMode::Start, true, true, 12, 20, "so does Escape, fullscreen or not"},
      {Act::NewGame, 0, PageMode::Playing, false, false, 0, 20, "a new game starts from its first frame"},
  };
  PageUnderTest t;
  openPage(t.page, 0);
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
      case Act::Escape:
        escapeInput(t.page, false);
        break;
      case Act::EscapeInFullscreen:
        escapeInput(t.page, true);
        break;
      case Act::Menu:
        escapeInput(t.page, false);  // the touch menu is Escape outside fullscreen
        break;
      case Act::Click:
        buttonInput(t.page, MouseButtonLeft, true, Vec2{10.0f, 10.0f});
        break;
      case Act::Watch:
        ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error)) << error;
        break;
      case Act::WatchRefused:
        ASSERT_FALSE(watchText(t.page, "0 jump\n", "bad.events", t.now(), error));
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
    EXPECT_EQ(watchEnded(t.page), row.watchEnded) << row.what;
    EXPECT_EQ(t.page.game.frame, row.gameFrames) << row.what;
    EXPECT_EQ(t.page.watched ? t.page.watched->frame : -1, row.watchedFrames) << row.what;
  }
}

// The end of a watched run, as the desktop's watcher shows it: the game goes
// on without input, while the run's report stays the state of its last
// frame, and the start screen then says that it ended.
TEST(Page, AWatchedRunsEndGoesOnAndItsReportStaysAtTheLastFrame) {
  PageUnderTest t;
  openPage(t.page, 0);
  std::string error;
  ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error)) << error;
  t.frame(20);
  ASSERT_EQ(t.page.mode, PageMode::Ended);
  EventsFile file;
  ASSERT_TRUE(parseEventsFile(WatchedFile, "w.events", file, error)) << error;
  ::Run alone = replayRun(replayOf(file));
  playSource(alone);
  t.frame(EndHeldSteps / 2);
  EXPECT_EQ(reportText(shownRun(t.page)), reportText(alone)) << "the report left the run's last frame";
  const Vec2 atEnd = alone.state.play.player.position;
  const Vec2 shown = t.page.afterEnd->play.player.position;
  EXPECT_NE(shown.x, atEnd.x) << "the game stood still after the run's end (D still walks it on)";
  t.frame(EndHeldSteps);
  ASSERT_EQ(t.page.mode, PageMode::Start);
  EXPECT_EQ(pageShows(t.page).notice, "The run you watched, w.events, ended after under a second.");
}

// What the page's entry draws each frame: the game the page shows, and past
// a watched run's end the game going on, not the run stopped at its end.
TEST(Page, DrawsTheGameItShows) {
  PageUnderTest t;
  openPage(t.page, 0);
  const auto drawn = [&] { return &drawnPlay(t.page); };
  EXPECT_EQ(drawn(), &t.page.game.state.play) << "the start screen does not show the new game";
  std::string error;
  ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error)) << error;
  EXPECT_EQ(drawn(), &t.page.watched->state.play) << "the watched run is not shown";
  t.frame(20);
  ASSERT_EQ(t.page.mode, PageMode::Ended);
  EXPECT_EQ(drawn(), &t.page.afterEnd->play) << "the end of a watched run does not go on";
  t.frame(EndHeldSteps);
  ASSERT_EQ(t.page.mode, PageMode::Start);
  EXPECT_EQ(drawn(), &t.page.afterEnd->play) << "the start screen does not show the watched run's end";
  playOn(t.page, t.now());
  EXPECT_EQ(drawn(), &t.page.game.state.play) << "play goes on, and the player's game is not shown";
}

TEST(Page, AFileThatCannotBeWatchedSaysWhyAndKeepsThePausedGame) {
  const struct {
    const char* text;
    const char* error;
  } files[] = {
      {"0 jump\n", "f.events is not a Snowcaster run\nline 1: expected 'key' or 'mouse' after the frame"},
      {"level 2\n\n# x\n12 key tap d\n",
       "f.events is not a Snowcaster run\nline 4: a key action is press, release or repeat"},
      {"", "f.events holds no events: there is nothing to watch"},
      {"level 3\n# only a comment\n", "f.events holds no events: there is nothing to watch"},
      {"end 0\n0 key press d\n", "f.events ends before its first frame: there is nothing to watch"},
  };
  for (const auto& f : files) {
    PageUnderTest t;
    openPage(t.page, 0);
    playOn(t.page, t.now());
    t.frame(7);
    openStart(t.page);
    std::string error;
    EXPECT_FALSE(watchText(t.page, f.text, "f.events", t.now(), error)) << f.text;
    EXPECT_EQ(error, f.error);
    EXPECT_EQ(t.page.mode, PageMode::Start) << f.text;
    EXPECT_FALSE(t.page.showsWatched) << f.text;
    EXPECT_FALSE(t.page.watched.has_value()) << f.text;
    playOn(t.page, t.now());
    t.frame(1);
    EXPECT_EQ(t.page.game.frame, 8) << "the paused game did not go on after " << f.text;
  }
}

// A release seen on the start screen (where the game does not take it) of
// a key held in play, the fault the held-key bookkeeping guards against; a
// finger's drag and tap, a pad's jump and walk; the run saved replays to
// the same game, as any other.
TEST(Page, ARunPlayedWithEveryDeviceReplaysToTheGamePlayed) {
  PageUnderTest t;
  openPage(t.page, 1);
  std::string text;
  std::string error;
  EXPECT_FALSE(savedRunText(t.page, text, error));
  EXPECT_EQ(error, "no run has been played yet");

  playOn(t.page, t.now());
  keyInput(t.page, KeyD, true);
  t.frame(30);
  touchInput(t.page, TouchPhase::Start, 5, TouchTarget::World, 300.0, 200.0, Vec2{60.0f, 80.0f});
  t.frame(2);
  touchInput(t.page, TouchPhase::Move, 5, TouchTarget::World, 400.0, 220.0, Vec2{90.0f, 70.5f});
  touchInput(t.page, TouchPhase::End, 5, TouchTarget::World, 400.0, 220.0, Vec2{90.0f, 70.5f});
  touchInput(t.page, TouchPhase::Start, 6, TouchTarget::World, 500.0, 100.0, Vec2{120.0f, 100.0f});
  touchInput(t.page, TouchPhase::End, 6, TouchTarget::World, 503.0, 104.0, Vec2{121.0f, 99.0f});
  t.frame(3);
  t.pad(0).pressed[SouthButton] = true;
  t.frame(1);
  t.pads[0].pressed[SouthButton] = false;
  t.pads[0].axes[0] = -1.0;  // the left stick, left: with D held, standing still
  t.frame(4);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 0.0f)
      << "D held and the stick pushed left do not stand still";
  openStart(t.page);
  keyInput(t.page, KeyD, false);
  t.pads[0].axes[0] = 0.0;
  ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error)) << error;
  t.frame(25);
  playOn(t.page, t.now());
  t.frame(40);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 0.0f) << "the wizard walks with no key held";

  ASSERT_TRUE(savedRunText(t.page, text, error)) << error;
  EXPECT_NE(text.find("30 mouse press left 60 80\n32 mouse release left 90 70.5\n"
                      "32 mouse press left 120 100\n32 mouse release left 120 100\n"),
            std::string::npos)
      << "the finger's drag and tap are not the mouse's events:\n"
      << text;
  EventsFile file;
  ASSERT_TRUE(parseEventsFile(text, "saved", file, error)) << error;
  ::Run replayed = replayRun(replayOf(file));
  playSource(replayed);
  EXPECT_EQ(reportText(replayed), reportText(t.page.game)) << text;
  EXPECT_EQ(replayed.frame, 80);
  // It ends in the recorder's check line, which proves where it ends.
  EXPECT_TRUE(text.ends_with(checkLine(t.page.game))) << "the saved run does not end in its check line:\n"
                                                      << text;
  const std::optional<RunCheck> check = findCheck(text);
  ASSERT_TRUE(check.has_value()) << text;
  EXPECT_EQ(verdict(*check, replayed), "verified: level 1 at frame 80 (0:01.33)");
}

// A saved run watched again: once it ends, the start screen says whether it
// ends where its check line says, in the runner's words; a file without the
// line says nothing of it.
TEST(Page, AWatchedRunIsToldWhetherItEndsWhereItsCheckLineSays) {
  PageUnderTest played;
  openPage(played.page, 1);
  playOn(played.page, played.now());
  keyInput(played.page, KeyD, true);
  played.frame(12);
  keyInput(played.page, KeyD, false);
  played.frame(8);
  std::string saved;
  std::string error;
  ASSERT_TRUE(savedRunText(played.page, saved, error)) << error;
  const size_t press = saved.find("\n0 key press d\n");
  ASSERT_NE(press, std::string::npos) << saved;
  std::string moved = saved;
  moved.replace(press, 15, "\n1 key press d\n");  // the press a frame late: the wizard ends elsewhere
  const struct {
    const char* what;
    std::string text;
    const char* verdictLine;  // "" for none
  } files[] = {
      {"as saved", saved, "verified: level 1 at frame 20 (0:00.33)"},
      {"one event moved by a frame", moved,
       "not verified: the file was changed after it was written; it ends on "
       "level 1 at frame 20 (0:00.33)"},
      {"without a check line", WatchedFile, ""},
  };
  for (const auto& f : files) {
    PageUnderTest t;
    openPage(t.page, 0);
    ASSERT_TRUE(watchText(t.page, f.text, "mine.events", t.now(), error)) << f.what << ": " << error;
    t.frame(10);
    EXPECT_EQ(t.page.watchedVerdict, "") << f.what << ": told before the run ended";
    t.frame(10 + EndHeldSteps);
    ASSERT_TRUE(watchEnded(t.page)) << f.what;
    EXPECT_EQ(t.page.watchedVerdict, f.verdictLine) << f.what;
    const std::string told = "The run you watched, mine.events, ended after under a second.";
    EXPECT_EQ(pageShows(t.page).notice, *f.verdictLine == 0 ? told : told + "\n" + f.verdictLine) << f.what;
  }
}

// The start screen shows the time of the run it is over and the levels
// that run finished, each with its own time, from the run's own splits.
TEST(Page, TheStartScreenShowsTheRunsTimeAndTheLevelsItFinished) {
  PageUnderTest t;
  openPage(t.page, 0);
  EXPECT_EQ(pageShows(t.page).runTime, "") << "a time is shown before anything was played";
  playOn(t.page, t.now());
  keyInput(t.page, KeyD, true);  // into level 1 after 17 frames, as the playthrough goes
  t.frame(30);
  EXPECT_EQ(pageShows(t.page).runTime, "") << "a time is shown over the game in play";
  openStart(t.page);
  PageShows shows = pageShows(t.page);
  EXPECT_EQ(shows.runTime, "Your game's time: 0:00.50, on level 1");
  EXPECT_EQ(shows.splits, "level 0 in 0:00.28");
  std::string error;
  std::ifstream file(SNOWCASTER_PLAYTHROUGH);
  const std::string playthrough{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_TRUE(watchText(t.page, playthrough, "playthrough.events", t.now(), error)) << error;
  t.frame(405 + 60);  // level 2 from frame 405
  openStart(t.page);
  shows = pageShows(t.page);
  EXPECT_EQ(shows.runTime, "The watched run's time: 0:07.75, on level 2");
  EXPECT_EQ(shows.splits, "level 0 in 0:00.28\nlevel 1 in 0:06.46");
  playOn(t.page, t.now());
  openStart(t.page);
  EXPECT_EQ(pageShows(t.page).runTime, "Your game's time: 0:00.50, on level 1")
      << "the game's own time is not shown again";
}

TEST(Page, APadAlonePlaysFromTheStartScreenAndBack) {
  PageUnderTest t;
  openPage(t.page, 0);
  // A pad the browser gives without the standard layout: not guessed at.
  BrowserPad& odd = t.pads[1];
  odd.connected = true;
  odd.pressed.fill(true);
  odd.axes = {1.0, 1.0, 1.0, 1.0};
  std::strcpy(odd.name.data(), "Odd Stick (Vendor: 1234)");
  t.frame(2);
  EXPECT_EQ(t.page.mode, PageMode::Start) << "a pad without the standard layout started play";
  EXPECT_NE(
      pageShows(t.page).notice.find("not known to the page and plays no part: Odd Stick (Vendor: 1234)."),
      std::string::npos)
      << pageShows(t.page).notice;

  // The south button plays, and the press that starts play does not jump.
  t.pad(0).pressed[SouthButton] = true;
  t.poll();
  EXPECT_EQ(t.page.mode, PageMode::Playing);
  t.frame(3);
  EXPECT_TRUE(t.page.game.recorded.empty()) << "the south button that started play reached the game";
  t.pads[0].pressed[SouthButton] = false;
  t.frame(1);
  t.pads[0].pressed[SouthButton] = true;
  t.frame(1);
  ASSERT_EQ(t.page.game.recorded.size(), 1u) << "the south button does not jump once play is on";
  EXPECT_EQ(t.page.game.recorded[0].event.code, KeySpace);
  t.pads[0].pressed[SouthButton] = false;
  EXPECT_EQ(t.page.hands, Hands::Pad);
  EXPECT_TRUE(pageShows(t.page).padCursor) << "the pad's cursor is not shown while the pad plays";

  // The stick walks; the pad unplugged mid-walk lets go; plugged in again
  // while playing, it walks again.
  t.pads[0].axes[0] = 1.0;
  t.frame(2);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 30.0f);
  t.pads[0].connected = false;
  t.frame(1);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 0.0f) << "unplugged mid-walk, the wizard walks on";
  EXPECT_FALSE(pageShows(t.page).padCursor) << "the cursor of the pad unplugged is still shown";
  t.pad(0);
  t.frame(1);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 30.0f) << "a pad plugged in while playing plays";

  // Start opens the start screen and lets go; Start plays again; Back too.
  t.pads[0].pressed[StartButton] = true;
  t.frame(1);
  EXPECT_EQ(t.page.mode, PageMode::Start);
  EXPECT_FALSE(isHeld(t.page.held, Control::WalkRight)) << "the start screen left the walk held";
  t.pads[0].pressed[StartButton] = false;
  t.frame(1);
  t.pads[0].pressed[StartButton] = true;
  t.frame(1);
  EXPECT_EQ(t.page.mode, PageMode::Playing);
  t.pads[0].pressed[StartButton] = false;
  t.pads[0].pressed[BackButton] = true;
  t.frame(1);
  EXPECT_EQ(t.page.mode, PageMode::Start);
  t.pads[1] = BrowserPad{};
  t.frame(1);
  EXPECT_EQ(pageShows(t.page).notice, "") << "the notice stays after the odd pad went";
}

// The page hidden mid-walk and mid-drag: every device lets go, the drag
// without its release; a pad whose stick is still pushed takes the walk
// again at its next poll, as it would after a start screen.
TEST(Page, HidingThePageLetsGoOfEveryDevice) {
  PageUnderTest t;
  openPage(t.page, 1);
  playOn(t.page, t.now());
  keyInput(t.page, KeyA, true);
  touchInput(t.page, TouchPhase::Start, 1, TouchTarget::Jump, 800.0, 300.0, Vec2{});
  touchInput(t.page, TouchPhase::Start, 2, TouchTarget::World, 300.0, 200.0, Vec2{60.0f, 80.0f});
  t.frame(3);
  letGoOfEverything(t.page);
  t.frame(1);
  for (const Control c : {Control::WalkLeft, Control::Jump, Control::Wind})
    EXPECT_FALSE(isHeld(t.page.held, c)) << "control " << static_cast<int>(c) << " held after the page hid";
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 0.0f);
  touchInput(t.page, TouchPhase::End, 2, TouchTarget::World, 320.0, 200.0, Vec2{70.0f, 80.0f});
  t.frame(1);
  for (const TimedEvent& e : t.page.game.recorded)
    EXPECT_FALSE(e.event.kind == InputEvent::Kind::MouseButton && e.event.action == ActionRelease)
        << "the drag cut off by hiding cast at frame " << e.frame;
  t.pad(0).axes[0] = 1.0;
  t.frame(1);
  letGoOfEverything(t.page);
  t.frame(1);
  EXPECT_EQ(t.page.game.state.play.player.walkVelocity.x, 30.0f)
      << "the pad's stick, still pushed, walks again";
}

// What the script shows beside the canvas, by the devices in use and what
// the page is doing.
TEST(Page, TheControlsShownFollowTheHandsInUse) {
  enum class Doing { Start, Playing, PlayingLevel4, Watching };
  const struct {
    Hands hands;
    Doing doing;
    bool touchControls, snowSpell, menuControl, padCursor;
  } rows[] = {
      {Hands::Desk, Doing::Playing, false, false, false, false},
      {Hands::Touch, Doing::Playing, true, false, true, false},
      {Hands::Touch, Doing::PlayingLevel4, true, true, true, false},
      {Hands::Touch, Doing::Watching, false, false, true, false},
      {Hands::Touch, Doing::Start, false, false, false, false},
      {Hands::Pad, Doing::Playing, false, false, false, true},
      {Hands::Pad, Doing::Watching, false, false, false, false},
  };
  for (const auto& row : rows) {
    PageUnderTest t;
    openPage(t.page, row.doing == Doing::PlayingLevel4 ? 4 : 0);
    std::string error;
    if (row.doing == Doing::Watching) {
      ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", 0.0, error)) << error;
    }
    if (row.doing == Doing::Playing || row.doing == Doing::PlayingLevel4) playOn(t.page, 0.0);
    t.pad(0);  // a pad at rest, its cursor placed by the first poll in play
    t.frame(1);
    useHands(t.page, row.hands);
    const PageShows shows = pageShows(t.page);
    const std::string what = "hands " + std::to_string(static_cast<int>(row.hands)) + ", doing " +
                             std::to_string(static_cast<int>(row.doing));
    EXPECT_EQ(shows.touchControls, row.touchControls) << what;
    EXPECT_EQ(shows.snowSpell, row.snowSpell) << what;
    EXPECT_EQ(shows.menuControl, row.menuControl) << what;
    EXPECT_EQ(shows.padCursor, row.padCursor) << what;
  }
  // The first touch shows them, the first key or click hides them again:
  // the page's entry says whose hands each first press is, then plays it.
  PageUnderTest t;
  openPage(t.page, 0);
  playOn(t.page, 0.0);
  useHands(t.page, Hands::Touch);
  touchInput(t.page, TouchPhase::Start, 1, TouchTarget::Jump, 10.0, 10.0, Vec2{});
  EXPECT_TRUE(pageShows(t.page).touchControls);
  // A control shows it is held while a finger holds it, wherever the
  // finger has slid.
  const auto lit = [&] { return pageShows(t.page).heldControls; };
  const int32_t jump = 1 << static_cast<int32_t>(TouchTarget::Jump);
  const int32_t walkRight = 1 << static_cast<int32_t>(TouchTarget::WalkRight);
  EXPECT_EQ(lit(), jump) << "Jump held by a finger is not shown held";
  touchInput(t.page, TouchPhase::Move, 1, TouchTarget::World, 10.0, 90.0, Vec2{});
  EXPECT_EQ(lit(), jump) << "Jump is no longer shown held once its finger slid off it";
  touchInput(t.page, TouchPhase::Start, 2, TouchTarget::WalkRight, 90.0, 10.0, Vec2{});
  EXPECT_EQ(lit(), jump | walkRight) << "two controls held are not both shown held";
  touchInput(t.page, TouchPhase::End, 1, TouchTarget::World, 10.0, 90.0, Vec2{});
  touchInput(t.page, TouchPhase::End, 2, TouchTarget::WalkRight, 90.0, 10.0, Vec2{});
  EXPECT_EQ(lit(), 0) << "a control let go is still shown held";
  useHands(t.page, Hands::Desk);
  buttonInput(t.page, MouseButtonLeft, true, Vec2{});
  EXPECT_FALSE(pageShows(t.page).touchControls) << "a click left the touch controls up";
  useHands(t.page, Hands::Touch);
  useHands(t.page, Hands::Desk);
  keyInput(t.page, KeyA, true);
  EXPECT_FALSE(pageShows(t.page).touchControls) << "a key left the touch controls up";
}

TEST(Page, TheStartScreenSaysWhichRunSaveThisRunSaves) {
  PageUnderTest t;
  openPage(t.page, 0);
  EXPECT_EQ(pageShows(t.page).saveNote, "Save this run keeps your own game, once you have played.");
  playOn(t.page, t.now());
  t.frame(84 * 60 + 20);
  openStart(t.page);
  std::string error;
  ASSERT_TRUE(watchText(t.page, WatchedFile, "w.events", t.now(), error));
  openStart(t.page);  // the start screen over the watched run
  EXPECT_EQ(pageShows(t.page).saveNote,
            "Save this run keeps your own game, 1 min 24 s of play, never a watched one.");
  EXPECT_TRUE(pageShows(t.page).played);
}

TEST(Page, PlayTimesInWords) {
  const struct {
    int64_t frames;
    const char* words;
  } times[] = {{0, "under a second"},    {29, "under a second"}, {30, "1 s"},
               {59 * 60 + 29, "59 s"},   {3600, "1 min 0 s"},    {18659, "5 min 11 s"},
               {3600 * 61, "61 min 0 s"}};
  for (const auto& t : times) EXPECT_EQ(playTimeText(t.frames), t.words) << t.frames << " frames";
}

}  // namespace
