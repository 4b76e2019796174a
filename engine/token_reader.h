// A small reader of tokens, for the matchers of the screen's own lines and of
// the answer panel. Engine-internal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/units.h"

namespace quiztidy {

// Reads a token left to right: each step takes its units and says true, or
// says false; a token is matched when every step of it says true. A step that
// says false may have taken nothing or part of its units, so a matcher that
// tries another way starts from a copy.
struct TokenReader {
  std::u16string_view text;
  std::size_t at = 0;

  [[nodiscard]] std::u16string_view rest() const { return text.substr(at); }
  [[nodiscard]] bool atEnd() const { return at == text.size(); }

  bool word(std::u16string_view w) {
    if (!rest().starts_with(w)) return false;
    at += w.size();
    return true;
  }
  // The longest word of `words` that the rest starts with, so that the order
  // of a table never matters ("4G+" over "4G", "难度系数" over "难度").
  bool anyOf(std::span<const std::u16string_view> words) {
    std::optional<std::size_t> longest;
    for (const std::u16string_view w : words) {
      // Most words differ from the rest in their first unit.
      if (!w.empty() && (atEnd() || w.front() != text[at])) continue;
      if ((!longest || w.size() > *longest) && rest().starts_with(w)) longest = w.size();
    }
    at += longest.value_or(0);
    return longest.has_value();
  }
  bool digits(std::size_t fewest = 1, std::size_t most = kNpos) {
    std::size_t n = 0;
    while (at + n < text.size() && n < most && isDigit(text[at + n])) ++n;
    if (n < fewest) return false;
    at += n;
    return true;
  }
  // True, taking nothing, where no digit comes next: a number of at most so
  // many digits ends there ("12:345" holds no clock).
  [[nodiscard]] bool noDigit() const { return atEnd() || !isDigit(text[at]); }
  // "2", "0.5".
  bool number() {
    if (!digits()) return false;
    TokenReader fraction = *this;
    if (fraction.word(u".") && fraction.digits()) *this = fraction;
    return true;
  }
  // "72%", "0.5％".
  bool percentage() { return number() && anyOf(kPercentSigns); }
  // The clock: "9:41", "21:07".
  bool clock() { return digits(1, 2) && word(u":") && digits(2, 2) && noDigit(); }
  // A run of at least one unit of `units` ("★★★☆☆", "三").
  bool unitsOf(std::u16string_view units) {
    const std::size_t start = at;
    while (!atEnd() && units.find(text[at]) != kNpos) ++at;
    return at > start;
  }
  // All the rest when it is a title: 1 to `most` units, no sentence mark.
  bool title(std::size_t most) {
    const std::u16string_view t = rest();
    if (t.empty() || t.size() > most || t.find_first_of(kClauseMarks) != kNpos) {
      return false;
    }
    at = text.size();
    return true;
  }
  using Step = bool (*)(TokenReader&);
  // Takes what `step` reads when it says true, nothing otherwise.
  bool take(Step step) {
    TokenReader attempt = *this;
    if (!step(attempt)) return false;
    *this = attempt;
    return true;
  }
  // What `inner` reads inside the first pair of `brackets` that holds it; a
  // pair of empty words stands for no brackets.
  bool inBrackets(std::span<const Brackets> brackets, Step inner) {
    for (const Brackets& pair : brackets) {
      TokenReader attempt = *this;
      if (attempt.word(pair.open) && inner(attempt) && attempt.word(pair.close)) {
        *this = attempt;
        return true;
      }
    }
    return false;
  }
  // Any spaces, none included; always true.
  bool spaces() {
    while (at < text.size() && isSpace(text[at])) ++at;
    return true;
  }
};

// A Latin capital as its small letter: the panel's words are read in either case.
constexpr char16_t folded(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// Takes `word` at the reader's place, Latin letters in either case; with
// `spaced`, spaces may stand before each of its units but the first
// ("正 确答案").
inline bool takeWord(TokenReader& r, std::u16string_view word, bool spaced = false) {
  if (word.empty()) return true;
  if (r.atEnd() || folded(r.text[r.at]) != folded(word.front())) return false;
  std::size_t at = r.at;
  for (std::size_t k = 0; k < word.size(); ++k, ++at) {
    if (spaced && k > 0) {
      while (at < r.text.size() && isSpace(r.text[at])) ++at;
    }
    if (at == r.text.size() || folded(r.text[at]) != folded(word[k])) return false;
  }
  r.at = at;
  return true;
}

// Takes the longest word of `words` at the reader's place, Latin letters in
// either case, so that the order of a table never matters.
inline bool takeLongest(TokenReader& r, std::span<const std::u16string_view> words) {
  std::optional<TokenReader> longest;
  for (const std::u16string_view word : words) {
    TokenReader attempt = r;
    if (takeWord(attempt, word) && (!longest || attempt.at > longest->at)) longest = attempt;
  }
  if (longest) r = *longest;
  return longest.has_value();
}

// The first units of a family's words, folded, made once from its tables: a
// text asked at each of its units whether a word begins there costs a mask
// test at most of them.
struct FirstUnits {
  std::array<char16_t, 32> units{};
  std::size_t count = 0;
  std::uint64_t mask = 0;  // bit (unit % 64) of each unit

  constexpr void add(std::u16string_view word) {
    if (word.empty()) return;
    const char16_t unit = folded(word.front());
    mask |= std::uint64_t{1} << (unit % 64);
    for (std::size_t k = 0; k < count; ++k) {
      if (units[k] == unit) return;
    }
    units[count++] = unit;
  }
  [[nodiscard]] constexpr bool has(char16_t unit) const {
    const char16_t f = folded(unit);
    if ((mask >> (f % 64) & 1) == 0) return false;
    for (std::size_t k = 0; k < count; ++k) {
      if (units[k] == f) return true;
    }
    return false;
  }
};

}  // namespace quiztidy
