// A saved run that proves where it ends. The tools end every events file
// they write with one line of a fixed form,
//   # check <H> rules <V>
// H the FNV-1a hash of the run's report at its end (16 hex digits, as the
// report writes its hashes) and V the version of the rules that played it.
// Every reader skips it as a comment, so a file with it plays wherever one
// without it did, and a reader that plays the file can tell whether it
// still ends in the state it was written in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "run/Replay.h"
#include "run/Run.h"

// The version of the rules' behaviour as a run's report shows it. Raise it
// with every change after which some run ends in another state or reports
// it otherwise: a check line of the version before then names it, and the
// reader says that the file was made by other rules rather than changed. A
// test keeps it beside a hash of the golden reports and fails when they
// change and it does not.
inline constexpr int32_t RulesVersion = 1;

// What a check line says of its run.
struct RunCheck {
  uint64_t reportHash = 0;
  int32_t rules = 0;
};

// The FNV-1a hash of the run's report text as the runner prints it.
uint64_t reportHash(const Run& run);

// The check line of the run as it stands, '\n' included: for the code that
// played the run to append to the file it writes.
std::string checkLine(const Run& run);

// The same for a writer that has the events but not their run: plays the
// replay as the runner plays it from its fresh start, and gives its line.
std::string checkLineOf(Replay replay);

// The file's check line: the last of the lines of `text` that have the
// exact form above (a CR before the newline allowed). Lines that only look
// like one are comments as any other, so files of before play as they
// always did.
std::optional<RunCheck> findCheck(std::string_view text);

// Whether the run, played from its file to its end, ends where its check
// says, in one line without a newline: "verified: level N at frame F
// (M:SS.hh)", or "not verified: " with why (the file was changed, or was
// made by another version of the rules, named) and where the run ends.
std::string verdict(const RunCheck& check, const Run& run);
