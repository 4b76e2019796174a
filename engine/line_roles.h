// What a line is where it stands: each reader knows its place (above a stem,
// in a stem, among the options, in the answer panel) and asks here, once a
// line, what the line's record makes of it there. Engine-internal.
#pragma once

#include <cstdint>

#include "engine/line_record.h"

namespace quiztidy {

enum class Place : std::uint8_t {
  AboveStem,  // above a stem's first line: the top of the screen
  Stem,       // a stem's later lines, and the lines between two questions' boundaries
  Options,    // from option A's marker to the first line of the answer panel
  Panel,      // after the options: the answer panel and the review panel
};

// What the reader knows of the lines before this one.
struct PlaceContext {
  bool explaining = false;  // in the panel, inside the explanation
  // The line before is a button line: a short button word ("分享", "笔记")
  // alone makes a button line too.
  bool afterButtonLine = false;
  // The first line above the stem that is not a status line: a page title
  // without a navigation word counts here only.
  bool firstBelowStatusBar = false;
  // The line before is a section heading whose note goes on and ends no
  // sentence: this line, unless it opens a question's number, is its second.
  bool afterOpenSection = false;
  // The line continues the one before it (wrap evidence): a bare heading word
  // alone on it is the text's ("…教学" / "分析").
  bool continuesLine = false;
};

enum class Role : std::uint8_t {
  Text,  // none of the families: the line is the part's own
  Marker,  // it opens an option in capitals
  // The answer panel's.
  Explanation,         // an explanation heading with its text: the line is the explanation's
  ExplanationHeading,  // a heading alone: the explanation starts after it
  KeyPoint,            // "考点：…", "【知识点】…": the question's own, after the explanation
  Answer,
  ResultHeading,  // "答题结果", the student's result under it
  Attempt,        // the student's own attempt
  // The screen's own.
  StatusBar,  // the phone's status bar (above the stem only)
  Buttons,    // a line of the app's buttons, perhaps with figures: it ends an option
  Statistic,  // "难度：★★★☆☆", "全站正确率：58%": it ends the options and the explanation
  // Among the options only: counters, clocks, timers, scores or percentages
  // alone, which are the option's text unless one of the screen's lines follows.
  Figures,
  Screen,  // any other of the screen's lines: a title bar, a counter, a question type, …
  // A paper's footer or a copy's watermark: it falls anywhere, even between two
  // lines of an option, so it says nothing of where a question ends.
  PageLine,
  // Above a stem, the screen's lines by their shape alone, no table word
  // confirming them: the reading drops them and says so.
  StatusBarByShape,
  ScreenByShape,  // a page title by its ending, a bar of items, an app's note by its icon
  // After the options, a row of short items by its shape alone: the app's
  // buttons or tabs, said where the reading drops or keeps it.
  ButtonsByShape,
};

// The line's role at `place`, by that place's order of families.
[[nodiscard]] Role roleAt(const LineRecord& line, Place place, PlaceContext context = {});

[[nodiscard]] constexpr bool isPanelRole(Role role) {
  return role >= Role::Explanation && role <= Role::Attempt;
}
[[nodiscard]] constexpr bool isScreenRole(Role role) { return role >= Role::StatusBar; }
[[nodiscard]] constexpr bool isShapeRole(Role role) { return role >= Role::StatusBarByShape; }
[[nodiscard]] constexpr bool isStatusBarRole(Role role) {
  return role == Role::StatusBar || role == Role::StatusBarByShape;
}
[[nodiscard]] constexpr bool startsExplanation(Role role) {
  return role == Role::Explanation || role == Role::ExplanationHeading;
}

}  // namespace quiztidy
