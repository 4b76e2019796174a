#include "engine/screen_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/screen_statistics.h"
#include "engine/screen_top.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The question types as the app's badge names them.
constexpr std::u16string_view kQuestionTypes[] = {
    u"单选题",
    u"多选题",
    u"判断题",
    u"选择题",
    u"不定项选择题",
    u"单项选择题",
    u"多项选择题",
    u"Single choice",
    u"Single Choice",
    u"Multiple choice",
    u"Multiple Choice",
    u"True or False",
};
// Bare, or in square brackets.
constexpr Brackets kQuestionTypeBrackets[] = {{u"", u""}, kSquareBrackets[0], kSquareBrackets[1]};
// The units that carry a question-type word on into a word of the stem
// ("判断题目中的说法", "选择题的答案"): such a stem keeps its word.
constexpr std::u16string_view kQuestionTypeContinuations = u"目干型库的";

// The app's buttons. A short word makes a button line only beside another
// button word or with its count, or right after a button line: real options
// end in such words ("学会与他人" "分享").
struct Button {
  std::u16string_view word;
  bool alone;  // makes a button line by itself
};
constexpr Button kButtons[] = {
    {u"上一题", true},
    {u"下一题", true},
    {u"交卷", true},
    {u"提交", true},
    {u"收藏", true},
    {u"查看解析", true},
    {u"显示答案", true},
    {u"收起解析", true},
    {u"加入错题本", true},
    {u"答题卡", true},
    {u"收藏本页", true},
    {u"收藏本题", true},
    {u"查看答案", true},
    {u"查看答案解析", true},
    {u"纠错", false},
    {u"笔记", false},
    {u"讨论", false},
    {u"评论", false},
    {u"分享", false},
    {u"反馈", false},
    {u"标记", false},
    {u"Next", true},
    {u"Previous", true},
    {u"Submit", true},
    {u"Report an error", true},
};

// A score is read with its label, when it has one.
constexpr std::u16string_view kScoreLabels[] = {
    u"分值：",
    u"分值:",
    u"",
};

constexpr std::u16string_view kTimerWords[] = {
    u"剩余时间",
    u"剩余",
    u"倒计时",
    u"已用时",
    u"用时",
    u"Time left",
    u"Time remaining",
};

constexpr std::u16string_view kChineseNumerals = u"零〇一二三四五六七八九十百两";
constexpr std::u16string_view kChapterUnits[] = {
    u"章",
    u"节",
    u"单元",
    u"部分",
};
// A chapter's title: at most this many units.
constexpr std::size_t kChapterTitleUnits = 12;
constexpr std::u16string_view kSectionMarks[] = {
    u"、",
    u".",
    u"．",
};

// Each token matcher takes its token from the reader and says whether it did.

// "单选题", "【多选题】", "[Single choice]".
bool questionType(TokenReader& r) {
  return r.inBrackets(kQuestionTypeBrackets,
                      [](TokenReader& type) { return type.anyOf(kQuestionTypes); });
}

// "3/20", "7 / 40", "(7/40)".
bool fraction(TokenReader& r) {
  return r.spaces() && r.digits() && r.spaces() && r.word(u"/") && r.spaces() && r.digits() &&
         r.spaces();
}
// "第3题", "第 7 题 / 共 40 题".
bool questionNumber(TokenReader& r) {
  if (!(r.word(u"第") && r.spaces() && r.digits() && r.spaces() && r.word(u"题"))) return false;
  r.take([](TokenReader& total) {
    return total.spaces() && total.word(u"/") && total.spaces() && total.word(u"共") &&
           total.spaces() && total.digits() && total.spaces() && total.word(u"题");
  });
  return true;
}
// "共40题".
bool questionTotal(TokenReader& r) {
  return r.word(u"共") && r.spaces() && r.digits() && r.spaces() && r.word(u"题");
}
// "Question 5 of 20".
bool englishCounter(TokenReader& r) {
  return r.word(u"Question") && r.spaces() && r.digits() && r.spaces() && r.word(u"of") &&
         r.spaces() && r.digits();
}
constexpr TokenReader::Step kCounters[] = {
    [](TokenReader& r) { return r.inBrackets(kMaybeRound, fraction); },
    questionNumber,
    questionTotal,
    englishCounter,
};
bool counter(TokenReader& r) {
  return std::ranges::any_of(kCounters, [&](TokenReader::Step form) { return r.take(form); });
}

// "2分", "分值：2分", each also in "（…）" or "(…)".
bool score(TokenReader& r) {
  return r.inBrackets(kMaybeRound, [](TokenReader& t) {
    return t.anyOf(kScoreLabels) && t.number() && t.word(u"分");
  });
}

// "剩余 08:41", "倒计时：5:00", "剩余时间 00:12:30".
bool timer(TokenReader& r) {
  if (!(r.anyOf(kTimerWords) && r.spaces())) return false;
  r.anyOf(kColons);
  if (!(r.spaces() && r.digits(1, 2) && r.word(u":") && r.digits(2, 2))) return false;
  r.take([](TokenReader& hours) { return hours.word(u":") && hours.digits(2, 2); });
  return r.noDigit();
}

bool clock(TokenReader& r) { return r.clock(); }
bool percentage(TokenReader& r) { return r.percentage(); }

// "评论 12", "笔记(3)".
bool count(TokenReader& r) {
  return r.spaces() && r.inBrackets(kMaybeRound, [](TokenReader& t) { return t.digits(); });
}

// The figures the screen shows, and the places where each is its own: the
// stem and the options are full of numbers, clocks and percentages.
struct Figure {
  TokenReader::Step match;
  bool aboveStem;
  bool outside;
  bool options;
};
// Tried in this order at each position.
constexpr Figure kFigures[] = {
    //                above  outside options
    {counter,         true,  true,   true},
    {score,           true,  true,   true},
    {timer,           true,  false,  true},
    {clock,           true,  true,   true},
    {percentage,      false, false,  true},
};

bool standsAt(const Figure& figure, ScreenPlace place) {
  switch (place) {
    case ScreenPlace::AboveStem: return figure.aboveStem;
    case ScreenPlace::Outside: return figure.outside;
    case ScreenPlace::Options: return figure.options;
  }
  return false;
}

// The figure the reader takes at `place`, or none.
const Figure* figure(TokenReader& r, ScreenPlace place) {
  for (const Figure& f : kFigures) {
    if (standsAt(f, place) && r.take(f.match)) return &f;
  }
  return nullptr;
}

// Whether every place that `all` counts figures at, `some` counts them at too.
bool standsWherever(const Figure& figure, ScreenPlace place) {
  return standsAt(figure, ScreenPlace::AboveStem) == standsAt(figure, place) &&
         standsAt(figure, ScreenPlace::Outside) == standsAt(figure, place);
}

// The button whose word the reader takes, the longest, or none.
const Button* button(TokenReader& r) {
  const Button* found = nullptr;
  for (const Button& b : kButtons) {
    if ((found == nullptr || b.word.size() > found->word.size()) && r.rest().starts_with(b.word)) {
      found = &b;
    }
  }
  if (found != nullptr) r.at += found->word.size();
  return found;
}

// What a line made only of question types, buttons with their counts and
// the place's figures holds, with or without spaces between them.
TokenFacts tokenFacts(std::u16string_view line, ScreenPlace place, bool* everywhere = nullptr) {
  TokenReader r{line};
  TokenFacts facts;
  std::size_t buttons = 0;
  std::size_t shortWordsWithoutCount = 0;
  const Button* counted = nullptr;  // the button right before, which a count may follow
  while (rowGap(r), !r.atEnd()) {
    const Button* before = std::exchange(counted, nullptr);
    if (questionType(r)) {
      facts.type = true;
    } else if (const Figure* f = figure(r, place)) {
      facts.figures = true;
      if (everywhere != nullptr) *everywhere = *everywhere && standsWherever(*f, place);
    } else if (before != nullptr && r.take(count)) {
      if (!before->alone) --shortWordsWithoutCount;
    } else if (const Button* b = button(r)) {
      ++buttons;
      facts.aloneButton = facts.aloneButton || b->alone;
      if (!b->alone) ++shortWordsWithoutCount;
      counted = b;
    } else {
      return {};
    }
  }
  facts.tokens = true;
  facts.buttons = buttons > 0;
  facts.severalButtons = buttons > 1;
  facts.shortWordsWithoutCount = shortWordsWithoutCount > 0;
  return facts;
}

// "第三章 地球的运动", "第2节": a space between the heading and its title, as
// a stem's words never stand ("第二部分内容主要讲述了").
bool isChapter(std::u16string_view line) {
  TokenReader r{line};
  if (!(r.word(u"第") && (r.digits() || r.unitsOf(kChineseNumerals)) &&
        r.anyOf(kChapterUnits))) {
    return false;
  }
  if (r.atEnd()) return true;
  const std::size_t headingEnd = r.at;
  r.spaces();
  return r.at > headingEnd && r.title(kChapterTitleUnits);
}
// "二、多项选择题", with a note in round brackets after it: "（本大题共10小题，…）".
bool isSection(std::u16string_view line) {
  TokenReader r{line};
  if (!(r.unitsOf(kChineseNumerals) && r.anyOf(kSectionMarks) && r.spaces() &&
        r.anyOf(kQuestionTypes) && r.spaces())) {
    return false;
  }
  const bool noted = std::ranges::any_of(kRoundBrackets, [&](const Brackets& brackets) {
    return r.rest().starts_with(brackets.open) && r.rest().ends_with(brackets.close);
  });
  return r.atEnd() || noted;
}

}  // namespace

ScreenFacts screenFactsOf(std::u16string_view line) {
  ScreenFacts facts;
  const StatisticForm statistic = statisticOf(line);
  facts.statistic = statistic == StatisticForm::ByWords;
  facts.statisticByShape = statistic == StatisticForm::ByShape;
  // The places count fewer figures than the options do, each a subset of the
  // next: the walk among the options is the walk at every place unless it
  // took a figure that another place does not count.
  bool everywhere = true;
  const TokenFacts options = tokenFacts(line, ScreenPlace::Options, &everywhere);
  facts.tokens[static_cast<std::size_t>(ScreenPlace::Options)] = options;
  for (const ScreenPlace place : {ScreenPlace::AboveStem, ScreenPlace::Outside}) {
    facts.tokens[static_cast<std::size_t>(place)] = everywhere ? options : tokenFacts(line, place);
  }
  return facts;
}

TopFacts topFactsOf(std::u16string_view line) {
  TopFacts facts;
  facts.statusBar = isStatusBar(line);
  facts.titleBar = isTitleBar(line, false);
  facts.pageTitle = isTitleBar(line, true);
  facts.chapter = isChapter(line);
  facts.section = isSection(line);
  facts.read = true;
  return facts;
}

ScreenLine tokenLineOf(const TokenFacts& facts, ScreenPlace place, bool afterButtonLine) {
  if (!facts.tokens) return ScreenLine::None;
  // A short button word ("分享", "笔记") makes a button line only beside
  // another button word or with its count, or right after a button line.
  const bool shortWordsStand = facts.severalButtons || facts.aloneButton || afterButtonLine;
  if (facts.shortWordsWithoutCount && !shortWordsStand) return ScreenLine::None;
  if (facts.buttons) return ScreenLine::Buttons;
  if (facts.type) return ScreenLine::Other;
  if (!facts.figures) return ScreenLine::None;
  return place == ScreenPlace::Options ? ScreenLine::Figures : ScreenLine::Other;
}

std::u16string_view withoutQuestionType(std::u16string_view line) {
  TokenReader r{line};
  if (!questionType(r) || r.atEnd()) return line;
  const std::u16string_view type = line.substr(0, r.at);
  const bool bracketed = std::ranges::any_of(kQuestionTypeBrackets, [&](const Brackets& brackets) {
    return !brackets.close.empty() && type.ends_with(brackets.close);
  });
  // A word glued to the stem is the badge read on the stem's line ("单选题下列…").
  const char16_t next = line[r.at];
  const bool glued = isIdeograph(next) &&
                     kQuestionTypeContinuations.find(next) == std::u16string_view::npos;
  if (!bracketed && !isSpace(next) && !glued) return line;
  return trimSpaces(r.rest());
}

}  // namespace quiztidy
