// The screen's own lines: what the phone and the quiz app show around a
// question (the status bar, the title bar, counters and timers, headings, the
// question type, buttons, statistics), which the student copies with it and
// the result leaves out.
#pragma once

#include <string_view>

#include "engine/question_types.h"

namespace quiztidy {

// Where a line stands decides which figures are the screen's: the real
// content of questions is full of numbers, clocks and percentages.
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

// What a line made only of the screen's tokens holds, at one place: the
// figures that count there differ.
struct TokenFacts {
  bool tokens : 1 = false;  // the line is made only of them
  bool type : 1 = false;    // a question type
  bool figures : 1 = false;
  bool buttons : 1 = false;
  bool severalButtons : 1 = false;
  bool aloneButton : 1 = false;             // a button word that makes a button line by itself
  bool shortWordsWithoutCount : 1 = false;  // a short button word without its count
};

// What the screen's families that stand at every place say of one trimmed
// line, each by itself.
struct ScreenFacts {
  bool statistic : 1 = false;  // by a word of its table
  // By its shape alone: a short label and a figure ("平均用时：48秒").
  bool statisticByShape : 1 = false;
  // By its shape alone: two or more short items parted by wide gaps, none of
  // them a sentence's ("最佳解析    官方解析"), or a link's arrow at its end.
  bool buttonsByShape : 1 = false;
  // Above a stem, by its shape alone: a bar of items parted by wide gaps or
  // separators, nothing of a sentence ("<  GRE Quant · Practice Set 3   ⏱ 01:47").
  bool topRowByShape : 1 = false;
  // By its shape alone: an icon and a space before the app's note ("⚠ 本题已更新",
  // "🔊 点击喇叭听标准读音").
  bool noticeByShape : 1 = false;
  TokenFacts tokens[3];  // by ScreenPlace
};
[[nodiscard]] ScreenFacts screenFactsOf(std::u16string_view line);

// What the families that stand only above a stem say of one trimmed line;
// eight bits, since a text holds a record for each line.
struct TopFacts {
  bool statusBar : 1 = false;
  bool statusBarShape : 1 = false;  // a status bar by its shape alone
  bool titleBar : 1 = false;   // navigation words or signs and what may follow them
  bool pageTitle : 1 = false;  // a title bar, also a page title without a navigation word
  bool pageTitleShape : 1 = false;  // a page title by its ending alone: "考点突破"
  // A chapter ("第三章 地球的运动"), an exam section ("二、多项选择题",
  // "Ⅱ. 阅读理解") or an exam paper's title ("2023-2024学年…").
  bool heading : 1 = false;
  // A section heading whose note goes on to the next line ("一、选择题：本题共
  // 12小题，…，只" / "有一项是符合题目要求的。").
  bool sectionGoesOn : 1 = false;
  bool read : 1 = false;  // the facts above are read
};
[[nodiscard]] TopFacts topFactsOf(std::u16string_view line);

// The line that the tokens make at `place`; `afterButtonLine`, the line before
// is a button line.
[[nodiscard]] ScreenLine tokenLineOf(const TokenFacts& facts, ScreenPlace place,
                                     bool afterButtonLine);


}  // namespace quiztidy
