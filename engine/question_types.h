// A question's type as the app tags it, with or without its score ("单选题",
// "（多选题，3分）", "[判断] (1.0分)", "Single Choice (1 point)"), and the
// scores the screen shows: a token of the screen's lines, or a tag that opens
// the stem's first line. Engine-internal.
#pragma once

#include <string>
#include <string_view>

#include "engine/token_reader.h"

namespace quiztidy {

// Takes a question type: a type word ("单选题", "B1型题", "Single choice"), bare
// or in brackets, its score inside them or not; a bare short form ("单选",
// "判断") only as the whole line and only where `aboveStem`, since a stem or
// an option opens with them ("判断下列…", "多项选择").
[[nodiscard]] bool takeQuestionType(TokenReader& r, bool aboveStem);

// Whether `line` is a bare short form alone ("多选").
[[nodiscard]] bool isShortTypeAlone(std::u16string_view line);

// Takes a score: "2分", "分值：2分", "(1 point)", also in "（…）" or "(…)"; a
// space before "分" is a count's before a button's word ("讨论 5  分享").
[[nodiscard]] bool takeScore(TokenReader& r);

// The stem's first line without a question-type tag that opens it in its
// brackets, with a space after it, or glued to the stem's first ideograph
// ("【单选题】下列…", "单选题 下列…", "单选题下列…", "（多选题，3分）下列…"),
// with its score; after the question's number only a bracketed tag goes
// ("3.【判断】…" gives "3.…"). A word it begins keeps it ("判断题目中…"), a
// bare short form keeps it ("判断下列…"), and a type word alone is left as it is.
[[nodiscard]] std::u16string withoutQuestionType(std::u16string_view line);

}  // namespace quiztidy
