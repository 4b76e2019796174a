// The kinds of code unit, and the marks and brackets, that the reading of a
// question tells apart, each spelled once: the spaces and line breaks that cut
// and trim its lines, digits and Latin letters, the marks that end a sentence
// or a clause, and the brackets that words, numbers and letters stand in.
// Engine-internal.
#pragma once

#include <span>
#include <string_view>

#include "engine/text.h"

namespace quiztidy {

// What the user types to end the stem by hand.
inline constexpr std::u16string_view kStemEndMark = u"|";

// Without a "|", the first of these ends the stem of a text without option
// letters.
inline constexpr std::u16string_view kPeriod = u".";
inline constexpr std::u16string_view kStemEnds[] = {u"。", kPeriod};

// The marks a sentence ends with, in either width, and what may close after
// them ("…吗？”").
inline constexpr std::u16string_view kSentenceEnds = u"。！？.!?．";
inline constexpr std::u16string_view kClosers = u"”’」』）)】]\"'";

// The marks that end a sentence or a clause, in either width: a page title
// holds none, and an explanation heading stands after one.
inline constexpr std::u16string_view kClauseMarks = u"。？！，；：、．.,;:?!";
// The same without colons and periods, which the screen's own lines hold in
// clocks, figures and names ("00:38", "1.5M/s"): a line holding one of these
// says something of a sentence.
inline constexpr std::u16string_view kProseMarks = u"。？！，；、,;?!";

// After a label's or a mark's words, in either width.
inline constexpr std::u16string_view kColons[] = {u"：", u":"};

// "72%", "58％".
inline constexpr std::u16string_view kPercentSigns[] = {u"%", u"％"};

struct Brackets {
  std::u16string_view open;
  std::u16string_view close;
};

// Every pair of brackets the reading knows, in the order tried. A letter, a
// count, a counter or a score stands in round ones; a heading or a question
// type in square ones; a "|" of mathematics inside any but "【】" ("P(A|B)",
// "{x|x>2}").
inline constexpr Brackets kBrackets[] = {
    {u"(", u")"},
    {u"（", u"）"},
    {u"[", u"]"},
    {u"{", u"}"},
    {u"【", u"】"},
};
inline constexpr std::span<const Brackets> kRoundBrackets{kBrackets, 2};
inline constexpr std::span<const Brackets> kMathBrackets{kBrackets, 4};
// "【…】" first: the heading and type tables were always tried in this order.
inline constexpr Brackets kSquareBrackets[] = {kBrackets[4], kBrackets[2]};
// No brackets, or round ones: a count, a counter, a score.
inline constexpr Brackets kMaybeRound[] = {{u"", u""}, kBrackets[0], kBrackets[1]};

// The numbers that number a stem's statements.
inline constexpr char16_t kFirstCircledNumber = u'\u2460';  // ①
inline constexpr char16_t kLastCircledNumber = u'\u2473';   // ⑳

// The spaces a line's words stand apart by: a space, a wide space, a tab.
inline constexpr std::u16string_view kSpaces = u" \u3000\t";
[[nodiscard]] constexpr bool isSpace(char16_t unit) { return kSpaces.find(unit) != std::u16string_view::npos; }
[[nodiscard]] constexpr bool isLineBreak(char16_t unit) { return unit == CR[0] || unit == LF[0]; }
[[nodiscard]] constexpr bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
[[nodiscard]] constexpr bool isLatinLetter(char16_t unit) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}
[[nodiscard]] constexpr bool isCircledNumber(char16_t unit) {
  return unit >= kFirstCircledNumber && unit <= kLastCircledNumber;
}
// A CJK ideograph, of the basic block or of extension A.
[[nodiscard]] constexpr bool isIdeograph(char16_t unit) {
  return (unit >= u'\u3400' && unit <= u'\u4DBF') || (unit >= u'\u4E00' && unit <= u'\u9FFF');
}
// Whether the unit ends a clause: a space or a clause mark.
[[nodiscard]] constexpr bool endsClause(char16_t unit) {
  return isSpace(unit) || kClauseMarks.find(unit) != kNpos;
}

// `text` without the spaces at either end.
[[nodiscard]] constexpr std::u16string_view trimSpaces(std::u16string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace quiztidy
