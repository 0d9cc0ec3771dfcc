// Reading the tools' command lines: every tool walks its arguments the same
// way, with the same answers to --help, an unknown option and a missing value,
// and reads whole numbers in a range and picture sizes, each the whole
// argument and nothing else, so that "12x", "+3" or "-1" for a count is
// refused rather than half read.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// A whole decimal number in [min, max] filling all of `text`.
template <typename T>
bool parseNumber(std::string_view text, T min, T max, T& value) {
  T parsed{};
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || parsed < min || parsed > max)
    return false;
  value = parsed;
  return true;
}

// A picture size "WxH", each side from 1 to `maxSide` pixels.
inline bool parseSize(std::string_view text, int32_t maxSide, int32_t& width, int32_t& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return parseNumber<int32_t>(text.substr(0, x), 1, maxSide, width) &&
         parseNumber<int32_t>(text.substr(x + 1), 1, maxSide, height);
}

// What a handler says of a value: "" when it is taken, else the problem in
// one line ("--level takes ...").
using Problem = std::string;

// One option: its name ("--level"), whether a value follows it, and what to
// do with the value (an empty one for an option without).
struct Option {
  std::string_view name;
  bool takesValue = true;
  std::function<Problem(std::string_view value)> apply;
};

// An option whose value is a whole number from `min` to `max`, stored in
// `target`; `given`, where there is one, records that it was.
template <typename T>
Option numberOption(std::string_view name, T min, T max, T& target, bool* given = nullptr) {
  return {name, true, [name, min, max, &target, given](std::string_view value) -> Problem {
            if (parseNumber<T>(value, min, max, target)) {
              if (given != nullptr) *given = true;
              return "";
            }
            std::string range = "a whole number from " + std::to_string(min);
            if (max != std::numeric_limits<T>::max()) range += " to " + std::to_string(max);
            return std::string(name) + " takes " + range;
          }};
}

// An option whose value is a picture size "WxH", each side from 1 to `maxSide`.
inline Option sizeOption(std::string_view name, int32_t maxSide, int32_t& width, int32_t& height) {
  return {name, true, [name, maxSide, &width, &height](std::string_view value) -> Problem {
            if (parseSize(value, maxSide, width, height)) return "";
            return std::string(name) + " takes WxH, each from 1 to " + std::to_string(maxSide);
          }};
}

// An option whose value is a text, stored in `target`.
inline Option textOption(std::string_view name, std::string& target) {
  return {name, true, [&target](std::string_view value) -> Problem {
            target = value;
            return "";
          }};
}

// An option without a value, which sets `target` where it is given.
inline Option flagOption(std::string_view name, bool& target) {
  return {name, false, [&target](std::string_view) -> Problem {
            target = true;
            return "";
          }};
}

// One line "<tool>: <problem>" and the usage on the error stream; returns
// the exit code of a usage error, 2.
inline int usageError(const char* tool, const char* usage, const std::string& problem) {
  std::cerr << tool << ": " << problem << "\n" << usage;
  return 2;
}

// Walks argv[1..] in order. "--help" prints `usage` on the standard output;
// an option of `options` takes its value, if it has one, from the next
// argument; a word that is no option goes to `plain`, or is refused as an
// unknown option where there is no `plain`. The first problem is printed
// with the usage (usageError) and ends the walk. Returns nothing when the
// tool goes on with its options set, else the exit code to end with: 0 after
// --help, 2 after a problem.
inline std::optional<int> readArguments(int argc, char** argv, const char* tool, const char* usage,
                                        std::initializer_list<Option> options,
                                        const std::function<Problem(std::string_view)>& plain = nullptr) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << usage;
      return 0;
    }
    const Option* option = nullptr;
    for (const Option& o : options) {
      if (o.name == arg) option = &o;
    }
    Problem problem;
    if (option == nullptr) {
      problem = plain && !arg.starts_with("--") ? plain(arg) : "unknown option '" + std::string(arg) + "'";
    } else if (!option->takesValue) {
      problem = option->apply({});
    } else if (i + 1 >= argc) {
      problem = std::string(arg) + " needs a value";
    } else {
      problem = option->apply(argv[++i]);
    }
    if (!problem.empty()) return usageError(tool, usage, problem);
  }
  return std::nullopt;
}
