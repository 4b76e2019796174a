/*
 * Checks flattenQuestionText, which puts a question's text on one line, against exact strings and
 * then for leftover line-break units. The rows also fix an order of steps: breaks turn into spaces
 * before hyphens are handled, and hyphens go before the unanswered marker is taken out, so a
 * marker split by a hyphen is still removed.
 */
#include "engine/conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::readable;

struct FlattenCase {
  const char* name;
  std::u16string text;
  std::u16string expected;
};

// A hyphen goes together with one plain space after it: CRLF after "well-" gives two spaces, so
// one is left, while a lone LF leaves none. Markers go in a single pass; one that forms when a
// nested marker is removed stays.
TEST(FlattenQuestionText, Table) {
  const FlattenCase cases[] = {
      {"empty", u"", u""},
      {"nothing to do", u"What is 2+2? (a-b)", u"What is 2+2? (a-b)"},
      // Line breaks: each unit becomes a space of its own.
      {"CRLF gives two spaces", u"one\r\ntwo", u"one  two"},
      {"lone LF gives one space", u"one\ntwo", u"one two"},
      {"lone CR gives one space", u"one\rtwo", u"one two"},
      {"LF CR pair", u"a\n\rb", u"a  b"},
      {"leading and trailing breaks", u"\r\nx\n", u"  x "},
      // Hyphens.
      {"hyphen before CRLF keeps one space", u"well-\r\nknown", u"well known"},
      {"hyphen before LF joins", u"well-\nknown", u"wellknown"},
      {"spaced hyphen between words", u"red - blue", u"red blue"},
      {"hyphen inside a word stays", u"e-mail", u"e-mail"},
      {"full-width hyphen stays", u"a－ b", u"a－ b"},
      {"en dash stays", u"a– b", u"a– b"},
      {"hyphen before ideographic space stays", u"a-\u3000b", u"a-\u3000b"},
      // Circled markers and the unanswered marker.
      {"circled one", u"①", u" _____ "},
      {"circled one answered", u"①未作答", u" _____ "},
      {"marker alone", u"未作答", u""},
      {"circled two", u"②", u" _____ "},
      {"circled three stays", u"③", u"③"},
      {"blanks in a sentence", u"把①填入②。", u"把 _____ 填入 _____ 。"},
      {"nested marker leaves the outer one", u"未未作答作答", u"未作答"},
      {"marker split by a spaced hyphen", u"未- 作答", u""},
      {"marker split by a line break hyphen", u"未-\n作答x", u"x"},
      {"circled one then marker fragments", u"①作答", u" _____ 作答"},
  };
  for (const FlattenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = flattenQuestionText(c.text);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

TEST(FlattenQuestionText, LeavesNoLineBreakUnit) {
  const std::u16string got =
      flattenQuestionText(u"题目：\r\n下列①正确的是-\r\n\r\n\n\rA、对\n答案：②");
  // find_first_of matches either unit, not the pair, so a lone CR or LF fails too.
  EXPECT_EQ(got.find_first_of(u"\r\n"), std::u16string::npos) << readable(got);
}

}  // namespace
}  // namespace quiztidy
