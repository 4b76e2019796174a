#include "engine/text.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace quiztidy {
namespace {

// Knuth-Morris-Pratt: finds the occurrences of a pattern in time linear in the
// length of the text plus that of the pattern, whatever the two hold.
class PatternSearch {
 public:
  // `pattern` is not empty and outlives the search.
  explicit PatternSearch(std::u16string_view pattern) : pattern_(pattern), border_(pattern.size()) {
    // border_[i]: the length of the longest proper prefix of pattern[0..i] that
    // is also its suffix, the state a mismatch after it falls back to.
    std::size_t length = 0;
    for (std::size_t i = 1; i < pattern.size(); ++i) {
      while (length > 0 && pattern[i] != pattern[length]) length = border_[length - 1];
      if (pattern[i] == pattern[length]) ++length;
      border_[i] = length;
    }
  }

  // Start of the first occurrence that begins at or after `from`, or kNpos.
  [[nodiscard]] std::size_t next(std::u16string_view text, std::size_t from) const {
    const std::size_t m = pattern_.size();
    std::size_t matched = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
      // With nothing matched, the next candidate is the next first unit.
      if (matched == 0) {
        i = static_cast<std::size_t>(std::find(text.begin() + i, text.end(), pattern_[0]) -
                                     text.begin());
        if (i == text.size()) return kNpos;
      }
      while (matched > 0 && text[i] != pattern_[matched]) matched = border_[matched - 1];
      if (text[i] == pattern_[matched]) ++matched;
      if (matched == m) return i + 1 - m;
    }
    return kNpos;
  }

 private:
  std::u16string_view pattern_;
  std::vector<std::size_t> border_;
};

// Whether `text` may hold a non-empty `pattern` at all. A text of many
// questions searches many short pieces for each find text: one too short to
// hold it, or without its first or its last unit, costs no table.
bool mayHold(std::u16string_view text, std::u16string_view pattern) {
  return pattern.size() <= text.size() && text.find(pattern.front()) != kNpos &&
         text.find(pattern.back()) != kNpos;
}

// Calls visit(start) for every occurrence of a non-empty `find`, leftmost first
// and without overlap: the search resumes right after each occurrence.
template <typename Visit>
void forEachOccurrence(std::u16string_view text, std::u16string_view find, Visit visit) {
  if (!mayHold(text, find)) return;
  const PatternSearch search(find);
  for (std::size_t at = search.next(text, 0); at != kNpos;
       at = search.next(text, at + find.size())) {
    visit(at);
  }
}

// Counts the occurrences of a non-empty `find`.
std::size_t countOccurrences(std::u16string_view text, std::u16string_view find) {
  std::size_t count = 0;
  forEachOccurrence(text, find, [&](std::size_t) { ++count; });
  return count;
}

bool startsLine(std::u16string_view text, std::size_t at) {
  return at == 0 || text[at - 1] == CR[0] || text[at - 1] == LF[0];
}

// `text` with the occurrences that take(start) accepts replaced, built in a
// buffer of its own reserved for `size` units; none when it accepts none, so
// that nothing is copied then.
template <typename Take>
std::optional<std::u16string> replacedBeside(std::u16string_view text, std::u16string_view find,
                                             std::u16string_view replacement, Take take,
                                             std::size_t size) {
  std::optional<std::u16string> result;
  std::size_t done = 0;
  forEachOccurrence(text, find, [&](std::size_t at) {
    if (!take(at)) return;
    if (!result) result.emplace().reserve(size);
    result->append(text.substr(done, at - done)).append(replacement);
    done = at + find.size();
  });
  if (result) result->append(text.substr(done));
  return result;
}

}  // namespace

std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
  std::u16string result(text);
  replaceAll(result, find, replacement);
  return result;
}

void replaceAll(std::u16string& text, std::u16string_view find,
                std::u16string_view replacement) {
  if (find.empty() || !mayHold(text, find)) return;
  const PatternSearch search(find);
  std::size_t at = search.next(text, 0);
  if (at == kNpos) return;
  if (replacement.size() > find.size()) {
    // A longer text: built once beside this one, in a buffer sized for it.
    const std::size_t grown = text.size() + countOccurrences(text, find) *
                                                (replacement.size() - find.size());
    text = *replacedBeside(text, find, replacement, [](std::size_t) { return true; }, grown);
    return;
  }
  // No longer: written over the text itself. The writing trails the search,
  // which never reads behind the end of the last occurrence it found.
  const auto units = text.begin();
  auto write = units + static_cast<std::ptrdiff_t>(at);
  std::size_t done = at;
  for (; at != kNpos; at = search.next(text, done)) {
    write = std::copy(units + static_cast<std::ptrdiff_t>(done),
                      units + static_cast<std::ptrdiff_t>(at), write);
    write = std::copy(replacement.begin(), replacement.end(), write);
    done = at + find.size();
  }
  write = std::copy(units + static_cast<std::ptrdiff_t>(done), text.end(), write);
  text.erase(write, text.end());
}

void replaceAllAtLineStarts(std::u16string& text, std::u16string_view find,
                            std::u16string_view replacement) {
  if (find.empty() || text.empty()) return;
  // The search and the line-start test read the text as it stood, so the
  // result is built beside it; `find` and `replacement` may view it.
  const auto atLineStart = [&](std::size_t at) { return startsLine(text, at); };
  if (auto result = replacedBeside(text, find, replacement, atLineStart, text.size())) {
    text = std::move(*result);
  }
}

std::size_t findFirst(std::u16string_view text, std::u16string_view sought) {
  if (text.empty()) return 0;
  if (sought.empty()) return 1;
  if (!mayHold(text, sought)) return 0;
  const std::size_t at = PatternSearch(sought).next(text, 0);
  return at == kNpos ? 0 : at + 1;
}

std::vector<std::u16string_view> splitAll(std::u16string_view text,
                                          std::u16string_view delimiter) {
  if (text.empty()) return {};
  if (delimiter.empty()) return {text};
  std::vector<std::u16string_view> pieces;
  pieces.reserve(countOccurrences(text, delimiter) + 1);
  std::size_t done = 0;
  forEachOccurrence(text, delimiter, [&](std::size_t at) {
    pieces.push_back(text.substr(done, at - done));
    done = at + delimiter.size();
  });
  pieces.push_back(text.substr(done));
  return pieces;
}

}  // namespace quiztidy
