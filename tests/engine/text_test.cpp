/*
 * Checks the UTF-16 text primitives for replacing, finding, splitting and replacing at line
 * starts. Tables pin hand-written results for small inputs and edge cases. A plain
 * position-by-position search then serves as the reference: expectAllAgree holds both forms of
 * replaceAll, findFirst and splitAll against it, on seeded random texts and on long repetitive
 * ones. A further sweep moves a pattern through short texts and works out its expected results
 * from the position. replaceAllAtLineStarts is held to its table alone.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::readable;
using Pieces = std::vector<std::u16string_view>;

// Shared by the tables for both forms of replaceAll and for replaceAllAtLineStarts. The cases are
// const, so tests of the forms that rewrite their argument work on a copy of the text.
struct ReplaceCase {
  const char* name;
  std::u16string text;
  std::u16string find;
  std::u16string replacement;
  std::u16string expected;
};

// Occurrences are taken from left to right in the given text, and what a replacement creates is
// not searched. Deleting "ab" from "aabb" removes units 1 and 2 and leaves "ab", although that is
// again a match.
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
    // The const text selects the form that returns a new string; the form that rewrites its
    // argument has its own table further down.
    EXPECT_EQ(replaceAll(c.text, c.find, c.replacement), c.expected)
        << readable(replaceAll(c.text, c.find, c.replacement));
  }
}

struct FindCase {
  const char* name;
  std::u16string text;
  std::u16string sought;
  // Counted from 1, with 0 for not found: "." in "ab.cd." is at index 2, so 3 is expected. An
  // empty sought text gives 1, unless the searched text is empty too, which gives 0.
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
  // Views of string literals, which live as long as the program, so the cases can hold them
  // without owning the pieces.
  Pieces expected;
};

// A text with n occurrences gives n + 1 pieces, empty ones included: ".a.." has three delimiters
// and four pieces. Empty text is the exception and gives no pieces at all.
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

TEST(LineBreakConstants, AreTheExactUnits) {
  EXPECT_EQ(CR, std::u16string_view(u"\x000D"));
  EXPECT_EQ(LF, std::u16string_view(u"\x000A"));
  EXPECT_EQ(CRLF, std::u16string_view(u"\x000D\x000A"));
}

// The occurrence rule written out literally, one position after another; the
// search must agree with it on every text.
constexpr std::size_t kNone = std::u16string_view::npos;

// Returns a zero-based index, or kNone. An empty sought text matches at once at `from`, so callers
// that loop must rule it out first.
std::size_t plainNext(std::u16string_view text, std::u16string_view sought, std::size_t from) {
  // Adding the sizes, rather than subtracting them, keeps the unsigned arithmetic from wrapping
  // around when the sought text is longer than the text.
  for (std::size_t at = from; at + sought.size() <= text.size(); ++at) {
    if (text.substr(at, sought.size()) == sought) return at;
  }
  return kNone;
}

std::u16string plainReplaceAll(std::u16string_view text, std::u16string_view find,
                               std::u16string_view replacement) {
  // Without this an empty find would match at 0 again and again, `done` would not advance and the
  // loop would not end.
  if (find.empty()) return std::u16string(text);
  std::u16string out;
  std::size_t done = 0;
  // The search resumes in the source text just past the last match, so neither overlaps nor
  // inserted units are found. For "aaaa" with "aa" to "a", the matches are at 0 and 2 and the
  // result is "aa".
  for (std::size_t at = plainNext(text, find, 0); at != kNone;
       at = plainNext(text, find, done)) {
    out += text.substr(done, at - done);
    out += replacement;
    done = at + find.size();
  }
  // A match ends within the text, so `done` is at most its size; at exactly that size substr gives
  // an empty tail.
  out += text.substr(done);
  return out;
}

std::size_t plainFindFirst(std::u16string_view text, std::u16string_view sought) {
  // Needed for empty text with an empty sought text: plainNext would match at 0 and the result
  // would be 1 instead of 0.
  if (text.empty()) return 0;
  const std::size_t at = plainNext(text, sought, 0);
  return at == kNone ? 0 : at + 1;
}

std::vector<std::u16string> plainSplitAll(std::u16string_view text, std::u16string_view delimiter) {
  // Comes before the delimiter check, so empty text gives no pieces even when the delimiter is
  // empty as well.
  if (text.empty()) return {};
  if (delimiter.empty()) return {std::u16string(text)};
  std::vector<std::u16string> pieces;
  std::size_t done = 0;
  for (std::size_t at = plainNext(text, delimiter, 0); at != kNone;
       at = plainNext(text, delimiter, done)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(done));
  return pieces;
}

// A vector of views cannot be compared with a vector of strings, so the pieces are copied before
// they meet the reference result.
std::vector<std::u16string> copies(const Pieces& views) {
  return std::vector<std::u16string>(views.begin(), views.end());
}

// The parts may be temporaries, such as the result of repeat: they live until the end of the
// calling expression, and the returned string owns its units.
std::u16string join(std::initializer_list<std::u16string_view> parts) {
  std::u16string out;
  for (const std::u16string_view part : parts) out += part;
  return out;
}

// Both forms of replaceAll, findFirst and splitAll, held against the plain rule.
void expectAllAgree(std::u16string_view text, std::u16string_view find,
                    std::u16string_view replacement) {
  const std::u16string expected = plainReplaceAll(text, find, replacement);
  EXPECT_EQ(replaceAll(text, find, replacement), expected);
  // A non-const string selects the form that rewrites its argument; the views passed above select
  // the one that returns a new string.
  std::u16string rewritten(text);
  replaceAll(rewritten, find, replacement);
  EXPECT_EQ(rewritten, expected);
  EXPECT_EQ(findFirst(text, find), plainFindFirst(text, find));
  EXPECT_EQ(copies(splitAll(text, find)), plainSplitAll(text, find));
}

// A deterministic source of texts: the engine's generator is fixed by the
// standard, and the values are reduced by hand so every library draws the same.
class TextSource {
 public:
  explicit TextSource(std::uint32_t seed) : engine_(seed) {}

  // The bound must not be 0, as the remainder would then be undefined.
  std::size_t below(std::size_t bound) { return engine_() % bound; }

  std::u16string text(std::u16string_view alphabet, std::size_t length) {
    std::u16string out;
    for (std::size_t i = 0; i < length; ++i) out += alphabet[below(alphabet.size())];
    return out;
  }

 private:
  // Each draw advances this state, so adding, removing or reordering a draw changes the texts
  // generated after it.
  std::mt19937 engine_;
};

TEST(Primitives, AgreeWithThePlainRuleOnGeneratedTexts) {
  // Small alphabets make occurrences, partial matches and periodic patterns
  // common; the last one holds the extreme code units and a line break.
  const std::u16string_view alphabets[] = {u"ab", u"abc", u"a\r\n", u"\uFFFF\u8000a"};
  TextSource source(20240611);
  for (int round = 0; round < 6000; ++round) {
    const std::u16string_view alphabet = alphabets[round % 4];
    // Up to 90 units: several vector blocks, with every kind of tail.
    const std::u16string text = source.text(alphabet, source.below(91));
    std::u16string find;
    switch (source.below(3)) {
      case 0:
        find = source.text(alphabet, 1 + source.below(8));
        break;
      case 1:  // a stretch of the text itself, so that it does occur
        // Guards below(0). For empty text `find` stays empty, which also brings the empty-find
        // rule into the comparison.
        if (!text.empty()) {
          const std::size_t at = source.below(text.size());
          // substr stops at the end of the text, so a stretch that starts near the end comes out
          // shorter than drawn, but holds at least one unit.
          find = text.substr(at, 1 + source.below(12));
        }
        break;
      default: {  // a periodic pattern, with or without a different last unit
        const std::u16string period = source.text(alphabet, 1 + source.below(3));
        for (std::size_t n = 1 + source.below(6); n > 0; --n) find += period;
        if (source.below(2) == 0) find += alphabet[source.below(alphabet.size())];
      }
    }
    // The replacements delete, insert one unit, keep the length, grow by three units, or contain
    // the find text twice. All are built before one is picked, and a braced list is evaluated in
    // order, so the draws stay reproducible.
    const std::u16string replacements[] = {
        u"", source.text(alphabet, 1), source.text(alphabet, find.size()),
        source.text(alphabet, find.size() + 3), find + find};
    const std::u16string& replacement = replacements[source.below(5)];
    SCOPED_TRACE(readable(text) + " / " + readable(find) + " / " + readable(replacement));
    expectAllAgree(text, find, replacement);
    // Stops at the first failing round, whose trace shows the three texts, instead of reporting
    // thousands more.
    if (HasFailure()) return;
  }
}

// Holds no expected result, since the plain functions work it out.
struct HardCase {
  const char* name;
  std::u16string text;
  std::u16string find;
};

std::u16string repeat(std::u16string_view part, std::size_t times) {
  std::u16string out;
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

TEST(Primitives, AgreeWithThePlainRuleOnAdversarialTexts) {
  const std::u16string longRun = repeat(u"a", 5000);
  // In the long-run case below, this matches once, at index 3000, where the last 2000 units of the
  // first run meet the line break. The middle run of 1999 is one unit too short.
  const std::u16string longFind = join({repeat(u"a", 2000), u"\r\n"});
  const HardCase cases[] = {
      {"run of a, pattern aa..ab absent", repeat(u"a", 3000), join({repeat(u"a", 40), u"b"})},
      {"run of a, pattern aa..ab at the end", join({repeat(u"a", 3000), u"b"}),
       join({repeat(u"a", 40), u"b"})},
      {"run of a, pattern baa..a", join({u"b", repeat(u"a", 700)}),
       join({u"b", repeat(u"a", 699)})},
      {"run of a, pattern of a only", repeat(u"a", 1001), repeat(u"a", 100)},
      {"long find over long runs",
       join({longRun, u"\r\n", repeat(u"a", 1999), u"\r\n", longRun}), longFind},
      {"long find at the very start", join({longFind, u"x"}), longFind},
      {"periodic pattern with a late mismatch", join({repeat(u"ab", 500), u"abc"}),
       join({repeat(u"ab", 30), u"c"})},
      {"periodic pattern recurring", repeat(u"abaab", 300), u"abaababaab"},
      {"pattern whose halves recur", join({repeat(u"aabaa", 200), u"aabab"}), u"aabaaaabab"},
      {"pattern longer than text", u"aaaa", u"aaaaa"},
      {"CRLF runs", repeat(u"\r\n\r\n\n", 200), u"\r\n\r\n"},
  };
  for (const HardCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectAllAgree(c.text, c.find, u"");
    expectAllAgree(c.text, c.find, u"#");
    // The replacement contains the find text, so searching the output again would show up as extra
    // growth.
    expectAllAgree(c.text, c.find, join({c.find, u"+"}));
  }
}

TEST(Primitives, FindOccurrencesAtEveryPosition) {
  // A pattern put at each position of texts of each length up to 80 units:
  // one unit, a line break, and patterns whose prefixes recur.
  const std::u16string finds[] = {u"\u56de", u"\r\n", u"abc", join({repeat(u"z", 16), u"y"})};
  for (const std::u16string& find : finds) {
    for (std::size_t length = find.size(); length <= 80; ++length) {
      for (std::size_t at = 0; at + find.size() <= length; ++at) {
        std::u16string text(length, u'z');
        // Overwrites as many units as it inserts, so the length holds. The filler completes no
        // second match: three patterns have no "z", and the fourth needs the single "y".
        text.replace(at, find.size(), find);
        SCOPED_TRACE(readable(find) + " at " + std::to_string(at) + " of " +
                     std::to_string(length));
        EXPECT_EQ(findFirst(text, find), at + 1);
        // Two pieces mean exactly one occurrence; at either end of the text one of them is empty.
        EXPECT_EQ(splitAll(text, find).size(), 2u);
        // The explicit view selects the returning form, as a non-const string would be rewritten
        // in place.
        EXPECT_EQ(replaceAll(std::u16string_view(text), find, u"#"), join({text.substr(0, at), u"#", text.substr(at + find.size())}));
      }
    }
  }
}

// Covers the form that rewrites its argument, with replacements of equal, smaller and greater
// length, since the text then keeps its size, shrinks or grows: "\r\r\n" goes from three units to
// five.
TEST(ReplaceAllOnAText, Table) {
  const ReplaceCase cases[] = {
      {"nothing found", u"abc", u"d", u"x", u"abc"},
      {"empty text", u"", u"a", u"b", u""},
      {"empty find", u"abc", u"", u"x", u"abc"},
      {"same length", u"a\nb\n", u"\n", u" ", u"a b "},
      {"shorter", u"x- y- z", u"- ", u"", u"xyz"},
      {"longer, meeting what it inserts", u"\r\r\n", u"\r", u"\r\n", u"\r\n\r\n\n"},
      {"no overlap", u"aaaa", u"aa", u"a", u"aa"},
      {"whole text deleted", u"ababab", u"ab", u"", u""},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text = c.text;
    replaceAll(text, c.find, c.replacement);
    EXPECT_EQ(text, c.expected) << readable(text);
  }
}

// A line starts at the beginning of the text or after a CR or LF. In "xA\r\nA\r\n" the first "A"
// follows "x" and stays, while the second follows an LF and goes with its line break, leaving
// "xA\r\n".
TEST(ReplaceAllAtLineStarts, Table) {
  const ReplaceCase cases[] = {
      {"at the start of the text", u"A\r\nx", u"A\r\n", u"", u"x"},
      {"after LF, after CR", u"x\nA\r\ny\rA\r\n", u"A\r\n", u"", u"x\ny\r"},
      {"two in a row", u"\nA\r\nA\r\nx", u"A\r\n", u"", u"\nx"},
      {"ending a line stays", u"正确答案：A\r\nDNA\r\n", u"A\r\n", u"", u"正确答案：A\r\nDNA\r\n"},
      {"a line start that a deletion makes does not count", u"xA\r\nA\r\n", u"A\r\n", u"",
       u"xA\r\n"},
      {"an occurrence left still takes its units", u"baab\naab", u"aab", u"#", u"baab\n#"},
      {"replacement not searched again", u"k\nk", u"k", u"kk", u"kk\nkk"},
      {"empty find", u"abc", u"", u"x", u"abc"},
      {"empty text", u"", u"a", u"x", u""},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text = c.text;
    replaceAllAtLineStarts(text, c.find, c.replacement);
    EXPECT_EQ(text, c.expected) << readable(text);
  }
}

}  // namespace
}  // namespace quiztidy
