/*
 * Works out from a Page, without changing it, what the page's script should show. pageShows fills
 * a fresh PageShows on each call, with the start screen's texts built by noticeOf and
 * playTimeText. Nothing is kept between calls, so a caller can compare two results.
 */
#include "web/PageShows.h"

namespace {

std::string noticeOf(const Page& page) {
  std::string notice;
  if (watchEnded(page) && page.watched)
    notice = "The run you watched, " + page.watchedName + ", ended after " +
             playTimeText(page.watched->frame) + ".";
  if (!page.unknownPad.empty()) {
    // The line break goes in only when both notices apply.
    if (!notice.empty()) notice += "\n";
    notice += "This gamepad is not known to the page and plays no part: " + page.unknownPad +
              ". The page plays with pads the browser gives in the standard layout.";
  }
  return notice;
}

}  // namespace

PageShows pageShows(const Page& page) {
  PageShows shows;
  shows.mode = page.mode;
  shows.played = gamePlayed(page);
  // Outside the start screen both texts keep their defaults.
  if (page.mode == PageMode::Start) {
    shows.saveNote = shows.played ? "Save this run keeps your own game, " + playTimeText(page.game.frame) +
                                        " of play, never a watched one."
                                  : "Save this run keeps your own game, once you have played.";
    shows.notice = noticeOf(page);
  }
  const bool playing = page.mode == PageMode::Playing;
  const bool touch = page.hands == Hands::Touch;
  shows.touchControls = touch && playing;
  shows.snowSpell = shows.touchControls && page.game.state.play.levelIndex >= SnowSpellLevel;
  shows.snowArmed = page.touch.snowArmed;
  shows.menuControl = touch && (playing || page.mode == PageMode::Watching);
  const PadReader& pad = page.pads[static_cast<size_t>(page.lastPad)];
  // A negative cursorX hides the cursor; its position is copied only while shown.
  shows.padCursor = page.hands == Hands::Pad && playing && pad.cursorX >= 0.0;
  if (shows.padCursor) {
    shows.padCursorX = pad.cursorX;
    shows.padCursorY = pad.cursorY;
  }
  return shows;
}

std::string playTimeText(int64_t frames) {
  const auto perSecond = static_cast<int64_t>(StepsPerSecond);
  // Rounding comes before the split into minutes, so 59.6 seconds reads "1 min 0 s", not "60 s".
  const int64_t seconds = (frames + perSecond / 2) / perSecond;  // to the nearest second
  if (seconds == 0) return "under a second";
  const std::string s = std::to_string(seconds % 60) + " s";
  return seconds < 60 ? s : std::to_string(seconds / 60) + " min " + s;
}
