// The "|" that the user types where a question's stem ends and its options
// begin, found among a text's lines. Engine-internal.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/line_record.h"

namespace quiztidy {

// The records of the lines of `text`, the typed bar's line cut at the bar;
// `beforeBar` is the number of lines before the bar, left as it is without one.
// The typed bar stands alone on its line, or before the first question's
// option A with option A of a run after it (its form and the B after it);
// every "|" after that, or inside brackets, is the text's own ("则 $|A B|=$",
// "$|PQ|$", "P(A|B)").
[[nodiscard]] LineRecords linesAroundBar(std::u16string_view text,
                                         std::optional<std::size_t>& beforeBar);

}  // namespace quiztidy
