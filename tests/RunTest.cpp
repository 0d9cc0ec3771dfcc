// A run plays each event of its file in the event's own frame, for as long
// as the file says, keeps what the player gives it with the frame it came
// in, and goes on from a kept game as the game it was kept from: the
// runner, the recorder, the watchers, the page and the route finder all
// play through it, so a fault here is a replay that no longer matches.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "events/EventsFile.h"
#include "play/Input.h"
#include "play/Snapshot.h"
#include "run/RecordedRun.h"
#include "run/Replay.h"
#include "run/Run.h"
#include "run/RunReport.h"

namespace {

Replay replayOfText(const std::string& text) {
  EventsFile file;
  std::string error;
  EXPECT_TRUE(parseEventsFile(text, "run.events", file, error)) << error;
  return replayOf(std::move(file));
}

std::string playedReport(const std::string& text) {
  ::Run run = replayRun(replayOfText(text));
  playSource(run);
  return reportText(run);
}

TEST(Run, AFileLastsAsItsRecordsAndItsEscapeSay) {
  const struct {
    const char* text;
    int64_t frames;
    const char* rule;
  } cases[] = {
      {"", 0, "a file without events or an end record plays no frame"},
      {"0 key press d\n0 key release d\n", 1,
       "a file without an end record whose events are all in frame 0 plays that frame"},
      {"0 key press d\n9 key release d\n", 10,
       "a file without an end record lasts up to and including the frame of its last event"},
      {"end 40\n0 key press d\n9 key release d\n", 40, "an end record says how long the run takes"},
      {"end 4\n0 key press d\n9 key release d\n", 4,
       "an end record before the last event cuts the run there"},
      {"end 100\n3 key press d\n7 key press escape\n9 key release d\n", 8,
       "an Escape ends the run after its own frame, before the end record"},
      {"3 key press d\n7 key release escape\n9 key release d\n", 8,
       "an Escape ends the run after its frame whatever its action, before the last event"},
      {"end 5\n7 key press escape\n", 5, "an end record before the Escape ends the run first"},
      {"level 3\n2 key repeat escape\n6 key press escape\n", 3,
       "the first Escape is the one that ends the run"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replayOfText(c.text).frames, c.frames) << c.rule << ":\n" << c.text;
  }
}

// Played, a file without an end record reaches the state of the same file
// with its length written out, and so plays its last event.
TEST(Run, AFileWithoutAnEndRecordPlaysItsLastEvent) {
  const struct {
    const char* before;  // the file but its last event
    const char* last;
    int32_t lastFrame;
  } files[] = {{"level 1\n0 key press d\n", "30 key release d\n", 30}, {"level 1\n", "0 key press d\n", 0}};
  for (const auto& f : files) {
    const std::string text = std::string(f.before) + f.last;
    const std::string length = "end " + std::to_string(f.lastFrame + 1) + "\n";
    ASSERT_NE(playedReport(length + text), playedReport(length + f.before))
        << "the fixture's last event changes nothing:\n"
        << text;
    EXPECT_EQ(playedReport(text), playedReport(length + text))
        << "a file without an end record did not play its last event, in frame " << f.lastFrame
        << " (a run one frame short):\n"
        << text;
  }
}

TEST(Run, ARunFromPartWayPlaysNoEventOfAPastFrame) {
  // D is pressed in frame 3, A in frame 12; the run starts at frame 10.
  ::Run run = runFrom(freshGame(1), 10, replayOfText("end 20\n3 key press d\n12 key press a\n"));
  stepRun(run);
  EXPECT_EQ(run.state.play.player.walkVelocity.x, 0.0f)
      << "the D of frame 3 was handed out late, in frame 10 of a run started there";
  stepRun(run);
  stepRun(run);
  EXPECT_EQ(run.frame, 13) << "a run started at frame 10 does not count its frames on from there";
  EXPECT_EQ(run.state.play.player.walkVelocity.x, -30.0f)
      << "the A of frame 12 did not play in its frame once the past frame's D was passed over";
}

// A busy file on level 8 (two snowmen and the black mage, gusts, snow casts).
std::string busyFile() {
  std::string text = "level 8\nend 300\n";
  for (int32_t f = 0; f < 300; f += 25) {
    const std::string frame = std::to_string(f);
    text += frame + (f % 50 == 0 ? " key press d\n" : " key release d\n");
    text += frame + " mouse press left " + std::to_string(40 + f % 7) + " 60\n";
    text += std::to_string(f + 3) + " mouse release left 45 62.5\n";
    if (f % 75 == 0)
      text += std::to_string(f + 5) + " mouse press right " + std::to_string(90 + f % 11) + " 30\n";
    if (f % 100 == 0) text += std::to_string(f + 9) + " key press w\n";
  }
  return text;
}

// Two runs side by side, each from its own kept game, stepped in turn: each
// ends as the file's run played alone from its start does.
TEST(Run, ARunFromAKeptGamePlaysOnAsTheRunItWasKeptFrom) {
  const Replay replay = replayOfText(busyFile());
  ::Run alone = replayRun(replay);
  playSource(alone);
  ASSERT_EQ(alone.frame, 300) << "playSource did not stop after the source's last frame";

  ::Run before = replayRun(replay);
  for (int32_t f = 0; f < 120; ++f) stepRun(before);
  ::Run first = runFrom(copySnapshot(before.state), before.frame, replay);
  ::Run second = runFrom(copySnapshot(before.state), before.frame, replay);
  while (!sourcePlayed(first) || !sourcePlayed(second)) {
    if (!sourcePlayed(first)) stepRun(first);
    if (!sourcePlayed(second)) stepRun(second);
  }
  EXPECT_EQ(reportText(first), reportText(alone))
      << "a run from the game kept at frame 120 played another game";
  EXPECT_EQ(reportText(second), reportText(first))
      << "two runs from the same kept game, stepped in turn, played different games: a run's random state "
         "is not its own";
}

TEST(Run, TheSourceIsPlayedAtItsLastFrameAndLiveEventsGoOnPastIt) {
  ::Run run = replayRun(replayOfText("level 1\nend 5\n0 key press d\n"));
  for (int64_t f = 0; f < 5; ++f) {
    ASSERT_FALSE(sourcePlayed(run)) << "the source of 5 frames counts as played before frame " << f;
    stepRun(run);
  }
  EXPECT_TRUE(sourcePlayed(run)) << "the source of 5 frames is not played after its 5 frames";
  const InputEvent release = keyEvent(KeyD, ActionRelease);
  stepRun(run, {&release, 1});
  EXPECT_EQ(run.state.play.player.walkVelocity.x, 0.0f) << "past the source's end a live event did not play";

  // playSource stops after the frame whose Escape ends the game, even where
  // the source was made to last longer.
  Replay escaping = replayOfText("level 1\n4 key press escape\n");
  escaping.frames = 50;
  ::Run ended = replayRun(std::move(escaping));
  playSource(ended);
  EXPECT_EQ(ended.frame, 5) << "playSource went on past the frame of the Escape";
}

// What a recording run keeps: each live event with the frame it was given
// in, never the source's; written out and replayed, the same game.
TEST(Run, ARecordingKeepsEachEventInItsFrameAndReplaysToTheSameGame) {
  const struct {
    int32_t frame;
    InputEvent event;
  } given[] = {
      {0, keyEvent(KeyD, ActionPress)},
      {3, keyEvent(KeyW, ActionPress)},
      {3, keyEvent(KeySpace, ActionPress)},
      {7, keyEvent(KeyD, ActionRelease)},
      {9, mouseEvent(MouseButtonLeft, ActionPress, Vec2{50.0f, 60.0f})},
      {12, mouseEvent(MouseButtonLeft, ActionRelease, Vec2{70.0f, 65.5f})},
      {14, keyEvent(KeyEscape, ActionPress)},
  };
  ::Run live = liveRun(1);
  live.recording = true;
  bool goesOn = true;
  for (int32_t f = 0; goesOn; ++f) {
    std::vector<InputEvent> events;
    for (const auto& g : given)
      if (g.frame == f) events.push_back(g.event);
    goesOn = stepRun(live, events);
  }
  EXPECT_EQ(live.frame, 15) << "the Escape of frame 14 did not end the run after that frame";
  ASSERT_EQ(live.recorded.size(), std::size(given)) << "the recording did not keep each live event once";
  for (size_t i = 0; i < std::size(given); ++i) {
    EXPECT_EQ(live.recorded[i].frame, given[i].frame)
        << "recorded event " << i << " is kept in another frame than the one it was given in";
    EXPECT_EQ(live.recorded[i].event.code, given[i].event.code) << "recorded event " << i;
    EXPECT_EQ(live.recorded[i].event.action, given[i].event.action) << "recorded event " << i;
    EXPECT_EQ(live.recorded[i].event.point.x, given[i].event.point.x) << "recorded event " << i;
    EXPECT_EQ(live.recorded[i].event.point.y, given[i].event.point.y) << "recorded event " << i;
  }
  std::string text;
  std::string error;
  ASSERT_TRUE(recordedText(live, text, error)) << error;
  EXPECT_EQ(text.rfind("level 1\nend 15\n", 0), 0u)
      << "the recorded file does not start with its level and length:\n"
      << text;
  EXPECT_EQ(playedReport(text), reportText(live)) << "the recorded file replays to another game:\n" << text;

  // A watched file's own events are the file's, not the player's.
  ::Run watched = replayRun(replayOfText("level 1\nend 5\n1 key press a\n"));
  watched.recording = true;
  playSource(watched);
  EXPECT_TRUE(watched.recorded.empty()) << "a recording kept an event of the file it plays";
}

}  // namespace
