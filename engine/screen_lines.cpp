#include "engine/screen_lines.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/line_record.h"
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
    u"A1型题",
    u"A2型题",
    u"A3型题",
    u"A4型题",
    u"B1型题",
    u"B型题",
    u"X型题",
    u"最佳选择题",
    u"配伍选择题",
};
// The short forms: a question type only alone on its line or in brackets,
// since a stem opens with them ("判断下列说法…", "多选了一个").
constexpr std::u16string_view kShortQuestionTypes[] = {
    u"单选",
    u"多选",
    u"判断",
    u"不定项",
    u"单项选择",
    u"多项选择",
};
// A tag in brackets may hold its score after one of these or a space: "（多选题，3分）".
constexpr Brackets kTagBrackets[] = {kSquareBrackets[0], kSquareBrackets[1], kRoundBrackets[1],
                                     kRoundBrackets[0]};
constexpr std::u16string_view kTagScoreSeparators[] = {u"，", u",", u"、", u"；", u";"};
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
    u"每题",
    u"每小题",
    u"",
};
constexpr std::u16string_view kScoreUnits[] = {
    u"分",
    u"point",
    u"points",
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
// The icon a timer may stand after, its word then left out: "⏱ 00:17".
constexpr std::u16string_view kTimerIcons[] = {u"⏱"};
constexpr std::u16string_view kStatisticWords[] = {
    u"难度系数",
    u"难度",
    u"本题得分",
    u"得分率",
    u"正确率",
    u"全站正确率",
    u"平均正确率",
    u"易错项",
    u"作答人数",
    u"Difficulty",
    u"Accuracy",
};
constexpr std::u16string_view kStars = u"★☆";
// A statistic's short word: "Easy", "中等", "B".
constexpr std::size_t kShortWordUnits = 8;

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
constexpr std::u16string_view kRomanNumerals[] = {
    u"Ⅰ", u"Ⅱ", u"Ⅲ", u"Ⅳ", u"Ⅴ", u"Ⅵ", u"Ⅶ", u"Ⅷ", u"Ⅸ", u"Ⅹ", u"Ⅺ", u"Ⅻ",
    u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX", u"X", u"XI", u"XII",
};
// A section's kind of question, "题" after it or not: "三、阅读理解", "一、选择题".
constexpr std::u16string_view kSectionKinds[] = {
    u"选择",
    u"单项选择",
    u"多项选择",
    u"不定项选择",
    u"判断",
    u"填空",
    u"阅读理解",
    u"完形填空",
    u"听力",
    u"单项填空",
};
// A section's note after a colon or an opening bracket opens with one of these.
constexpr std::u16string_view kSectionNoteWords[] = {
    u"本题",
    u"本大题",
    u"每小题",
    u"每题",
    u"共",
};

// Each token matcher takes its token from the reader and says whether it did.

// "2分", "分值：2分", "1 point", inside its brackets or bare; a space only
// before a Latin unit, since a count stands before a button's word ("讨论 5  分享").
bool scoreWords(TokenReader& t) {
  if (!(t.anyOf(kScoreLabels) && t.number())) return false;
  const std::size_t end = t.at;
  t.spaces();
  return t.anyOf(kScoreUnits) && (t.text[t.at - 1] < 0x80 || !isSpace(t.text[end]));
}

// "【多选题】", "[判断]", "（多选题，3分）".
bool bracketedType(TokenReader& r) {
  return r.inBrackets(kTagBrackets, [](TokenReader& type) {
    if (!(type.anyOf(kQuestionTypes) || type.anyOf(kShortQuestionTypes))) return false;
    type.take([](TokenReader& score) {
      score.anyOf(kTagScoreSeparators);
      return score.spaces() && scoreWords(score);
    });
    return true;
  });
}

// "单选" alone on its line.
bool isShortTypeAlone(std::u16string_view line) {
  TokenReader r{line};
  return r.anyOf(kShortQuestionTypes) && r.atEnd();
}

// "单选题", "【多选题】", "[Single choice]"; "单选" alone on its line above a
// stem only, since an option may be the word ("多项选择").
bool questionType(TokenReader& r, ScreenPlace place) {
  if (r.take(bracketedType) || r.anyOf(kQuestionTypes)) return true;
  if (place != ScreenPlace::AboveStem || r.at != 0 || !isShortTypeAlone(r.text)) return false;
  r.at = r.text.size();
  return true;
}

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
  return valueOf(r.text.substr(done, doneEnd - done)) <= valueOf(r.text.substr(total, totalEnd - total));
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

// "2分", "分值：2分", "(1 point)", each also in "（…）" or "(…)".
bool score(TokenReader& r) { return r.inBrackets(kMaybeRound, scoreWords); }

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
  while (r.spaces(), !r.atEnd()) {
    const Button* before = std::exchange(counted, nullptr);
    if (questionType(r, place)) {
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

// "★★★☆☆", "58%", "1.2万", "Easy".
bool statisticValue(TokenReader& r) {
  if (r.unitsOf(kStars) || r.take(percentage)) return r.atEnd() || isSpace(r.text[r.at]);
  const std::size_t start = r.at;
  r.take([](TokenReader& t) { return t.number(); });
  const std::size_t wordStart = r.at;
  while (!r.atEnd() && r.at - wordStart < kShortWordUnits &&
         (isIdeograph(r.text[r.at]) || isLatinLetter(r.text[r.at]) || isDigit(r.text[r.at]))) {
    ++r.at;
  }
  return r.at > start && (r.atEnd() || isSpace(r.text[r.at]));
}
// "难度：★★★☆☆", "全站正确率：58%", "Difficulty: Easy": one or more on a line.
bool isStatistic(std::u16string_view line) {
  TokenReader r{line};
  while (r.spaces(), !r.atEnd()) {
    if (!(r.anyOf(kStatisticWords) && r.spaces() && r.anyOf(kColons) && r.spaces() &&
          statisticValue(r))) {
      return false;
    }
  }
  return true;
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
// "二、", "Ⅱ. ", "第一部分 ": what numbers a section.
bool sectionNumber(TokenReader& r) {
  TokenReader part = r;
  if (part.word(u"第") && (part.digits() || part.unitsOf(kChineseNumerals)) && part.word(u"部分")) {
    const std::size_t end = part.at;
    part.anyOf(kSectionMarks);
    part.spaces();
    r = part;
    return r.at > end;
  }
  return (r.unitsOf(kChineseNumerals) || r.anyOf(kRomanNumerals)) && r.anyOf(kSectionMarks);
}
// "多项选择题", "阅读理解".
bool sectionKind(TokenReader& r) {
  if (r.anyOf(kQuestionTypes)) return true;
  if (!r.anyOf(kSectionKinds)) return false;
  r.word(u"题");
  return true;
}
// A note after a colon, or in a bracket left open: "：本题共12小题，…".
bool sectionNote(TokenReader& r) {
  const bool opened = r.anyOf(kColons) || std::ranges::any_of(kRoundBrackets, [&](const Brackets& b) {
    return r.word(b.open);
  });
  return opened && r.spaces() && r.anyOf(kSectionNoteWords);
}
struct Section {
  bool heading = false;
  bool noteGoesOn = false;
};
// "二、多项选择题", "Ⅱ. 阅读理解", with a note in round brackets after it
// ("（本大题共10小题，…）"), or a note after a colon or a bracket left open.
Section sectionOf(std::u16string_view line) {
  TokenReader r{line};
  if (!(sectionNumber(r) && r.spaces() && sectionKind(r) && r.spaces())) return {};
  if (r.atEnd()) return {true, false};
  const bool closedNote = std::ranges::any_of(kRoundBrackets, [&](const Brackets& brackets) {
    return r.rest().starts_with(brackets.open) && r.rest().ends_with(brackets.close);
  });
  if (closedNote) return {true, false};
  return r.take(sectionNote) ? Section{true, true} : Section{};
}

// Whether `text` is made only of the screen's tokens that stand above a stem.
bool isTopTokens(std::u16string_view text) {
  return tokenFacts(text, ScreenPlace::AboveStem).tokens;
}

}  // namespace

ScreenFacts screenFactsOf(std::u16string_view line) {
  ScreenFacts facts;
  facts.statistic = isStatistic(line);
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
  const Section section = sectionOf(line);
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

namespace {

// The tag that opens `rest`, its score with it: where it ends, 0 without one.
// After a question's number only a bracketed tag or score counts.
std::size_t questionTagEnd(std::u16string_view rest, bool afterNumber) {
  TokenReader r{rest};
  const bool bracketed = r.take(bracketedType) || r.take([](TokenReader& s) {
    return s.inBrackets(kRoundBrackets, scoreWords);
  });
  if (!bracketed && (afterNumber || !r.anyOf(kQuestionTypes))) return 0;
  r.take([](TokenReader& s) { return s.spaces() && score(s); });
  if (r.atEnd()) return 0;
  // A word glued to the stem is the badge read on the stem's line ("单选题下列…").
  const char16_t next = rest[r.at];
  const bool closed = std::ranges::any_of(kTagBrackets, [&](const Brackets& brackets) {
    return rest.substr(0, r.at).ends_with(brackets.close);
  });
  const bool glued = isIdeograph(next) &&
                     kQuestionTypeContinuations.find(next) == std::u16string_view::npos;
  return closed || isSpace(next) || glued ? r.at : 0;
}

}  // namespace

std::u16string withoutQuestionType(std::u16string_view line) {
  const std::size_t number = numberEndOf(line);
  const std::u16string_view rest = trimSpaces(line.substr(number));
  const std::size_t tag = questionTagEnd(rest, number > 0);
  if (tag == 0) return std::u16string(line);
  std::u16string stem(line.substr(0, number));
  stem.append(trimSpaces(rest.substr(tag)));
  return stem;
}

}  // namespace quiztidy
