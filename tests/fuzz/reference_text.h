// Plain references for the text primitives, for the fuzz targets to hold the
// engine's optimised searches against. They follow the rules word for word:
// try each position in turn, compare unit by unit, take a match and go on
// right after it. No search algorithm, no library search, nothing clever.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quiztidy::fuzz::reference {

inline bool matchesAt(std::u16string_view text, std::size_t at, std::u16string_view pattern) {
  if (pattern.size() > text.size() - at) return false;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (text[at + k] != pattern[k]) return false;
  }
  return true;
}

// Starts of the occurrences of a non-empty pattern: leftmost first, never
// overlapping. An empty pattern has none here; each primitive says what an
// empty pattern gives.
inline std::vector<std::size_t> occurrences(std::u16string_view text,
                                            std::u16string_view pattern) {
  std::vector<std::size_t> starts;
  if (pattern.empty()) return starts;
  std::size_t at = 0;
  while (at < text.size()) {
    if (matchesAt(text, at, pattern)) {
      starts.push_back(at);
      at += pattern.size();
    } else {
      at += 1;
    }
  }
  return starts;
}

inline std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                                 std::u16string_view replacement) {
  std::u16string out;
  std::size_t done = 0;
  for (const std::size_t at : occurrences(text, find)) {
    out += text.substr(done, at - done);
    out += replacement;
    done = at + find.size();
  }
  out += text.substr(done);
  return out;
}

// From 1; 0 when there is none. An empty sought is at 1 of a non-empty text.
inline std::size_t findFirst(std::u16string_view text, std::u16string_view sought) {
  if (text.empty()) return 0;
  if (sought.empty()) return 1;
  const std::vector<std::size_t> starts = occurrences(text, sought);
  return starts.empty() ? 0 : starts.front() + 1;
}

inline std::vector<std::u16string> splitAll(std::u16string_view text,
                                            std::u16string_view delimiter) {
  std::vector<std::u16string> pieces;
  if (text.empty()) return pieces;
  std::size_t done = 0;
  for (const std::size_t at : occurrences(text, delimiter)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(done));
  return pieces;
}

}  // namespace quiztidy::fuzz::reference
