// Other-question flattening: turns one piece of a question (stem, answer or
// comment) into a single line for pasting elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace quiztidy {

// Every CR and LF becomes a space of its own, every "- " is deleted, "①" and
// "②" become the blank " _____ ", and the marker "未作答" is deleted. The text
// is taken exactly as given: no line-break normalisation, no trimming.
[[nodiscard]] std::u16string flattenQuestionText(std::u16string_view text);

}  // namespace quiztidy
