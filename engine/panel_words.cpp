#include "engine/panel_words.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "engine/option_markers.h"
#include "engine/token_reader.h"
#include "engine/units.h"

namespace quiztidy {
namespace {

// --- The answer's marks: a member is one entry of each slot, in this order,
// its words all of one language. ---------------------------------------------

enum class Tongue { Any, Chinese, English };

struct MarkWord {
  std::u16string_view text;
  Tongue tongue = Tongue::Any;
};

constexpr MarkWord kAnswerOpenings[] = {
    {u""},
    {u"【"},
    {u"["},
};

struct WordBefore {
  std::u16string_view text;
  Tongue tongue;
  // "Answer" and "The answer is" open many an English sentence: they count
  // only with a colon, or with option letters that end the line.
  bool guarded = false;
};
constexpr WordBefore kAnswerWordsBefore[] = {
    {u"", Tongue::Chinese},
    {u"正确", Tongue::Chinese},
    {u"参考", Tongue::Chinese},
    {u"标准", Tongue::Chinese},
    {u"本题", Tongue::Chinese},
    {u"", Tongue::English, true},
    {u"Correct ", Tongue::English},
    {u"The ", Tongue::English, true},
};

struct AnswerCore {
  std::u16string_view text;
  Tongue tongue;
  std::u16string_view onlyAfter = {};  // the word before it must be this one
};
constexpr AnswerCore kAnswerCores[] = {
    {u"答案", Tongue::Chinese},
    {u"选项", Tongue::Chinese, u"正确"},
    {u"answer", Tongue::English},
};

constexpr MarkWord kAnswerClosings[] = {
    {u""},
    {u"】"},
    {u"]"},
};

constexpr MarkWord kAnswerCopulas[] = {
    {u""},
    {u"是", Tongue::Chinese},
    {u"为", Tongue::Chinese},
    {u" is", Tongue::English},
};

// After the mark's words: a colon (kColons) and spaces, spaces, or nothing.

// --- The explanation's headings: each word in each form. --------------------

constexpr std::u16string_view kExplanationWords[] = {
    u"解析",
    u"答案解析",
    u"试题解析",
    u"题目解析",
    u"参考解析",
    u"答案与解析",
    u"解题思路",
    u"分析",
    u"解答",
    u"详解",
    u"点评",
    u"Explanation",
};
// A heading word stands in square brackets, or bare before a colon; bare
// without a colon it is a heading only alone on its line: "分析下列…" opens a
// sentence.

// --- The student's attempt and result. --------------------------------------

constexpr std::u16string_view kNotAnswered = u"未作答";
// A line beginning with one of these is the student's, and an answer line
// ends before the first of them.
constexpr std::u16string_view kAttemptWords[] = {
    u"你的答案",
    u"我的答案",
    u"Your answer",
    u"得分",
    u"回答正确",
    u"回答错误",
    kNotAnswered,
};
constexpr std::u16string_view kResultHeading = u"答题结果";

// --- The key points. ---------------------------------------------------------

constexpr std::u16string_view kKeyPointWords[] = {
    u"考点",
    u"知识点",
};

constexpr char16_t folded(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// Takes `word` at the reader's place, Latin letters in either case; with
// `spaced`, spaces may stand before each of its units but the first
// ("正 确答案").
inline bool takeWord(TokenReader& r, std::u16string_view word, bool spaced = false) {
  if (word.empty()) return true;
  if (r.atEnd() || folded(r.text[r.at]) != folded(word.front())) return false;
  std::size_t at = r.at;
  for (std::size_t k = 0; k < word.size(); ++k, ++at) {
    if (spaced && k > 0) {
      while (at < r.text.size() && isSpace(r.text[at])) ++at;
    }
    if (at == r.text.size() || folded(r.text[at]) != folded(word[k])) return false;
  }
  r.at = at;
  return true;
}

// Takes the longest word of `words` at the reader's place, Latin letters in
// either case, so that the order of a table never matters.
bool takeLongest(TokenReader& r, std::span<const std::u16string_view> words) {
  std::optional<TokenReader> longest;
  for (const std::u16string_view word : words) {
    TokenReader attempt = r;
    if (takeWord(attempt, word) && (!longest || attempt.at > longest->at)) longest = attempt;
  }
  if (longest) r = *longest;
  return longest.has_value();
}

// Whether a member of the answer family may begin with `unit`: whatever its
// empty entries, a member begins with the first unit of an opening, a word
// before or a core.
bool mayOpenAnswerMark(char16_t unit) {
  const auto opens = [&](std::u16string_view word) {
    return !word.empty() && folded(word.front()) == folded(unit);
  };
  return std::ranges::any_of(kAnswerOpenings, [&](const MarkWord& w) { return opens(w.text); }) ||
         std::ranges::any_of(kAnswerWordsBefore, [&](const WordBefore& w) { return opens(w.text); }) ||
         std::ranges::any_of(kAnswerCores, [&](const AnswerCore& w) { return opens(w.text); });
}

bool sameTongue(Tongue entry, Tongue mark) { return entry == Tongue::Any || entry == mark; }

// Past the colon and spaces after a mark's words, read by `r`; none when what
// follows them does not let them be a mark.
std::optional<std::size_t> afterMark(TokenReader r, const WordBefore& before) {
  const std::size_t wordsEnd = r.at;
  const bool colon = r.anyOf(kColons);
  r.spaces();
  if (before.tongue == Tongue::English && !colon && r.at == wordsEnd && !r.atEnd() &&
      isLatinLetter(r.text[r.at])) {
    return std::nullopt;  // a longer word: "Answers", "answered"
  }
  if (before.guarded && !colon) {
    const std::size_t letters = letterListLength(r.rest());
    if (letters == 0 || letters != r.rest().size()) return std::nullopt;
  }
  return r.at;
}

bool headingWord(TokenReader& r) { return takeLongest(r, kExplanationWords); }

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

std::optional<AnswerMark> answerMarkAt(std::u16string_view text, std::size_t at) {
  if (at >= text.size() || !mayOpenAnswerMark(text[at])) return std::nullopt;
  std::optional<AnswerMark> longest;
  for (const MarkWord& opening : kAnswerOpenings) {
    TokenReader o{text, at};
    if (!o.word(opening.text)) continue;
    for (const WordBefore& before : kAnswerWordsBefore) {
      const bool chinese = before.tongue == Tongue::Chinese;
      TokenReader b = o;
      if (!takeWord(b, before.text, chinese)) continue;
      if (chinese && !before.text.empty()) b.spaces();
      for (const AnswerCore& core : kAnswerCores) {
        if (core.tongue != before.tongue) continue;
        if (!core.onlyAfter.empty() && core.onlyAfter != before.text) continue;
        TokenReader c = b;
        if (!takeWord(c, core.text, chinese)) continue;
        for (const MarkWord& closing : kAnswerClosings) {
          for (const MarkWord& copula : kAnswerCopulas) {
            if (!sameTongue(copula.tongue, before.tongue)) continue;
            TokenReader m = c;
            if (!m.word(closing.text) || !takeWord(m, copula.text)) continue;
            const std::optional<std::size_t> end = afterMark(m, before);
            if (end && (!longest || *end > longest->end)) {
              longest = AnswerMark{at, c.at, *end, chinese};
            }
          }
        }
      }
    }
  }
  return longest;
}

std::optional<AnswerMark> answerMarkOfLine(std::u16string_view line) {
  if (std::optional<AnswerMark> mark = answerMarkAt(line, 0)) return mark;
  const std::size_t attempt = attemptWordAt(line, 0);
  if (attempt == 0) return std::nullopt;
  for (std::size_t at = attempt; at < line.size(); ++at) {
    if (!endsClause(line[at - 1])) continue;
    if (std::optional<AnswerMark> mark = answerMarkAt(line, at)) return mark;
  }
  return std::nullopt;
}

bool givesAnswerPlainly(std::u16string_view line, const AnswerMark& mark) {
  const std::u16string_view rest = line.substr(mark.end);
  std::size_t given = letterListLength(rest);
  if (given == 0) {
    TokenReader r{rest};
    if (takeLongest(r, kJudgmentWords)) given = r.at;
  }
  if (given == 0) return false;
  const std::u16string_view after = rest.substr(given);
  return after.empty() || isSpace(after.front()) || attemptWordAt(after, 0) > 0 ||
         explanationHeadingAt(after, 0);
}

HeadingForm explanationHeadingOf(std::u16string_view line) {
  TokenReader r{line};
  switch (readHeading(r)) {
    case HeadingRead::Bracketed: return r.atEnd() ? HeadingForm::Alone : HeadingForm::WithText;
    // "解析：" alone is the explanation's, as a heading with its text is.
    case HeadingRead::WithColon: return HeadingForm::WithText;
    case HeadingRead::Bare: return r.atEnd() ? HeadingForm::Alone : HeadingForm::None;
    case HeadingRead::None: break;
  }
  return HeadingForm::None;
}

bool explanationHeadingAt(std::u16string_view text, std::size_t at) {
  TokenReader r{text, at};
  const HeadingRead heading = readHeading(r);
  return heading == HeadingRead::Bracketed || heading == HeadingRead::WithColon;
}

std::size_t attemptWordAt(std::u16string_view text, std::size_t at) {
  TokenReader r{text, at};
  return takeLongest(r, kAttemptWords) ? r.at - at : 0;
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

bool opensKeyPoint(std::u16string_view line) {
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
