#include "shows/PageShows.h"

#include "run/Splits.h"
#include "words/PageMessages.h"

namespace {

std::string noticeOf(const Page& page) {
  std::string notice;
  if (watchEnded(page) && page.watched) {
    notice = watchEndedText(page.watchedName, page.watched->frame);
    if (!page.watchedVerdict.empty()) notice += "\n" + page.watchedVerdict;
  }
  if (!page.unknownPad.empty()) {
    if (!notice.empty()) notice += "\n";
    notice += unknownPadText(page.unknownPad);
  }
  return notice;
}

// The time and the finished levels of the run the start screen is over:
// the player's game once played, or the run watched, from its first frame.
void timesOf(const Page& page, PageShows& shows) {
  const Run& run = shownRun(page);
  if (run.frame == 0) return;
  shows.runTime = shownTimeText(page.showsWatched, run);
  const std::vector<LevelTime> levels = levelTimes(run);
  // The last is the level the run is on, which it has not finished.
  for (size_t i = 0; i + 1 < levels.size(); ++i) {
    if (!shows.splits.empty()) shows.splits += '\n';
    shows.splits += finishedLevelText(levels[i]);
  }
}

int32_t heldByFingers(const TouchTracker& touch) {
  int32_t mask = 0;
  for (const Finger& finger : touch.fingers)
    if (finger.on == TouchTarget::WalkLeft || finger.on == TouchTarget::WalkRight ||
        finger.on == TouchTarget::Jump)
      mask |= 1 << static_cast<int32_t>(finger.on);
  return mask;
}

}  // namespace

PageShows pageShows(const Page& page) {
  PageShows shows;
  shows.mode = page.mode;
  shows.played = gamePlayed(page);
  if (page.mode == PageMode::Start) {
    shows.saveNote = saveNoteText(shows.played, page.game.frame);
    shows.notice = noticeOf(page);
    timesOf(page, shows);
  }
  const bool playing = page.mode == PageMode::Playing;
  const bool touch = page.hands == Hands::Touch;
  shows.touchControls = touch && playing;
  shows.snowSpell = shows.touchControls && page.game.state.play.levelIndex >= SnowSpellLevel;
  shows.snowArmed = page.touch.snowArmed;
  shows.heldControls = shows.touchControls ? heldByFingers(page.touch) : 0;
  shows.menuControl = touch && (playing || page.mode == PageMode::Watching);
  const PadReader& pad = page.pads[static_cast<size_t>(page.lastPad)];
  // An unplugged pad's cursor points at nothing it can move.
  shows.padCursor = page.hands == Hands::Pad && playing && pad.last.connected && pad.cursorX >= 0.0;
  if (shows.padCursor) {
    shows.padCursorX = pad.cursorX;
    shows.padCursorY = pad.cursorY;
  }
  return shows;
}
