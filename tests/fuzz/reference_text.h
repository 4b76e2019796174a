// Plain references for the text primitives, for the fuzz targets to hold the
// engine's optimised searches against. They follow the rules word for word:
// try each position in turn, compare unit by unit, take a match and go on
// right after it. No search algorithm, no library search, nothing clever.
//
// Each exists for UTF-16 texts and for 32-bit texts; the second lets the
// conversion's reference carry marks that no UTF-16 text can hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quiztidy::fuzz::reference {
namespace detail {

template <typename Char>
using View = std::type_identity_t<std::basic_string_view<Char>>;

template <typename Char>
bool matchesAt(View<Char> text, std::size_t at, View<Char> pattern) {
  if (pattern.size() > text.size() - at) return false;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (text[at + k] != pattern[k]) return false;
  }
  return true;
}

// Starts of the occurrences of a non-empty pattern: leftmost first, never
// overlapping. An empty pattern has none here; each primitive says what an
// empty pattern gives.
template <typename Char>
std::vector<std::size_t> occurrences(View<Char> text, View<Char> pattern) {
  std::vector<std::size_t> starts;
  if (pattern.empty()) return starts;
  std::size_t at = 0;
  while (at < text.size()) {
    if (matchesAt<Char>(text, at, pattern)) {
      starts.push_back(at);
      at += pattern.size();
    } else {
      at += 1;
    }
  }
  return starts;
}

template <typename Char>
std::basic_string<Char> replaceAll(View<Char> text, View<Char> find, View<Char> replacement) {
  std::basic_string<Char> out;
  std::size_t done = 0;
  for (const std::size_t at : occurrences<Char>(text, find)) {
    out += text.substr(done, at - done);
    out += replacement;
    done = at + find.size();
  }
  out += text.substr(done);
  return out;
}

// Only the occurrences at the start of the text or right after a CR or LF of
// it are replaced; the others stay, and still take their units.
template <typename Char>
std::basic_string<Char> replaceAllAtLineStarts(View<Char> text, View<Char> find,
                                               View<Char> replacement) {
  std::basic_string<Char> out;
  std::size_t done = 0;
  for (const std::size_t at : occurrences<Char>(text, find)) {
    if (at > 0 && text[at - 1] != Char{'\r'} && text[at - 1] != Char{'\n'}) continue;
    out += text.substr(done, at - done);
    out += replacement;
    done = at + find.size();
  }
  out += text.substr(done);
  return out;
}

// From 1; 0 when there is none. An empty sought is at 1 of a non-empty text.
template <typename Char>
std::size_t findFirst(View<Char> text, View<Char> sought) {
  if (text.empty()) return 0;
  if (sought.empty()) return 1;
  const std::vector<std::size_t> starts = occurrences<Char>(text, sought);
  return starts.empty() ? 0 : starts.front() + 1;
}

template <typename Char>
std::vector<std::basic_string<Char>> splitAll(View<Char> text, View<Char> delimiter) {
  std::vector<std::basic_string<Char>> pieces;
  if (text.empty()) return pieces;
  std::size_t done = 0;
  for (const std::size_t at : occurrences<Char>(text, delimiter)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(done));
  return pieces;
}

}  // namespace detail

inline bool matchesAt(std::u16string_view text, std::size_t at, std::u16string_view pattern) {
  return detail::matchesAt<char16_t>(text, at, pattern);
}
inline std::vector<std::size_t> occurrences(std::u16string_view text,
                                            std::u16string_view pattern) {
  return detail::occurrences<char16_t>(text, pattern);
}
inline std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                                 std::u16string_view replacement) {
  return detail::replaceAll<char16_t>(text, find, replacement);
}
inline std::u32string replaceAll(std::u32string_view text, std::u32string_view find,
                                 std::u32string_view replacement) {
  return detail::replaceAll<char32_t>(text, find, replacement);
}
inline std::u16string replaceAllAtLineStarts(std::u16string_view text, std::u16string_view find,
                                            std::u16string_view replacement) {
  return detail::replaceAllAtLineStarts<char16_t>(text, find, replacement);
}
inline std::u32string replaceAllAtLineStarts(std::u32string_view text, std::u32string_view find,
                                            std::u32string_view replacement) {
  return detail::replaceAllAtLineStarts<char32_t>(text, find, replacement);
}
inline std::size_t findFirst(std::u16string_view text, std::u16string_view sought) {
  return detail::findFirst<char16_t>(text, sought);
}
inline std::size_t findFirst(std::u32string_view text, std::u32string_view sought) {
  return detail::findFirst<char32_t>(text, sought);
}
inline std::vector<std::u16string> splitAll(std::u16string_view text,
                                            std::u16string_view delimiter) {
  return detail::splitAll<char16_t>(text, delimiter);
}
inline std::vector<std::u32string> splitAll(std::u32string_view text,
                                            std::u32string_view delimiter) {
  return detail::splitAll<char32_t>(text, delimiter);
}

}  // namespace quiztidy::fuzz::reference
