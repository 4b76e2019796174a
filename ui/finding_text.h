// A finding in the window's words, from the one table in captions.h: the
// caption says it with its quote cut short, the result pane's marks with the
// quote whole, and the marks are built here from a conversion's findings.
#pragma once

#include <vector>

#include <QString>

#include "engine/conversion.h"
#include "ui/line_marks.h"

namespace quiztidy::ui {

// How much of a finding's quote its words hold: cut to kQuoteLength units and
// kQuoteCut (the caption), or whole (a mark's tooltip and description).
enum class Quote { Cut, Whole };

// "选项B的字母识别自“8”", "有未识别的行：附注": the finding's entry in
// kFindingTexts with its letters and its quote put in.
[[nodiscard]] QString findingText(const Finding& finding, Quote quote);

// One mark for each range of each finding, its tip "第K题：" and the finding
// with its quote whole, K the question's number from 1: `findings` one entry a
// question, as a conversion gives them. A finding without ranges marks nothing.
[[nodiscard]] std::vector<TextMark> findingMarks(const std::vector<std::vector<Finding>>& findings);

}  // namespace quiztidy::ui
