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
    {u"The correct ", Tongue::English, true},
};

struct AnswerCore {
  std::u16string_view text;
  Tongue tongue;
  std::u16string_view onlyAfter = {};  // the word before it must be this one
  // A short word that many an English line opens with ("Key points: …"): a
  // mark only as a whole word with its colon, and option letters after it
  // that end the line or stand before a space or a sentence end.
  bool colonAndLetters = false;
};
constexpr AnswerCore kAnswerCores[] = {
    {u"答案", Tongue::Chinese},
    {u"选项", Tongue::Chinese, u"正确"},
    {u"answer", Tongue::English},
    {u"answers", Tongue::English, u"Correct "},
    {u"key", Tongue::English, u"", true},
    {u"ans", Tongue::English, u"", true},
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
// The first units of the answer family's words, folded, made once from the
// tables: a text is asked at each of its units whether a mark begins there.
struct FirstUnits {
  std::array<char16_t, 32> units{};
  std::size_t count = 0;

  constexpr void add(std::u16string_view word) {
    if (word.empty()) return;
    const char16_t unit = folded(word.front());
    for (std::size_t k = 0; k < count; ++k) {
      if (units[k] == unit) return;
    }
    units[count++] = unit;
  }
};
constexpr FirstUnits kMarkFirstUnits = [] {
  FirstUnits first;
  for (const MarkWord& w : kAnswerOpenings) first.add(w.text);
  for (const WordBefore& w : kAnswerWordsBefore) first.add(w.text);
  for (const AnswerCore& w : kAnswerCores) first.add(w.text);
  return first;
}();

bool mayOpenAnswerMark(char16_t unit) {
  const char16_t f = folded(unit);
  const auto end = kMarkFirstUnits.units.begin() + static_cast<std::ptrdiff_t>(kMarkFirstUnits.count);
  return std::find(kMarkFirstUnits.units.begin(), end, f) != end;
}

bool sameTongue(Tongue entry, Tongue mark) { return entry == Tongue::Any || entry == mark; }

// Whether option letters open `text` and end it, or stand before a space or
// a sentence end ("B", "C.", "A is …"); with `closing`, only before the end or
// a sentence end that ends it ("C." but not "A few …").
bool lettersStandApart(std::u16string_view text, bool closing) {
  const std::size_t letters = letterListLength(text);
  if (letters == 0 || letters == text.size()) return letters > 0;
  const char16_t next = text[letters];
  if (closing) return letters + 1 == text.size() && kSentenceEnds.find(next) != kNpos;
  return isSpace(next) || kSentenceEnds.find(next) != kNpos;
}

// Past the colon and spaces after a mark's words, read by `r`; none when what
// follows them does not let them be a mark.
std::optional<std::size_t> afterMark(TokenReader r, const WordBefore& before,
                                     const AnswerCore& core) {
  const std::size_t wordsEnd = r.at;
  const bool colon = r.anyOf(kColons);
  r.spaces();
  if (before.tongue == Tongue::English && !colon && r.at == wordsEnd && !r.atEnd() &&
      isLatinLetter(r.text[r.at])) {
    return std::nullopt;  // a longer word: "Answers", "answered"
  }
  if (core.colonAndLetters && !(colon && lettersStandApart(r.rest(), false))) return std::nullopt;
  if (before.guarded && !colon && !lettersStandApart(r.rest(), true)) return std::nullopt;
  return r.at;
}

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
        if (core.colonAndLetters && !before.text.empty()) continue;
        TokenReader c = b;
        if (!takeWord(c, core.text, chinese)) continue;
        for (const MarkWord& closing : kAnswerClosings) {
          for (const MarkWord& copula : kAnswerCopulas) {
            if (!sameTongue(copula.tongue, before.tongue)) continue;
            TokenReader m = c;
            if (!m.word(closing.text) || !takeWord(m, copula.text)) continue;
            const std::optional<std::size_t> end = afterMark(m, before, core);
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
  if (!line.empty() && kNamingEnds.find(line.back()) != kNpos) line.remove_suffix(1);
  return std::ranges::any_of(kNamingWords, [&](std::u16string_view word) {
    // Most lines hold not even the word's first unit.
    if (line.find(word.front()) == kNpos) return false;
    const std::size_t at = line.rfind(word);
    if (at == kNpos || (at > 0 && !endsClause(line[at - 1]))) return false;
    TokenReader r{line, at + word.size()};
    r.spaces();
    r.anyOf(kColons);
    r.spaces();
    return isLetterList(r.rest());
  });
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
