// Reading the tools' command-line values: whole numbers in a range and
// picture sizes, each the whole argument and nothing else, so that "12x",
// "+3" or "-1" for a count is refused rather than half read.
#pragma once

#include <charconv>
#include <cstdint>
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
