// The checks a converted question is put to before the student pastes it:
// what recognition may have got wrong, said of the question as written.
// Engine-internal.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/question_shape.h"
#include "engine/question_writer.h"

namespace quiztidy {

// The checks of a question read from its layout, in the order of the kinds.
// The question is as written (rows applied, each piece but the stem on one
// line) into `written`, which stands at `offset` of the result: each
// finding's places count from the result's start.
[[nodiscard]] std::vector<Finding> checkReadQuestion(const Question& question,
                                                     const WrittenQuestion& written,
                                                     std::size_t offset);

// The checks of a question converted without recognised letters: its stem as
// the conversion cut it (a "|" that ends it counts for nothing), and the
// option lines and the answer line of the text it gave; more than four option
// lines are marked on the fifth.
[[nodiscard]] std::vector<Finding> checkTextQuestion(std::u16string_view stemText,
                                                     std::u16string_view outputText);

}  // namespace quiztidy
