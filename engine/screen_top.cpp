#include "engine/screen_top.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "engine/line_record.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// The status items that make a line the status bar; a word comes before the
// longer words it begins.
constexpr std::u16string_view kNetworkWords[] = {
    u"2G",
    u"3G",
    u"4G+",
    u"4G",
    u"5G",
    u"LTE",
    u"HD",
    u"VoLTE",
    u"WiFi",
    u"Wi-Fi",
};

// The carrier's name as the status bar shows it.
constexpr std::u16string_view kCarrierNames[] = {
    u"中国移动",
    u"中国联通",
    u"中国电信",
    u"中国广电",
    u"CMCC",
    u"CHN-UNICOM",
    u"CHN-CT",
    u"China Mobile",
    u"China Unicom",
    u"China Telecom",
};

// The status bar's icons as recognition reads them; none is a letter, a digit
// or a punctuation mark by itself, which real text is full of.
constexpr std::u16string_view kStatusIcons[] = {
    u"ııl",  // signal bars
    u"ıll",
    u"ıl",
    u"⊙",    // location, alarm
    u"◎",
    u"令",   // the Wi-Fi fan
    u"奈",
    u"⚡",   // charging
    u"🔋",   // battery
    u"⏰",   // alarm
    u"✱",    // Bluetooth
    u"VPN",
};

// The phone's clock shows the half of the day before the time.
constexpr std::u16string_view kHalvesOfDay[] = {
    u"上午",
    u"下午",
};

// Each item matcher takes its item from the reader and says whether it did;
// `key` says whether the item makes a line the status bar.
struct StatusItem {
  TokenReader::Step match;
  bool key;
};

bool clockItem(TokenReader& r) {
  TokenReader half = r;
  if (half.anyOf(kHalvesOfDay) && half.spaces() && half.clock()) {
    r = half;
    return true;
  }
  return r.clock();
}
bool networkItem(TokenReader& r) { return r.anyOf(kNetworkWords); }
bool batteryItem(TokenReader& r) { return r.digits(1, 3) && r.noDigit() && r.anyOf(kPercentSigns); }
bool carrierItem(TokenReader& r) { return r.anyOf(kCarrierNames); }
bool numberItem(TokenReader& r) { return r.digits(1, 3) && r.noDigit(); }
bool iconItem(TokenReader& r) { return r.anyOf(kStatusIcons); }

// Tried in this order at each position: a clock, a network word and a battery
// percentage before the bare number they begin with.
constexpr StatusItem kStatusItems[] = {
    {clockItem, true},
    {networkItem, true},
    {batteryItem, true},
    {carrierItem, false},
    {numberItem, false},
    {iconItem, false},
};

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

// A speed the status bar shows: "1.5M/s", "0.4K/s", "12KB/s".
constexpr std::u16string_view kSpeedUnits[] = {
    u"B/s",
    u"K/s",
    u"k/s",
    u"KB/s",
    u"M/s",
    u"MB/s",
};
bool speedItem(TokenReader& r) { return r.number() && r.anyOf(kSpeedUnits); }
bool percentItem(TokenReader& r) { return r.percentage(); }

// The items of which one makes a clock's line the status bar, each a whole item.
constexpr TokenReader::Step kShapeStatusItems[] = {
    networkItem, percentItem, speedItem, carrierItem, iconItem,
};
// An item of a status bar by its shape: at most so many halves.
constexpr std::size_t kStatusItemHalves = 10;

bool isStatusItem(std::u16string_view item) {
  return std::ranges::any_of(kShapeStatusItems, [&](TokenReader::Step step) {
    TokenReader r{item};
    return step(r) && r.atEnd();
  });
}

// The navigation signs that lead a title bar by its shape, and the words
// that do so only before a space or the line's end ("返回值为多少" is a stem).
constexpr std::u16string_view kNavigationSigns[] = {
    u"‹", u"<", u"＜", u"〈", u"←", u"×",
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

// A title after a navigation sign: at most so many ideographs; a page title
// alone: at most so many in a word, and in all.
constexpr std::size_t kNavigationTitleIdeographs = 14;
constexpr std::size_t kPageTitleWordIdeographs = 8;
constexpr std::size_t kPageTitleIdeographs = 14;
constexpr std::size_t kShortestPageName = 2;

// The title's words, each of ideographs only, separated by kTitleWordSeparators.
struct TitleWords {
  std::size_t ideographs = 0;
  std::size_t longestWord = 0;
  std::u16string_view last;
};
std::optional<TitleWords> titleWordsOf(std::u16string_view title) {
  TitleWords words;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= title.size(); ++at) {
    const bool apart = at == title.size() || kTitleWordSeparators.find(title[at]) != kNpos;
    if (!apart) {
      if (!isIdeograph(title[at])) return std::nullopt;
      continue;
    }
    if (at > start) {
      words.last = title.substr(start, at - start);
      words.ideographs += words.last.size();
      words.longestWord = std::max(words.longestWord, words.last.size());
    }
    start = at + 1;
  }
  if (words.ideographs == 0) return std::nullopt;
  return words;
}

// A timer or a counter at the bar's end: "02:15", "00:12:30", "5/20".
bool barCounter(TokenReader& r) { return r.digits(1, 3) && r.word(u"/") && r.digits(1, 4); }
bool barTimer(TokenReader& r) {
  if (!(r.digits(1, 2) && r.word(u":") && r.digits(2, 2))) return false;
  r.take([](TokenReader& hours) { return hours.word(u":") && hours.digits(2, 2); });
  return true;
}
bool isBarFigure(std::u16string_view item) {
  return std::ranges::any_of(std::initializer_list<TokenReader::Step>{barCounter, barTimer},
                             [&](TokenReader::Step step) {
                               TokenReader r{item};
                               return step(r) && r.atEnd();
                             });
}

// `line` without what may end a title bar after a space: a timer, a counter
// or one of the bar's buttons.
std::u16string_view withoutBarEnd(std::u16string_view line) {
  const std::size_t space = line.find_last_of(u" \u3000\t");
  if (space == kNpos) return line;
  const std::u16string_view last = line.substr(space + 1);
  const bool button = std::ranges::find(kTitleBarButtons, last) != std::end(kTitleBarButtons);
  return button || isBarFigure(last) ? trimSpaces(line.substr(0, space)) : line;
}

// Where the navigation signs and words that lead `line` end; 0 without one.
std::size_t navigationEnd(std::u16string_view line) {
  TokenReader r{line};
  std::size_t end = 0;
  for (;;) {
    r.spaces();
    TokenReader word = r;
    if (r.anyOf(kNavigationSigns)) {
      end = r.at;
    } else if (word.anyOf(kNavigationWordsApart) && (word.atEnd() || isSpace(word.text[word.at]))) {
      r = word;
      end = r.at;
    } else {
      return end;
    }
  }
}

// A year: "2024年", "2024届", or four digits alone.
bool holdsYear(std::u16string_view line) {
  for (std::size_t at = 0; at + 4 <= line.size(); ++at) {
    TokenReader r{line, at};
    if ((at == 0 || !isDigit(line[at - 1])) && r.digits(4, 4) && r.noDigit()) return true;
  }
  return false;
}

// "2023-2024学年", "2023~2024学年度".
constexpr std::u16string_view kYearRangeDashes[] = {u"-", u"－", u"—", u"–", u"~", u"～", u"至"};
bool holdsSchoolYear(std::u16string_view line) {
  for (std::size_t at = 0; at + 4 <= line.size(); ++at) {
    TokenReader r{line, at};
    if (r.digits(4, 4) && r.anyOf(kYearRangeDashes) && r.digits(2, 4) && r.word(u"学年")) {
      return true;
    }
  }
  return false;
}

constexpr std::u16string_view kPaperEndings[] = {u"试卷", u"试题", u"测试卷"};
constexpr std::u16string_view kPaperOccasions[] = {
    u"学期", u"期中", u"期末", u"月考", u"联考", u"模拟", u"调研",
};
constexpr std::size_t kPaperTitleIdeographs = 30;

}  // namespace

bool isStatusBar(std::u16string_view line) {
  TokenReader r{line};
  bool key = false;
  while (r.spaces(), !r.atEnd()) {
    const auto* item = std::ranges::find_if(
        kStatusItems, [&](const StatusItem& candidate) { return r.take(candidate.match); });
    if (item == std::end(kStatusItems)) return false;
    key = key || item->key;
  }
  return key;
}

bool isTitleBar(std::u16string_view line, bool pageTitleAlone) {
  TokenReader r{line};
  bool navigation = false;
  while (r.spaces(), r.anyOf(kNavigationWords)) navigation = true;
  const std::u16string_view title = withoutTitleBarButtons(trimSpaces(r.rest()));
  if (title.empty()) return navigation;
  return (navigation || pageTitleAlone) && isPageTitle(title, navigation);
}

bool isStatusBarByShape(std::u16string_view line) {
  TokenReader r{line};
  if (!clockItem(r)) return false;
  bool status = false;
  while (r.spaces(), !r.atEnd()) {
    const std::size_t start = r.at;
    while (!r.atEnd() && !isSpace(r.text[r.at])) ++r.at;
    const std::u16string_view item = line.substr(start, r.at - start);
    if (widthOf(item) > kStatusItemHalves) return false;
    status = status || isStatusItem(item);
  }
  return status;
}

bool isTitleBarByShape(std::u16string_view line) {
  const std::size_t navigation = navigationEnd(line);
  if (navigation == 0) return false;
  const std::u16string_view title = withoutBarEnd(trimSpaces(line.substr(navigation)));
  const std::optional<TitleWords> words = titleWordsOf(title);
  return words && words->ideographs <= kNavigationTitleIdeographs;
}

bool isPageTitleByShape(std::u16string_view line) {
  const std::optional<TitleWords> words = titleWordsOf(withoutBarEnd(line));
  if (!words || words->ideographs > kPageTitleIdeographs ||
      words->longestWord > kPageTitleWordIdeographs || words->last.size() < kShortestPageName) {
    return false;
  }
  return std::ranges::any_of(kPageWords,
                             [&](std::u16string_view word) { return words->last.ends_with(word); });
}

bool isPaperTitle(std::u16string_view line) {
  if (holdsSchoolYear(line)) return true;
  std::size_t ideographs = 0;
  for (const char16_t unit : line) {
    if (isIdeograph(unit)) {
      ++ideographs;
    } else if (!isDigit(unit) && !isSpace(unit) && !isLatinLetter(unit)) {
      return false;
    }
  }
  const bool ending = std::ranges::any_of(
      kPaperEndings, [&](std::u16string_view word) { return line.ends_with(word); });
  const bool occasion = std::ranges::any_of(kPaperOccasions, [&](std::u16string_view word) {
    return line.find(word) != kNpos;
  });
  return ideographs <= kPaperTitleIdeographs && ending && (occasion || holdsYear(line));
}

}  // namespace quiztidy
