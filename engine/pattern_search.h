// The one search behind every primitive: finds the next occurrence of a fixed
// pattern in worst-case time linear in the length of the text searched, so that
// long, repetitive find boxes cannot make a conversion crawl.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quiztidy {

class PatternSearch {
 public:
  // `pattern` must not be empty and must outlive the searcher.
  explicit PatternSearch(std::u16string_view pattern);

  // Start of the first occurrence at or after `from`, or npos.
  [[nodiscard]] std::size_t next(std::u16string_view text, std::size_t from) const;

 private:
  std::u16string_view pattern_;
  // Knuth-Morris-Pratt failure table: border_[i] is the length of the longest
  // proper border of pattern_[0..i]. Empty for one-unit patterns.
  std::vector<std::size_t> border_;
};

}  // namespace quiztidy
