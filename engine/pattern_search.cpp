#include "engine/pattern_search.h"

namespace quiztidy {

PatternSearch::PatternSearch(std::u16string_view pattern) : pattern_(pattern) {
  if (pattern_.size() < 2) return;
  border_.assign(pattern_.size(), 0);
  std::size_t k = 0;
  for (std::size_t i = 1; i < pattern_.size(); ++i) {
    while (k > 0 && pattern_[i] != pattern_[k]) k = border_[k - 1];
    if (pattern_[i] == pattern_[k]) ++k;
    border_[i] = k;
  }
}

std::size_t PatternSearch::next(std::u16string_view text, std::size_t from) const {
  if (from >= text.size()) return std::u16string_view::npos;
  if (border_.empty()) return text.find(pattern_[0], from);

  // Each step either advances through the text or shortens the matched prefix,
  // so the scan costs at most twice the length of what it reads.
  const std::size_t m = pattern_.size();
  std::size_t matched = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    while (matched > 0 && text[i] != pattern_[matched]) matched = border_[matched - 1];
    if (text[i] == pattern_[matched] && ++matched == m) return i + 1 - m;
  }
  return std::u16string_view::npos;
}

}  // namespace quiztidy
