// The screen's own lines: what the phone and the quiz app show around a
// question (the status bar, the title bar, counters and timers, headings, the
// question type, buttons, statistics), which the student copies with it and
// the result leaves out.
#pragma once

#include <string_view>

namespace quiztidy {

// Where a line stands decides which of the screen's lines it can be: the real
// content of questions is full of short lines, numbers and percentages, so a
// family is looked for only where the screen puts it. Question types, button
// lines and statistics are the screen's own at every place.
enum class ScreenPlace {
  // Above the stem's first line: besides those of Outside, the status bar, the
  // title bar, timers, and chapter and exam-section headings.
  AboveStem,
  // The stem's later lines, and after the last option (the answer panel
  // included): counters, scores and clocks, alone or beside buttons and
  // question types.
  Outside,
  // From option A's marker to the first answer-panel line: counters, clocks,
  // timers, scores and percentages alone are Figures.
  Options,
};

// What the reading knows of the lines before this one.
struct ScreenContext {
  // The first line above the stem that is not a status line (the text's first
  // line when it has no status bar): a page title without a navigation word
  // counts here only.
  bool firstBelowStatusBar = false;
  // The line before is a button line: a short button word ("分享", "笔记")
  // alone makes a button line too.
  bool afterButtonLine = false;
};

enum class ScreenLine {
  None,       // not the screen's own at this place
  StatusBar,  // the phone's status bar (above the stem only)
  Buttons,    // a line of the app's buttons, perhaps with figures: it ends an option
  Statistic,  // "难度：★★★☆☆", "全站正确率：58%": it ends the options and the explanation
  // Among the options only: counters, clocks, timers, scores or percentages
  // alone, which are the option's text unless one of the screen's lines follows.
  Figures,
  Other,      // any other of the screen's lines: a title bar, a counter, a question type, …
};

// Which of the screen's lines `line` is at `place`; spaces at its ends do not
// count, and an empty line is None.
[[nodiscard]] ScreenLine screenLineOf(std::u16string_view line, ScreenPlace place,
                                      ScreenContext context = {});

// Whether the line is one of the screen's own outside the options.
[[nodiscard]] bool isAppLine(std::u16string_view line);

// The stem's first line without a question-type word that opens it in its
// brackets, with a space after it, or glued to the stem's first ideograph
// ("【单选题】下列…", "单选题 下列…", "单选题下列…"); a word it begins keeps
// it ("判断题目中…"), and a type word alone is left as it is.
[[nodiscard]] std::u16string_view withoutQuestionType(std::u16string_view line);

}  // namespace quiztidy
