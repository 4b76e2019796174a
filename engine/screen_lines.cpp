#include "engine/screen_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/line_record.h"
#include "engine/question_types.h"
#include "engine/screen_headings.h"
#include "engine/screen_rows.h"
#include "engine/screen_statistics.h"
#include "engine/screen_top.h"
#include "engine/status_bar.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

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
    {u"点击查看解析", true},
    {u"移出错题本", true},
    {u"下一关", true},
    {u"纠错", false},
    {u"笔记", false},
    {u"讨论", false},
    {u"评论", false},
    {u"分享", false},
    {u"反馈", false},
    {u"标记", false},
    {u"讲解", false},
    {u"打卡", false},
    {u"有帮助", false},
    {u"没帮助", false},
    {u"Next", true},
    {u"Previous", true},
    {u"Submit", true},
    {u"Report an error", true},
};

// The icon an app draws before a button's word: "☆收藏", "♡ 收藏".
constexpr std::u16string_view kButtonIcons[] = {u"☆", u"★", u"♡", u"❤", u"⚑"};

constexpr std::u16string_view kTimerWords[] = {
    u"剩余时间",
    u"剩余",
    u"倒计时",
    u"已用时",
    u"用时",
    u"Time left",
    u"Time remaining",
};
// The icon a timer may stand after, its word then left out: "⏱ 00:17".
constexpr std::u16string_view kTimerIcons[] = {u"⏱"};

// Each token matcher takes its token from the reader and says whether it did.

// The value of a run of digits, at most kFar.
std::size_t valueOf(std::u16string_view digits) {
  constexpr std::size_t kFar = 100000;
  std::size_t value = 0;
  for (const char16_t unit : digits) value = std::min(value * 10 + (unit - u'0'), kFar);
  return value;
}
// "3/20", "7 / 40", "(7/40)": never more done than there are.
bool fraction(TokenReader& r) {
  r.spaces();
  const std::size_t done = r.at;
  if (!r.digits()) return false;
  const std::size_t doneEnd = r.at;
  if (!(r.spaces() && r.word(u"/") && r.spaces())) return false;
  const std::size_t total = r.at;
  if (!r.digits()) return false;
  const std::size_t totalEnd = r.at;
  r.spaces();
  return valueOf(r.text.substr(done, doneEnd - done)) <=
         valueOf(r.text.substr(total, totalEnd - total));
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
// "Question 5" alone on its line; beside other words it is the stem's.
bool englishNumber(TokenReader& r) {
  return r.at == 0 && r.word(u"Question") && r.spaces() && r.digits() && r.atEnd();
}
constexpr TokenReader::Step kCounters[] = {
    [](TokenReader& r) { return r.inBrackets(kMaybeRound, fraction); },
    questionNumber,
    questionTotal,
    englishCounter,
    englishNumber,
};
bool counter(TokenReader& r) {
  return std::ranges::any_of(kCounters, [&](TokenReader::Step form) { return r.take(form); });
}

// "剩余 08:41", "倒计时：5:00", "剩余时间 00:12:30".
bool timer(TokenReader& r) {
  const bool icon = r.anyOf(kTimerIcons) && r.spaces();
  if (!(r.anyOf(kTimerWords) || icon) || !r.spaces()) return false;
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
    {takeScore,       true,  true,   true},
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

constexpr FirstUnits kButtonFirstUnits = [] {
  FirstUnits first;
  for (const Button& b : kButtons) first.add(b.word);
  return first;
}();

// The button whose word the reader takes, the longest, or none.
const Button* buttonWord(TokenReader& r) {
  // Most places hold not even a button word's first unit.
  if (r.atEnd() || !kButtonFirstUnits.has(r.text[r.at])) return nullptr;
  const Button* found = nullptr;
  for (const Button& b : kButtons) {
    if ((found == nullptr || b.word.size() > found->word.size()) && r.rest().starts_with(b.word)) {
      found = &b;
    }
  }
  if (found != nullptr) r.at += found->word.size();
  return found;
}

// The button whose word, perhaps after its icon, the reader takes, or none.
const Button* button(TokenReader& r) {
  // The word may stand after its icon.
  TokenReader word = r;
  if (word.anyOf(kButtonIcons) && word.spaces()) {
    if (const Button* b = buttonWord(word)) {
      r = word;
      return b;
    }
  }
  return buttonWord(r);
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
    if (takeQuestionType(r, place == ScreenPlace::AboveStem)) {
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

// Whether `text` is made only of the screen's tokens that stand above a stem.
bool isTopTokens(std::u16string_view text) {
  return tokenFacts(text, ScreenPlace::AboveStem).tokens;
}

}  // namespace

ScreenFacts screenFactsOf(std::u16string_view line) {
  ScreenFacts facts;
  const StatisticForm statistic = statisticOf(line);
  facts.statistic = statistic == StatisticForm::ByWords;
  facts.statisticByShape = statistic == StatisticForm::ByShape;
  // One reading of the items serves the button row and the top row.
  const std::size_t longest = longestRowItem(line);
  facts.buttonsByShape = isButtonRowByShape(line, longest);
  facts.topRowByShape = isTopRowByShape(line, longest);
  facts.noticeByShape = isNoticeByShape(line);
  // The places count fewer figures than the options do, each a subset of the
  // next: the walk among the options is the walk at every place unless it
  // took a figure that another place does not count.
  bool everywhere = !isShortTypeAlone(line);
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
  facts.statusBarShape = isStatusBarByShape(line);
  // A navigation sign is a title bar's word, whatever title follows it.
  const bool navigation = isTitleBarByShape(line, isTopTokens);
  facts.titleBar = navigation || isTitleBar(line, false);
  facts.pageTitle = navigation || isTitleBar(line, true);
  facts.pageTitleShape = isPageTitleByShape(line, isTopTokens);
  const SectionHeading section = sectionHeadingOf(line);
  facts.heading = isChapter(line) || section.heading || isPaperTitle(line);
  facts.sectionGoesOn = section.noteGoesOn;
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

}  // namespace quiztidy
