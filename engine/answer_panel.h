// The app's answer panel after a question's options: the answer line, the
// student's attempt, the explanation and the review panel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lines.h"

namespace quiztidy {

enum class PanelLine {
  None,
  Explanation,         // an explanation heading with its text: the line is the explanation's
  ExplanationHeading,  // a heading alone: the explanation starts after it
  Answer,
  ResultHeading,  // "答题结果", the student's result under it
  Attempt,        // the student's own attempt
};

// What `line` is in the answer panel. In this order: an explanation may quote
// the answer ("解析：正确答案是A，因为…"), and an answer line may follow the
// student's attempt on its line.
[[nodiscard]] PanelLine panelLineOf(std::u16string_view line);

[[nodiscard]] inline bool startsExplanation(PanelLine panel) {
  return panel == PanelLine::Explanation || panel == PanelLine::ExplanationHeading;
}

// The parts of a question that its answer panel gives, as views into the text
// read (the answer line excepted, which is written from its mark).
struct PanelParts {
  std::optional<std::u16string> answer;
  Lines explanation;
  Lines kept;  // lines that no rule names
};

// Reads the panel from line `from` of `lines` to the end into `panel`: the
// answer, the explanation and the lines kept as they stand; the student's
// attempt and the screen's own lines dropped.
void readPanel(const Lines& lines, std::size_t from, PanelParts& panel);

}  // namespace quiztidy
