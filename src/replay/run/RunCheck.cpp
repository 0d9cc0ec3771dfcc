/*
 * Makes a line from the hash of a run's report and the rules version, finds such a line in a text,
 * and compares it with a run played again. checkLine's printf form and the steps of checkOfLine
 * describe the same line and must change together. The hash covers the run as it stands, so
 * verdict needs one already played to its end.
 */
#include "run/RunCheck.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <utility>

#include "run/RunReport.h"
#include "run/RunTime.h"

namespace {

constexpr std::string_view CheckWord = "# check ";
constexpr std::string_view RulesWord = " rules ";
constexpr size_t HashDigits = 16;

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<RunCheck> checkOfLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (!line.starts_with(CheckWord)) return std::nullopt;
  line.remove_prefix(CheckWord.size());
  if (line.size() < HashDigits) return std::nullopt;
  const std::string_view hash = line.substr(0, HashDigits);
  for (char c : hash)
    if (!isHexDigit(c)) return std::nullopt;
  line.remove_prefix(HashDigits);
  if (!line.starts_with(RulesWord)) return std::nullopt;
  line.remove_prefix(RulesWord.size());
  if (line.empty()) return std::nullopt;
  // Digits only, because from_chars would accept a minus sign for the signed version number.
  for (char c : line)
    if (!isDigit(c)) return std::nullopt;
  RunCheck check;
  // The result needs no test: 16 characters already known to be hex digits fill exactly 64 bits.
  std::from_chars(hash.data(), hash.data() + hash.size(), check.reportHash, 16);
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), check.rules);
  if (ec != std::errc() || end != line.data() + line.size()) return std::nullopt;  // past the largest version
  return check;
}

std::string whereItEnds(const Run& run) {
  return "level " + std::to_string(run.state.play.levelIndex) + " at frame " + std::to_string(run.frame) +
         " (" + runTimeText(run.frame) + ")";
}

}  // namespace

uint64_t reportHash(const Run& run) {
  Fnv1a hash;
  hash.addBytes(reportText(run));
  return hash.hash;
}

std::string checkLine(const Run& run) {
  char line[64];
  std::snprintf(line, sizeof line, "# check %016" PRIx64 " rules %" PRId32 "\n", reportHash(run),
                RulesVersion);
  return line;
}

std::string checkLineOf(Replay replay) {
  Run run = replayRun(std::move(replay));
  playSource(run);
  return checkLine(run);
}

std::optional<RunCheck> findCheck(std::string_view text) {
  std::optional<RunCheck> found;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // No break here: a later match replaces an earlier one, and lines of another form leave it
    // alone.
    if (const std::optional<RunCheck> check = checkOfLine(text.substr(start, end - start))) found = check;
    start = end + 1;
  }
  return found;
}

std::string verdict(const RunCheck& check, const Run& run) {
  // The hash decides first, so a run that ends the same is verified even when the rules version
  // differs. The version only chooses between the two reasons below.
  if (check.reportHash == reportHash(run)) return "verified: " + whereItEnds(run);
  if (check.rules != RulesVersion) {
    return "not verified: made by version " + std::to_string(check.rules) +
           " of the rules, this is version " + std::to_string(RulesVersion) + "; it ends on " +
           whereItEnds(run);
  }
  return "not verified: the file was changed after it was written; it ends on " + whereItEnds(run);
}
