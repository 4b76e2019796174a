#include "engine/text.h"

#include <string>
#include <vector>

namespace quiztidy {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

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

  // Start of the first occurrence that begins at or after `from`, or npos.
  [[nodiscard]] std::size_t next(std::u16string_view text, std::size_t from) const {
    const std::size_t m = pattern_.size();
    std::size_t matched = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
      // With nothing matched, the next candidate is the next first unit.
      if (matched == 0) {
        i = text.find(pattern_[0], i);
        if (i == npos) return npos;
      }
      while (matched > 0 && text[i] != pattern_[matched]) matched = border_[matched - 1];
      if (text[i] == pattern_[matched]) ++matched;
      if (matched == m) return i + 1 - m;
    }
    return npos;
  }

 private:
  std::u16string_view pattern_;
  std::vector<std::size_t> border_;
};

// Calls visit(start) for every occurrence of a non-empty `find`, leftmost first
// and without overlap: the search resumes right after each occurrence.
template <typename Visit>
void forEachOccurrence(std::u16string_view text, std::u16string_view find, Visit visit) {
  const PatternSearch search(find);
  for (std::size_t at = search.next(text, 0); at != npos;
       at = search.next(text, at + find.size())) {
    visit(at);
  }
}

// `text` with every occurrence from `first` (the first one) on replaced.
std::u16string replacedFrom(std::u16string_view text, std::size_t first, std::u16string_view find,
                            std::u16string_view replacement) {
  std::size_t size = text.size();
  if (replacement.size() > find.size()) {
    // Counted first, so that the result is sized once.
    std::size_t count = 0;
    forEachOccurrence(text.substr(first), find, [&](std::size_t) { ++count; });
    size += count * (replacement.size() - find.size());
  }
  std::u16string out;
  out.reserve(size);
  out.append(text.substr(0, first));
  std::size_t done = first;
  forEachOccurrence(text.substr(first), find, [&](std::size_t at) {
    at += first;
    out.append(text.substr(done, at - done));
    out.append(replacement);
    done = at + find.size();
  });
  out.append(text.substr(done));
  return out;
}

}  // namespace

std::u16string replaceAll(std::u16string_view text, std::u16string_view find,
                          std::u16string_view replacement) {
  if (find.empty() || text.empty()) return std::u16string(text);
  const std::size_t first = PatternSearch(find).next(text, 0);
  if (first == npos) return std::u16string(text);
  return replacedFrom(text, first, find, replacement);
}

void replaceAll(std::u16string& text, std::u16string_view find,
                std::u16string_view replacement) {
  if (find.empty() || text.empty()) return;
  const std::size_t first = PatternSearch(find).next(text, 0);
  if (first == npos) return;
  // The result is built beside the text, so views into it stay valid until the
  // two change places.
  std::u16string result = replacedFrom(text, first, find, replacement);
  text.swap(result);
}

std::size_t findFirst(std::u16string_view text, std::u16string_view sought) {
  if (text.empty()) return 0;
  if (sought.empty()) return 1;
  const std::size_t at = PatternSearch(sought).next(text, 0);
  return at == npos ? 0 : at + 1;
}

std::vector<std::u16string_view> splitAll(std::u16string_view text,
                                          std::u16string_view delimiter) {
  if (text.empty()) return {};
  if (delimiter.empty()) return {text};
  std::vector<std::u16string_view> pieces;
  std::size_t done = 0;
  forEachOccurrence(text, delimiter, [&](std::size_t at) {
    pieces.push_back(text.substr(done, at - done));
    done = at + delimiter.size();
  });
  pieces.push_back(text.substr(done));
  return pieces;
}

std::ptrdiff_t lastIndex(const std::vector<std::u16string_view>& pieces) {
  return static_cast<std::ptrdiff_t>(pieces.size()) - 1;
}

}  // namespace quiztidy
