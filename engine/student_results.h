// What the app writes of the student's choice beside an option: a result
// phrase ("答对了"), or a tag after the option's text ("（正确答案）").
// Engine-internal.
#pragma once

#include <string_view>

namespace quiztidy {

// The app's word on the student's choice, beside an option or on a line of
// its own; bare "正确" / "错误" never are: they are options' words. The first
// two are the attempt's words too (panel_words.cpp).
inline constexpr std::u16string_view kResultPhrases[] = {
    u"回答正确",
    u"回答错误",
    u"答对了",
    u"答错了",
};

// Whether the line is only the app's word on the student's choice: "答对了",
// "回答错误！".
[[nodiscard]] bool isResultPhrase(std::u16string_view line);

// An option's line without what the app writes of the student's choice after
// its text: a tag in round brackets ("吸水管（正确答案）", "(你的答案)"), or a
// result phrase after a space ("回形针   答对了").
struct OptionResult {
  std::u16string_view text;
  bool rightTag = false;  // the tag said the option is the right answer
  bool phrase = false;    // a result phrase ended the line
};
[[nodiscard]] OptionResult optionResultOf(std::u16string_view line);

}  // namespace quiztidy
