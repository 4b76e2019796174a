// Reading a copied question from its layout: its lines, the screen's own lines
// around it, the option markers that say where each option starts, and the
// app's answer panel after the options. Engine-internal.
#pragma once

#include <functional>
#include <string_view>

#include "engine/question_shape.h"

namespace quiztidy {

// The questions of `text`, in the order they stand, each handed to `take` as
// soon as it is read, so that a text of many questions never holds them all;
// none when no options are recognised (at least options A and B in one marker
// form). The pieces are the lines of the text (the answer line excepted, which
// is written from its mark), CRLF between the lines of one piece; `text` must
// outlive what `take` keeps of the letters read from twins.
//
// The "|" the user typed ends a line and is dropped, and options are looked
// for only after it: the first "|" that stands alone on its line, or is
// followed on its line by the marker of option A, or ends a line whose next
// line opens option A and has an even number of "|" before it. Every other
// "|" is the text's own ("{x|x>2}", "|a|+|b|").
void readQuestions(std::u16string_view text, const std::function<void(Question)>& take);

// The first question of `text`; one without pieces when there is none.
[[nodiscard]] Question readQuestion(std::u16string_view text);

}  // namespace quiztidy
