// The kinds of code unit the reading of a question tells apart: the spaces and
// line breaks that cut and trim its lines, digits and Latin letters, and the
// circled numbers that number a stem's statements. Engine-internal.
#pragma once

#include <string_view>

#include "engine/text.h"

namespace quiztidy {

// What the user types to end the stem by hand.
inline constexpr std::u16string_view kStemEndMark = u"|";

// The marks that end a sentence or a clause, in either width: a page title
// holds none, and an explanation heading stands after one.
inline constexpr std::u16string_view kSentenceMarks = u"。？！，；：、．.,;:?!";

// The numbers that number a stem's statements.
inline constexpr char16_t kFirstCircledNumber = u'\u2460';  // ①
inline constexpr char16_t kLastCircledNumber = u'\u2473';   // ⑳

[[nodiscard]] constexpr bool isSpace(char16_t unit) {
  return unit == u' ' || unit == u'\u3000' || unit == u'\t';
}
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

// `text` without the spaces at either end.
[[nodiscard]] constexpr std::u16string_view trimSpaces(std::u16string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace quiztidy
