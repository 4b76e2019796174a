// The app's answer panel after a question's options: the answer line, the
// student's attempt, the explanation and the review panel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lines.h"

namespace quiztidy {

enum class PanelLine {
  None,
  Explanation,         // an explanation heading with its text: the line is the explanation's
  ExplanationHeading,  // a heading alone: the explanation starts after it
  Answer,
  KeyPoint,       // "考点：…", "【知识点】…": the question's own, after the explanation
  ResultHeading,  // "答题结果", the student's result under it
  Attempt,        // the student's own attempt
};

// What `line` is in the answer panel. In this order: an explanation may quote
// the answer ("解析：正确答案是A，因为…"), and an answer line may follow the
// student's attempt on its line ("回答错误，正确答案：C"). An answer line begins
// with its mark, or holds it right after the attempt; `inExplanation`, it is
// one only where it gives the answer plainly ("正确答案：B", not
// "正确答案是A，黄河…").
[[nodiscard]] PanelLine panelLineOf(std::u16string_view line, bool inExplanation = false);

[[nodiscard]] inline bool startsExplanation(PanelLine panel) {
  return panel == PanelLine::Explanation || panel == PanelLine::ExplanationHeading;
}

// The parts of a question that its answer panel gives, as views into the text
// read (the answer line excepted, which is written from its mark).
struct PanelParts {
  std::optional<std::u16string> answer;
  Lines explanation;
  std::vector<Lines> keyPoints;  // each with its wrapped lines, its heading kept
  Lines kept;                    // lines that no rule names
};

// Reads the panel from line `from` of `lines` to the end into `panel`: the
// answer (one outside the explanation before one inside it), the explanation,
// the key points and the lines kept as they stand; the student's attempt and
// the screen's own lines dropped. A statistic of the review panel ends the
// explanation, and so does a key point.
void readPanel(const Lines& lines, std::size_t from, PanelParts& panel);

// Whether `text` (a stem or an option, on one line) holds an answer mark
// followed by option letters that stand apart from any Latin word
// ("…黄河 正确答案：B" does; "正确答案：pH小于7" and "以下哪个是正确答案？" do not).
[[nodiscard]] bool holdsAnswer(std::u16string_view text);

}  // namespace quiztidy
