// The searches behind every primitive. Each finds the next occurrence of a fixed
// pattern in worst-case time linear in the length of the text searched plus the
// length of the pattern, allocates nothing, and reads no unit before `from`, so
// a caller may rewrite the part of a buffer it has already passed.
#pragma once

#include <cstddef>
#include <string_view>

namespace quiztidy {

// Position of the first `unit` at or after `from`, or npos.
[[nodiscard]] std::size_t findUnit(std::u16string_view text, char16_t unit,
                                   std::size_t from);

// How many times `unit` occurs in `text`.
[[nodiscard]] std::size_t countUnit(std::u16string_view text, char16_t unit);

class PatternSearch {
 public:
  // `pattern` must not be empty and must outlive the searcher.
  explicit PatternSearch(std::u16string_view pattern);

  // Start of the first occurrence at or after `from`, or npos.
  [[nodiscard]] std::size_t next(std::u16string_view text, std::size_t from) const {
    return pattern_.size() == 1 ? findUnit(text, pattern_[0], from)
                                : nextLong(text, from);
  }

  [[nodiscard]] std::u16string_view pattern() const { return pattern_; }

 private:
  // Two-way search (Crochemore and Perrin) for patterns of two units or more,
  // with a vectorised scan for the pattern's first and last unit wherever the
  // search holds no partial match.
  [[nodiscard]] std::size_t nextLong(std::u16string_view text, std::size_t from) const;

  std::u16string_view pattern_;
  // The critical factorisation: the pattern is split before split_; the right
  // half is compared first, left to right, then the left half, right to left.
  std::size_t split_ = 0;
  // How far the pattern moves after its right half matched.
  std::size_t shift_ = 1;
  // Whether the left half recurs at shift_, so that after such a move the first
  // pattern.size() - shift_ units are already known to match.
  bool periodic_ = false;
};

}  // namespace quiztidy
