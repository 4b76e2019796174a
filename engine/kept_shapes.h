// Lines that a part keeps where they stand although they are shaped like the
// screen's own lines: no rule names them, so the reading says it kept them.
// Engine-internal.
#pragma once

#include <string_view>

#include "engine/line_record.h"

namespace quiztidy {

// A stem's first line shaped like a page's title: 2 to 10 ideographs and
// nothing else, above a line at least twice as wide that opens an ideograph
// and holds no formula ("$", "=", a digit or a Latin letter).
[[nodiscard]] bool isTitleShapedStemStart(const LineRecord& first, const LineRecord& next);

// A later line of the last option shaped like a button: 2 to 8 ideographs
// and nothing else, after a line of at most 8 characters.
[[nodiscard]] bool isButtonShapedOptionEnd(std::u16string_view before, std::u16string_view last);

// The explanation's last line shaped like the screen's: at most 10
// characters with 2 ideographs or more and no mark, after a line that ends a
// sentence.
[[nodiscard]] bool isScreenShapedExplanationEnd(std::u16string_view before,
                                                std::u16string_view last);

}  // namespace quiztidy
