// Rows of several options on one line ("A. 3    B. 5", "A．①③ B．②④ C．①④
// D．②③"), cut into a line for each option before the runs of markers are
// found. Engine-internal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/line_record.h"

namespace quiztidy {

// The pieces of `lines` with each row of options cut; `whole` names the lines
// that stay whole. `origin` gives the line each piece comes from. Without a
// row to cut, no pieces and no origins.
//
// A row is cut before the next letter with a mark other than a space, where
// two spaces or a tab stand before it, or one space when the mark is followed
// by an ideograph; or at each label of one mark one space apart whatever
// follows the mark, when three labels or more stand in turn ("A. 0.5 B. 1 C.
// 2"), or two beside a row of the next two ("A B" / "C D"), or the two words
// of a judgment question ("A. 正确 B. 错误"), and no label's text ends a
// sentence; never after an explanation heading of the same question.
[[nodiscard]] LineRecords cutRows(const LineRecords& lines, const std::vector<bool>& whole,
                                  std::vector<std::uint32_t>& origin);

}  // namespace quiztidy
