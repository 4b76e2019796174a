#include "engine/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::readable;
using Pieces = std::vector<std::u16string>;

struct ReplaceCase {
  const char* name;
  std::u16string text;
  std::u16string find;
  std::u16string replacement;
  std::u16string expected;
};

TEST(ReplaceAll, Table) {
  const ReplaceCase cases[] = {
      // The worked examples.
      {"each occurrence", u"aXbXc", u"X", u"YY", u"aYYbYYc"},
      {"no overlap, one pass", u"aaaa", u"aa", u"a", u"aa"},
      {"replacement holding find", u"ab", u"a", u"aa", u"aab"},
      {"case counts", u"Mr. and mr.", u"Mr.", u"Mr,", u"Mr, and mr."},
      {"empty replacement deletes", u"A、yes", u"A、", u"", u"yes"},
      {"empty find", u"abc", u"", u"x", u"abc"},
      {"LF to CRLF", u"\r\n", u"\n", u"\r\n", u"\r\r\n"},
      {"CR to CRLF meets inserted CR", u"\r\r\n", u"\r", u"\r\n", u"\r\n\r\n\n"},
      {"CRLF CRLF to CRLF", u"\r\n\r\n\r\n", u"\r\n\r\n", u"\r\n", u"\r\n\r\n"},
      // Edge cases.
      {"empty text", u"", u"a", u"b", u""},
      {"empty text and find", u"", u"", u"b", u""},
      {"find longer than text", u"ab", u"abc", u"x", u"ab"},
      {"not found", u"abc", u"d", u"x", u"abc"},
      {"match the deletion brings together is left", u"aabb", u"ab", u"", u"ab"},
      {"match starting inside previous", u"aaa", u"aa", u"b", u"ba"},
      {"full-width differs", u"ＡA", u"A", u"x", u"Ａx"},
      {"whole text", u"abc", u"abc", u"", u""},
      {"at both ends", u"xax", u"x", u"yy", u"yyayy"},
      {"repetitive long pattern", u"aaaaab aaab", u"aaab", u"-", u"aa- -"},
      {"border restart", u"abababc", u"ababc", u"!", u"ab!"},
      {"chinese", u"答题结果\r\nB", u"答题结果\r\n", u"", u"B"},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(replaceAll(c.text, c.find, c.replacement), c.expected)
        << readable(replaceAll(c.text, c.find, c.replacement));
  }
}

struct FindCase {
  const char* name;
  std::u16string text;
  std::u16string sought;
  std::size_t expected;
};

TEST(FindFirst, Table) {
  const FindCase cases[] = {
      {"first of two", u"ab.cd.", u".", 3},
      {"absent", u"abc", u".", 0},
      {"empty sought", u"abc", u"", 1},
      {"empty text", u"", u".", 0},
      {"empty text and sought", u"", u"", 0},
      {"at start", u"|abc", u"|", 1},
      {"at end", u"abc|", u"|", 4},
      {"longer pattern", u"xxabcab", u"ab", 3},
      {"pattern longer than text", u"ab", u"abc", 0},
      {"after a partial match", u"aabaabaaab", u"aaab", 7},
      {"case counts", u"abcA", u"A", 4},
      {"half-width is not full-width", u"。.", u"．", 0},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findFirst(c.text, c.sought), c.expected);
  }
}

struct SplitCase {
  const char* name;
  std::u16string text;
  std::u16string delimiter;
  Pieces expected;
};

TEST(SplitAll, Table) {
  const SplitCase cases[] = {
      {"three pieces", u"a.b.c", u".", {u"a", u"b", u"c"}},
      {"no delimiter", u"abc", u".", {u"abc"}},
      {"empty text", u"", u".", {}},
      {"empty pieces kept", u".a..", u".", {u"", u"a", u"", u""}},
      {"CRLF around", u"\r\nx\r\n", u"\r\n", {u"", u"x", u""}},
      {"no overlap", u"aaa", u"aa", {u"", u"a"}},
      {"empty delimiter", u"abc", u"", {u"abc"}},
      {"delimiter only", u"|", u"|", {u"", u""}},
      {"lone CR and LF are not CRLF", u"a\rb\nc", u"\r\n", {u"a\rb\nc"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(splitAll(c.text, c.delimiter), c.expected);
  }
}

TEST(LastIndex, CountsFromZeroAndIsMinusOneForNoPieces) {
  EXPECT_EQ(lastIndex(splitAll(u"a.b.c", u".")), 2);
  EXPECT_EQ(lastIndex(splitAll(u"abc", u".")), 0);
  EXPECT_EQ(lastIndex(splitAll(u"", u".")), -1);
  EXPECT_EQ(lastIndex(splitAll(u".a..", u".")), 3);
}

TEST(LineBreakConstants, AreTheExactUnits) {
  EXPECT_EQ(CR, std::u16string_view(u"\x000D"));
  EXPECT_EQ(LF, std::u16string_view(u"\x000A"));
  EXPECT_EQ(CRLF, std::u16string_view(u"\x000D\x000A"));
}

}  // namespace
}  // namespace quiztidy
