#include "engine/panel_words.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/option_markers.h"
#include "engine/screen_statistics.h"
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

// The first units of the answer family's words: a text is asked at each of
// its units whether a mark begins there.
constexpr FirstUnits kMarkFirstUnits = [] {
  FirstUnits first;
  for (const MarkWord& w : kAnswerOpenings) first.add(w.text);
  for (const WordBefore& w : kAnswerWordsBefore) first.add(w.text);
  for (const AnswerCore& w : kAnswerCores) first.add(w.text);
  return first;
}();

bool mayOpenAnswerMark(char16_t unit) { return kMarkFirstUnits.has(unit); }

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
  // After the student's attempt, a mark after a clause.
  if (const std::size_t attempt = attemptWordAt(line, 0); attempt > 0) {
    for (std::size_t at = attempt; at < line.size(); ++at) {
      if (!endsClause(line[at - 1])) continue;
      if (std::optional<AnswerMark> mark = answerMarkAt(line, at)) return mark;
    }
    return std::nullopt;
  }
  // Elsewhere one that gives the answer plainly in the screen's next column,
  // after a wide gap ("✓ Correct!   Correct answer: B").
  for (std::size_t gap = line.find_first_of(kSpaces); gap != kNpos; gap = line.find_first_of(kSpaces, gap)) {
    const bool wide = opensWideGap(line.substr(gap));
    while (gap < line.size() && isSpace(line[gap])) ++gap;
    if (!wide || gap == line.size()) continue;
    std::optional<AnswerMark> mark = answerMarkAt(line, gap);
    if (mark && givesAnswerPlainly(line, *mark)) return mark;
  }
  return std::nullopt;
}

std::size_t givenAnswerLength(std::u16string_view rest) {
  if (const std::size_t letters = letterListLength(rest); letters > 0) return letters;
  TokenReader r{rest};
  return takeLongest(r, kJudgmentWords) ? r.at : 0;
}

bool givesAnswerPlainly(std::u16string_view line, const AnswerMark& mark) {
  const std::u16string_view rest = line.substr(mark.end);
  const std::size_t given = givenAnswerLength(rest);
  if (given == 0) return false;
  const std::u16string_view after = rest.substr(given);
  return after.empty() || isSpace(after.front()) || attemptWordAt(after, 0) > 0 ||
         explanationHeadingAt(after, 0);
}

}  // namespace quiztidy
