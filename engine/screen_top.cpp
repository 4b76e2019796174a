#include "engine/screen_top.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "engine/line_record.h"
#include "engine/screen_headings.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The title bar's navigation words, in the order tried.
constexpr std::u16string_view kNavigationWords[] = {
    u"返回",
    u"关闭",
    u"<",
    u"＜",
    u"‹",
    u"〈",
    u"×",
};

// The buttons at the title bar's end.
constexpr std::u16string_view kTitleBarButtons[] = {
    u"交卷",
    u"提交",
    u"更多",
    u"…",
    u"⋯",
    u"⋮",
    u"...",
    u"☆",  // the page's star
};

// The names of the app's pages that a page title is or ends with.
constexpr std::u16string_view kPageNames[] = {
    u"练习",
    u"练习模式",
    u"背题模式",
    u"考试模式",
    u"顺序练习",
    u"随机练习",
    u"章节练习",
    u"专项练习",
    u"每日一练",
    u"模拟考试",
    u"模拟测试",
    u"真题",
    u"历年真题",
    u"错题本",
    u"收藏夹",
    u"我的收藏",
    u"答题卡",
    u"Practice",
    u"Mock Exam",
    u"Quiz",
};

// What stands between a page title's own words and the page name it ends with.
constexpr std::u16string_view kPageNameSeparators = u" \u3000\t·-》";

// A page title: at most this many units.
constexpr std::size_t kPageTitleUnits = 12;

// `line` without the title bar's buttons at its end, nor the spaces before them.
std::u16string_view withoutTitleBarButtons(std::u16string_view line) {
  for (bool cut = true; cut;) {
    cut = false;
    for (const std::u16string_view button : kTitleBarButtons) {
      if (line.ends_with(button)) {
        line = trimSpaces(line.substr(0, line.size() - button.size()));
        cut = true;
      }
    }
  }
  return line;
}

// Whether `title` is a page title; after a navigation word it may end with its
// page name right after its own words ("‹ 地理章节练习").
bool isPageTitle(std::u16string_view title, bool afterNavigation) {
  if (TokenReader r{title}; !r.title(kPageTitleUnits)) return false;
  return std::ranges::any_of(kPageNames, [&](std::u16string_view name) {
    if (title == name) return true;
    if (!title.ends_with(name)) return false;
    const char16_t before = title[title.size() - name.size() - 1];
    return afterNavigation || kPageNameSeparators.find(before) != std::u16string_view::npos;
  });
}

// --- The shapes -------------------------------------------------------------

// The navigation signs and words that lead a title bar by its shape ("く" is
// "‹" as recognition reads it).
constexpr std::u16string_view kNavigationSigns[] = {
    u"‹", u"<", u"＜", u"〈", u"←", u"×", u"く",
};
constexpr std::u16string_view kNavigationWordsApart[] = {
    u"返回",
    u"关闭",
};

// The endings of a page's name: "考点突破", "闯关模式", "冲刺卷".
constexpr std::u16string_view kPageWords[] = {
    u"练",   u"练习", u"测试", u"考试", u"真题", u"模式", u"题库", u"冲刺",
    u"组卷", u"突破", u"作业", u"闯关", u"模考", u"试卷", u"卷",
};
// What separates a title's words.
constexpr std::u16string_view kTitleWordSeparators = u" \u3000\t·";
// What joins the parts of a word after a navigation sign: "2024-05-16", "2024.03.08".
constexpr std::u16string_view kWordJoiners = u"-./";

// A title after a navigation sign: at most so many ideographs, and halves
// in all; a page title alone: at most so many ideographs in a word, and in all.
constexpr std::size_t kNavigationTitleIdeographs = 14;
constexpr std::size_t kNavigationTitleHalves = 28;
constexpr std::size_t kPageTitleWordIdeographs = 8;
constexpr std::size_t kPageTitleIdeographs = 14;
constexpr std::size_t kShortestPageName = 2;
// A title bar, its title and its end: at most so many units.
constexpr std::size_t kBarUnits = 80;

// What a title's words hold; after a navigation sign a word may also hold
// Latin letters and digits, and end in its number in brackets ("冲刺卷（二）").
struct TitleWords {
  std::size_t ideographs = 0;
  std::size_t halves = 0;
  std::size_t longestWord = 0;
  std::size_t letters = 0;  // ideographs and Latin letters
  std::u16string_view last;
};

// The length of the bracketed number that ends `word` ("（二）", "(3)"), or 0.
std::size_t bracketedNumberAtEnd(std::u16string_view word) {
  for (const Brackets& brackets : kRoundBrackets) {
    if (!word.ends_with(brackets.close)) continue;
    const std::size_t open = word.rfind(brackets.open);
    if (open == kNpos || open == 0) continue;
    TokenReader r{word, open + brackets.open.size()};
    const bool number = r.digits(1, 2) || r.unitsOf(kChineseNumerals);
    if (number && r.word(brackets.close) && r.atEnd()) {
      return word.size() - open;
    }
  }
  return 0;
}

// Whether `word` is a title's word: ideographs only, or, where `wide`, after
// a navigation sign, also Latin letters, or digits alone ("Unit 5",
// "2024-05-16"); a digit among ideographs is a stem's ("2024年一级建造师").
bool isTitleWord(std::u16string_view word, bool wide, TitleWords& words) {
  if (wide) word.remove_suffix(bracketedNumberAtEnd(word));
  bool ideographs = false;
  bool digits = false;
  for (std::size_t at = 0; at < word.size(); ++at) {
    const char16_t unit = word[at];
    const bool joined = at > 0 && at + 1 < word.size() && kWordJoiners.find(unit) != kNpos;
    ideographs = ideographs || isIdeograph(unit);
    digits = digits || isDigit(unit);
    if (!(isIdeograph(unit) || (wide && (isLatinLetter(unit) || isDigit(unit) || joined)))) {
      return false;
    }
    words.ideographs += isIdeograph(unit) ? 1 : 0;
    words.letters += isIdeograph(unit) || isLatinLetter(unit) ? 1 : 0;
  }
  return !word.empty() && !(ideographs && digits);
}

std::optional<TitleWords> titleWordsOf(std::u16string_view title, bool wide) {
  TitleWords words;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= title.size(); ++at) {
    if (at < title.size() && kTitleWordSeparators.find(title[at]) == kNpos) continue;
    if (at > start) {
      const std::u16string_view word = title.substr(start, at - start);
      const std::size_t before = words.ideographs;
      if (!isTitleWord(word, wide, words)) return std::nullopt;
      words.last = word;
      words.halves += widthOf(word);
      words.longestWord = std::max(words.longestWord, words.ideographs - before);
    }
    start = at + 1;
  }
  if (words.letters < 2) return std::nullopt;
  return words;
}

// Whether `rest` is what may end a title bar: the bar's buttons, or what
// `isBarEnd` says is the screen's own (a timer, a counter, a question type).
bool endsTitleBar(std::u16string_view rest, BarEnd isBarEnd) {
  if (rest.empty() || isBarEnd(rest)) return true;
  for (std::size_t start = 0; start < rest.size();) {
    std::size_t end = rest.find_first_of(kSpaces, start);
    if (end == kNpos) end = rest.size();
    const std::u16string_view item = rest.substr(start, end - start);
    if (!item.empty() && std::ranges::find(kTitleBarButtons, item) == std::end(kTitleBarButtons)) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// The title's words before what ends the bar after a space, the most of
// them that leave such an end; none when no cut leaves one.
std::optional<TitleWords> titleBeforeBarEnd(std::u16string_view title, bool wide, BarEnd isBarEnd) {
  // A bar is one line of the phone's width: a longer line is never tried cut by cut.
  if (title.size() > kBarUnits) return std::nullopt;
  for (std::size_t cut = title.size(); cut > 0; --cut) {
    if (cut < title.size() && !isSpace(title[cut])) continue;
    if (!endsTitleBar(trimSpaces(title.substr(cut)), isBarEnd)) continue;
    if (auto words = titleWordsOf(trimSpaces(title.substr(0, cut)), wide)) return words;
  }
  return std::nullopt;
}

// Where the navigation signs and words that lead `line` end, each before a
// space or the line's end ("×××公司" is a stem's placeholder); 0 without one.
std::size_t navigationEnd(std::u16string_view line) {
  TokenReader r{line};
  std::size_t end = 0;
  for (;;) {
    r.spaces();
    if (!(r.anyOf(kNavigationSigns) || r.anyOf(kNavigationWordsApart))) return end;
    if (!(r.atEnd() || isSpace(r.text[r.at]))) return end;
    end = r.at;
  }
}

}  // namespace

bool isTitleBar(std::u16string_view line, bool pageTitleAlone) {
  TokenReader r{line};
  bool navigation = false;
  while (r.spaces(), r.anyOf(kNavigationWords)) navigation = true;
  const std::u16string_view title = withoutTitleBarButtons(trimSpaces(r.rest()));
  if (title.empty()) return navigation;
  return (navigation || pageTitleAlone) && isPageTitle(title, navigation);
}

bool isTitleBarByShape(std::u16string_view line, BarEnd isBarEnd) {
  const std::size_t navigation = navigationEnd(line);
  if (navigation == 0) return false;
  const auto words = titleBeforeBarEnd(trimSpaces(line.substr(navigation)), true, isBarEnd);
  return words && words->ideographs <= kNavigationTitleIdeographs &&
         words->halves <= kNavigationTitleHalves;
}

bool isPageTitleByShape(std::u16string_view line, BarEnd isBarEnd) {
  const auto words = titleBeforeBarEnd(line, false, isBarEnd);
  if (!words || words->ideographs > kPageTitleIdeographs ||
      words->longestWord > kPageTitleWordIdeographs || words->last.size() < kShortestPageName) {
    return false;
  }
  return std::ranges::any_of(kPageWords,
                             [&](std::u16string_view word) { return words->last.ends_with(word); });
}


}  // namespace quiztidy
