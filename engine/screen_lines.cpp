#include "engine/screen_lines.h"

#include <algorithm>
#include <cstddef>

#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

constexpr std::u16string_view kQuestionTypes[] = {
    u"单选题",
    u"多选题",
    u"判断题",
    u"不定项选择题",
    u"单项选择题",
    u"多项选择题",
};
constexpr Brackets kQuestionTypeBrackets[] = {
    {u"", u""},
    {u"【", u"】"},
    {u"[", u"]"},
};

// The app's buttons.
constexpr std::u16string_view kAppWords[] = {
    u"上一题",
    u"下一题",
    u"交卷",
    u"提交",
    u"收藏",
};

constexpr Brackets kScoreBrackets[] = {
    {u"", u""},
    {u"（", u"）"},
    {u"(", u")"},
};
constexpr std::u16string_view kScoreLabels[] = {
    u"",
    u"分值：",
    u"分值:",
};

// Each matcher gives how many units from the start of `text` its token takes,
// 0 when `text` does not start with one.

// "单选题", "【多选题】", "[判断题]".
std::size_t matchQuestionType(std::u16string_view text) {
  for (const Brackets& brackets : kQuestionTypeBrackets) {
    for (const std::u16string_view type : kQuestionTypes) {
      TokenReader r{text};
      if (r.word(brackets.open) && r.word(type) && r.word(brackets.close)) return r.at;
    }
  }
  return 0;
}

// "3/20", "第3题", "第5题/共20题".
std::size_t matchCounter(std::u16string_view text) {
  if (TokenReader r{text}; r.digits() && r.word(u"/") && r.digits()) return r.at;
  TokenReader r{text};
  if (!(r.word(u"第") && r.digits() && r.word(u"题"))) return 0;
  if (TokenReader total = r; total.word(u"/共") && total.digits() && total.word(u"题")) {
    return total.at;
  }
  return r.at;
}

// "2分", "分值：2分", each also in "（…）" or "(…)".
std::size_t matchScore(std::u16string_view text) {
  for (const Brackets& brackets : kScoreBrackets) {
    for (const std::u16string_view label : kScoreLabels) {
      TokenReader r{text};
      if (r.word(brackets.open) && r.word(label) && r.number() && r.word(u"分") &&
          r.word(brackets.close)) {
        return r.at;
      }
    }
  }
  return 0;
}

// "12:03", "9:30": the phone's clock.
std::size_t matchClockTime(std::u16string_view text) {
  TokenReader r{text};
  return r.digits(1, 2) && r.word(u":") && r.digits(2, 2) ? r.at : 0;
}

std::size_t matchAppWord(std::u16string_view text) {
  for (const std::u16string_view word : kAppWords) {
    if (text.starts_with(word)) return word.size();
  }
  return 0;
}

using TokenMatcher = std::size_t (*)(std::u16string_view);

// Tried in this order at each position of a line; the first that matches takes its units.
constexpr TokenMatcher kAppLineTokens[] = {
    matchQuestionType,
    matchCounter,
    matchScore,
    matchClockTime,
    matchAppWord,
};

// Whether the line is made only of tokens of the table, with or without spaces.
bool madeOfAppTokens(std::u16string_view line) {
  if (line.empty()) return false;
  for (std::size_t at = 0; at < line.size();) {
    if (isSpace(line[at])) {
      ++at;
      continue;
    }
    std::size_t taken = 0;
    for (const TokenMatcher match : kAppLineTokens) {
      if ((taken = match(line.substr(at))) > 0) break;
    }
    if (taken == 0) return false;
    at += taken;
  }
  return true;
}

}  // namespace

ScreenLine screenLineOf(std::u16string_view line, ScreenPlace /*place*/,
                        ScreenContext /*context*/) {
  return madeOfAppTokens(trimSpaces(line)) ? ScreenLine::Other : ScreenLine::None;
}

bool isAppLine(std::u16string_view line) {
  return screenLineOf(line, ScreenPlace::Outside) != ScreenLine::None;
}

std::u16string_view withoutQuestionType(std::u16string_view line) {
  const std::size_t taken = matchQuestionType(line);
  if (taken == 0 || taken == line.size()) return line;
  const std::u16string_view type = line.substr(0, taken);
  const bool bracketed = std::ranges::any_of(kQuestionTypeBrackets, [&](const Brackets& brackets) {
    return !brackets.close.empty() && type.ends_with(brackets.close);
  });
  if (!bracketed && !isSpace(line[taken])) return line;
  return trimSpaces(line.substr(taken));
}

}  // namespace quiztidy
