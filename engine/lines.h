// The lines of a copied text, and the joining rule that puts a stem, an option
// or an explanation back on one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/units.h"

namespace quiztidy {

using Lines = std::vector<std::u16string_view>;

// Calls take(line) for each line of `text` in turn: cut at every CR and every
// LF, each trimmed of spaces (U+0020, U+3000, tab) at both ends, blank ones
// skipped. Views into `text`.
template <typename Take>
void forEachLine(std::u16string_view text, Take take) {
  std::size_t start = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !isLineBreak(text[at])) continue;
    const std::u16string_view line = trimSpaces(text.substr(start, at - start));
    if (!line.empty()) take(line);
    start = at + 1;
  }
}

// The lines of `text`, as forEachLine cuts them.
[[nodiscard]] Lines linesOf(std::u16string_view text);

// The lines on one line, by the joining rule: nothing between two lines where
// the one before ends or the next begins with a CJK ideograph or a CJK or
// full-width mark, where a digit meets a digit, or where the one before ends
// in a letter and "-"; one space everywhere else.
[[nodiscard]] std::u16string joinLines(const Lines& lines);

// A stem, an option or an explanation on one line: joinLines of its lines.
// Every hyphen stays.
[[nodiscard]] std::u16string flattenLines(std::u16string_view text);

}  // namespace quiztidy
