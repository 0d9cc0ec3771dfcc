#include "shows/PageShows.h"

#include "words/PageMessages.h"

namespace {

std::string noticeOf(const Page& page) {
  std::string notice;
  if (watchEnded(page) && page.watched) notice = watchEndedText(page.watchedName, page.watched->frame);
  if (!page.unknownPad.empty()) {
    if (!notice.empty()) notice += "\n";
    notice += unknownPadText(page.unknownPad);
  }
  return notice;
}

}  // namespace

PageShows pageShows(const Page& page) {
  PageShows shows;
  shows.mode = page.mode;
  shows.played = gamePlayed(page);
  if (page.mode == PageMode::Start) {
    shows.saveNote = saveNoteText(shows.played, page.game.frame);
    shows.notice = noticeOf(page);
  }
  const bool playing = page.mode == PageMode::Playing;
  const bool touch = page.hands == Hands::Touch;
  shows.touchControls = touch && playing;
  shows.snowSpell = shows.touchControls && page.game.state.play.levelIndex >= SnowSpellLevel;
  shows.snowArmed = page.touch.snowArmed;
  shows.menuControl = touch && (playing || page.mode == PageMode::Watching);
  const PadReader& pad = page.pads[static_cast<size_t>(page.lastPad)];
  shows.padCursor = page.hands == Hands::Pad && playing && pad.cursorX >= 0.0;
  if (shows.padCursor) {
    shows.padCursorX = pad.cursorX;
    shows.padCursorY = pad.cursorY;
  }
  return shows;
}
