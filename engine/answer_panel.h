// The app's answer panel after a question's options: the answer line, the
// student's attempt, the explanation, the key points and the review panel.
// Engine-internal.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/conversion.h"
#include "engine/line_record.h"
#include "engine/question_shape.h"

namespace quiztidy {

// Reads the panel from line `from` of `lines` to the end, and adds its pieces
// to `question`: the answer (one outside the explanation before one inside
// it), written from its mark; the explanation; each key point; each line kept
// as it stands. The student's attempt and the screen's own lines are dropped.
// A statistic of the review panel ends the explanation, and so does a key
// point.
void readPanel(LineSpan lines, std::size_t from, Question& question);

// Where `text` (a stem or an option, on one line) holds an answer mark
// followed by option letters that stand apart from any Latin word, from the
// mark's start to its letters' end ("…黄河 正确答案：B" does; "正确答案：pH小于7"
// and "以下哪个是正确答案？" do not): the first such, if any.
[[nodiscard]] std::optional<TextRange> answerIn(std::u16string_view text);

[[nodiscard]] inline bool holdsAnswer(std::u16string_view text) {
  return answerIn(text).has_value();
}

}  // namespace quiztidy
