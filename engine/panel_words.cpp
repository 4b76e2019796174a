#include "engine/panel_words.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "engine/option_markers.h"
#include "engine/student_results.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// --- The explanation's headings: each word in each form. --------------------

// A Chinese heading is one of these words, perhaps after one word of the
// next table ("名师解析", "参考解释", "答案与解析"); an English one is a word
// of the last table.
constexpr std::u16string_view kHeadingEndings[] = {
    u"解析",
    u"分析",
    u"解释",
    u"解答",
    u"详解",
    u"点评",
    u"思路",
    u"讲解",
    u"点拨",
};
constexpr std::u16string_view kHeadingWordsBefore[] = {
    u"",
    u"名师",
    u"试题",
    u"题目",
    u"官方",
    u"参考",
    u"答案",
    u"答案与",
    u"本题",
    u"解题",
    u"思路",
    u"详细",
    u"考点",
    u"老师",
};
constexpr std::u16string_view kEnglishHeadings[] = {
    u"Explanation",
    u"Solution",
    u"Analysis",
    u"Answer explanation",
    u"Overall explanation",
    u"Rationale",
};
// A heading word stands in square brackets, or bare before a colon; bare
// without a colon it is a heading only alone on its line: "分析下列…" opens a
// sentence.

// --- The student's attempt and result. --------------------------------------

constexpr std::u16string_view kNotAnswered = u"未作答";
// A line beginning with one of these is the student's, and an answer line
// ends before the first of them.
constexpr std::u16string_view kAttemptWords[] = {
    u"Your answer",
    u"你选择",
    u"您选择",
    u"得分",
    kResultPhrases[0],
    kResultPhrases[1],
    kNotAnswered,
};
// Whose answer it is: one of these before "答案" makes an attempt word too
// ("学员答案：C"); the answer family is read first ("正确答案").
constexpr std::u16string_view kAttemptOwners[] = {
    u"学员",
    u"考生",
    u"学生",
    u"用户",
    u"本人",
    u"你的",
    u"您的",
    u"我的",
};
constexpr std::u16string_view kAttemptOwned = u"答案";
constexpr std::u16string_view kResultHeading = u"答题结果";

// --- A sentence that names the answer: "故选C", "所以答案为：A、D。" ---------

constexpr std::u16string_view kNamingWords[] = {
    u"故选",
    u"故本题选",
    u"所以选",
    u"故答案为",
    u"所以答案为",
};
// The mark it may end with.
constexpr std::u16string_view kNamingEnds = u"。.．";

constexpr FirstUnits kNamingFirstUnits = [] {
  FirstUnits first;
  for (const std::u16string_view word : kNamingWords) first.add(word);
  return first;
}();

// --- The key points. ---------------------------------------------------------

constexpr std::u16string_view kKeyPointWords[] = {
    u"考点",
    u"知识点",
};

// The longest heading word at the reader's place; an English one is a whole
// word ("Solutions" is none).
bool headingWord(TokenReader& r) {
  std::optional<TokenReader> longest;
  for (const std::u16string_view before : kHeadingWordsBefore) {
    TokenReader b = r;
    if (b.word(before) && takeLongest(b, kHeadingEndings) && (!longest || b.at > longest->at)) {
      longest = b;
    }
  }
  TokenReader english = r;
  if (takeLongest(english, kEnglishHeadings) &&
      (english.atEnd() || !isLatinLetter(english.text[english.at])) &&
      (!longest || english.at > longest->at)) {
    longest = english;
  }
  if (longest) r = *longest;
  return longest.has_value();
}

// Whether a heading may begin with `unit`: a square bracket, or the first unit
// of a word of the heading tables. Most lines begin with none of them.
bool mayOpenHeading(char16_t unit) {
  const auto opens = [&](std::u16string_view word) {
    return !word.empty() && folded(word.front()) == folded(unit);
  };
  return std::ranges::any_of(kSquareBrackets, [&](const Brackets& b) { return opens(b.open); }) ||
         std::ranges::any_of(kHeadingEndings, opens) ||
         std::ranges::any_of(kHeadingWordsBefore, opens) || std::ranges::any_of(kEnglishHeadings, opens);
}

// How the heading that `r` reads at its place stands; `r` ends past it.
enum class HeadingRead { None, Bracketed, WithColon, Bare };
HeadingRead readHeading(TokenReader& r) {
  for (const Brackets& brackets : kSquareBrackets) {
    TokenReader b = r;
    if (b.word(brackets.open) && headingWord(b) && b.word(brackets.close)) {
      r = b;
      return HeadingRead::Bracketed;
    }
  }
  if (!headingWord(r)) return HeadingRead::None;
  const bool colon = r.anyOf(kColons);
  return colon ? HeadingRead::WithColon : HeadingRead::Bare;
}

}  // namespace

HeadingForm explanationHeadingOf(std::u16string_view line) {
  if (line.empty() || !mayOpenHeading(line[0])) return HeadingForm::None;
  TokenReader r{line};
  switch (readHeading(r)) {
    case HeadingRead::Bracketed: return r.atEnd() ? HeadingForm::Alone : HeadingForm::WithText;
    // "解析：" alone is the explanation's, as a heading with its text is.
    case HeadingRead::WithColon: return HeadingForm::WithText;
    case HeadingRead::Bare: return r.atEnd() ? HeadingForm::Bare : HeadingForm::None;
    case HeadingRead::None: break;
  }
  return HeadingForm::None;
}

bool explanationHeadingAt(std::u16string_view text, std::size_t at) {
  if (at >= text.size() || !mayOpenHeading(text[at])) return false;
  TokenReader r{text, at};
  const HeadingRead heading = readHeading(r);
  return heading == HeadingRead::Bracketed || heading == HeadingRead::WithColon;
}

std::size_t attemptWordAt(std::u16string_view text, std::size_t at) {
  TokenReader r{text, at};
  if (takeLongest(r, kAttemptWords)) return r.at - at;
  return r.anyOf(kAttemptOwners) && r.word(kAttemptOwned) ? r.at - at : 0;
}

std::size_t firstAttemptWord(std::u16string_view text, std::size_t from) {
  for (std::size_t at = from; at < text.size(); ++at) {
    if (attemptWordAt(text, at) > 0) return at;
  }
  return text.size();
}

bool opensResultHeading(std::u16string_view line) { return line.starts_with(kResultHeading); }

bool isResultLine(std::u16string_view line) {
  return line == kNotAnswered || std::ranges::find(kJudgmentWords, line) != std::end(kJudgmentWords) ||
         isLetterList(line);
}

bool namesAnswer(std::u16string_view line) {
  // Most lines hold not even one of the words' first units.
  if (std::ranges::none_of(line, [](char16_t unit) { return kNamingFirstUnits.has(unit); })) return false;
  if (kNamingEnds.find(line.back()) != kNpos) line.remove_suffix(1);
  return std::ranges::any_of(kNamingWords, [&](std::u16string_view word) {
    const std::size_t at = line.rfind(word);
    if (at == kNpos || (at > 0 && !endsClause(line[at - 1]))) return false;
    TokenReader r{line, at + word.size()};
    r.spaces();
    r.anyOf(kColons);
    r.spaces();
    return isLetterList(r.rest());
  });
}

bool isBareKeyPoint(std::u16string_view line) {
  return std::ranges::find(kKeyPointWords, line) != std::end(kKeyPointWords);
}

bool opensKeyPoint(std::u16string_view line) {
  if (isBareKeyPoint(line)) return true;
  // "考点：", "知识点:", "【考点】".
  const Brackets& square = kSquareBrackets[0];
  return std::ranges::any_of(kKeyPointWords, [&](std::u16string_view word) {
    TokenReader colon{line};
    TokenReader bracketed{line};
    return (colon.word(word) && colon.anyOf(kColons)) ||
           (bracketed.word(square.open) && bracketed.word(word) && bracketed.word(square.close));
  });
}

}  // namespace quiztidy
