#include "engine/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/pattern_search.h"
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

// The occurrence rule written out literally, one position after another; the
// fast searches must agree with it on every text.
constexpr std::size_t kNone = std::u16string_view::npos;

std::size_t plainNext(std::u16string_view text, std::u16string_view sought, std::size_t from) {
  for (std::size_t at = from; at + sought.size() <= text.size(); ++at) {
    if (text.substr(at, sought.size()) == sought) return at;
  }
  return kNone;
}

std::u16string plainReplaceAll(std::u16string_view text, std::u16string_view find,
                               std::u16string_view replacement) {
  if (find.empty()) return std::u16string(text);
  std::u16string out;
  std::size_t done = 0;
  for (std::size_t at = plainNext(text, find, 0); at != kNone;
       at = plainNext(text, find, done)) {
    out += text.substr(done, at - done);
    out += replacement;
    done = at + find.size();
  }
  out += text.substr(done);
  return out;
}

std::size_t plainCount(std::u16string_view text, std::u16string_view find) {
  std::size_t count = 0;
  for (std::size_t at = plainNext(text, find, 0); at != kNone;
       at = plainNext(text, find, at + find.size())) {
    ++count;
  }
  return count;
}

std::size_t plainFindFirst(std::u16string_view text, std::u16string_view sought) {
  if (text.empty()) return 0;
  const std::size_t at = plainNext(text, sought, 0);
  return at == kNone ? 0 : at + 1;
}

Pieces plainSplitAll(std::u16string_view text, std::u16string_view delimiter) {
  if (text.empty()) return {};
  if (delimiter.empty()) return {std::u16string(text)};
  Pieces pieces;
  std::size_t done = 0;
  for (std::size_t at = plainNext(text, delimiter, 0); at != kNone;
       at = plainNext(text, delimiter, done)) {
    pieces.emplace_back(text.substr(done, at - done));
    done = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(done));
  return pieces;
}

Pieces copies(const std::vector<std::u16string_view>& views) {
  return Pieces(views.begin(), views.end());
}

std::u16string join(std::initializer_list<std::u16string_view> parts) {
  std::u16string out;
  for (const std::u16string_view part : parts) out += part;
  return out;
}

// Every form of every primitive, held against the plain rule.
void expectAllAgree(std::u16string_view text, std::u16string_view find,
                    std::u16string_view replacement) {
  const std::u16string expected = plainReplaceAll(text, find, replacement);
  EXPECT_EQ(replaceAll(text, find, replacement), expected);
  const std::size_t expectedCount = find.empty() ? 0 : plainCount(text, find);
  std::u16string inPlace(text);
  EXPECT_EQ(replaceAllInPlace(inPlace, find, replacement), expectedCount);
  EXPECT_EQ(inPlace, expected);
  // With room to spare, a growing text is rewritten within its own buffer.
  std::u16string roomy;
  roomy.reserve(expected.size() + 16);
  roomy = text;
  EXPECT_EQ(replaceAllInPlace(roomy, find, replacement), expectedCount);
  EXPECT_EQ(roomy, expected);
  if (!find.empty() && replacement.size() <= find.size()) {
    // Over a stretch in the middle of a larger buffer, which stays as it was
    // around the stretch.
    std::u16string buffer = join({u"<<", text, u">>"});
    const StretchRewrite rewrite = replaceAllWithin(
        std::span<char16_t>(buffer.data() + 2, text.size()), PatternSearch(find), replacement);
    EXPECT_EQ(rewrite.count, expectedCount);
    EXPECT_EQ(std::u16string_view(buffer).substr(2, rewrite.size), expected);
    EXPECT_EQ(std::u16string_view(buffer).substr(0, 2), u"<<");
    EXPECT_EQ(std::u16string_view(buffer).substr(2 + text.size()), u">>");
  }
  EXPECT_EQ(findFirst(text, find), plainFindFirst(text, find));
  const Pieces pieces = plainSplitAll(text, find);
  EXPECT_EQ(splitAll(text, find), pieces);
  EXPECT_EQ(copies(splitViews(text, find)), pieces);
}

// A deterministic source of texts: the engine's generator is fixed by the
// standard, and the values are reduced by hand so every library draws the same.
class TextSource {
 public:
  explicit TextSource(std::uint32_t seed) : engine_(seed) {}

  std::size_t below(std::size_t bound) { return engine_() % bound; }

  std::u16string text(std::u16string_view alphabet, std::size_t length) {
    std::u16string out;
    for (std::size_t i = 0; i < length; ++i) out += alphabet[below(alphabet.size())];
    return out;
  }

 private:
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
        if (!text.empty()) {
          const std::size_t at = source.below(text.size());
          find = text.substr(at, 1 + source.below(12));
        }
        break;
      default: {  // a periodic pattern, with or without a different last unit
        const std::u16string period = source.text(alphabet, 1 + source.below(3));
        for (std::size_t n = 1 + source.below(6); n > 0; --n) find += period;
        if (source.below(2) == 0) find += alphabet[source.below(alphabet.size())];
      }
    }
    const std::u16string replacements[] = {
        u"", source.text(alphabet, 1), source.text(alphabet, find.size()),
        source.text(alphabet, find.size() + 3), find + find};
    const std::u16string& replacement = replacements[source.below(5)];
    SCOPED_TRACE(readable(text) + " / " + readable(find) + " / " + readable(replacement));
    expectAllAgree(text, find, replacement);
    if (HasFailure()) return;
  }
}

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
    expectAllAgree(c.text, c.find, join({c.find, u"+"}));
  }
}

TEST(Primitives, FindOccurrencesAtEveryBlockBoundary) {
  // A pattern put at each position of texts of each length up to 80 units, for
  // the one-unit scan, the two-unit filter and longer patterns.
  const std::u16string finds[] = {u"\u56de", u"\r\n", u"abc", join({repeat(u"z", 16), u"y"})};
  for (const std::u16string& find : finds) {
    for (std::size_t length = find.size(); length <= 80; ++length) {
      for (std::size_t at = 0; at + find.size() <= length; ++at) {
        std::u16string text(length, u'.');
        text.replace(at, find.size(), find);
        SCOPED_TRACE(readable(find) + " at " + std::to_string(at) + " of " +
                     std::to_string(length));
        EXPECT_EQ(findFirst(text, find), at + 1);
        EXPECT_EQ(PatternSearch(find).next(text, at), at);
        EXPECT_EQ(PatternSearch(find).next(text, at + 1), kNone);
        EXPECT_EQ(splitAll(text, find).size(), 2u);
        if (find.size() == 1) {
          EXPECT_EQ(countUnit(text, find[0]), 1u);
        }
      }
    }
  }
}

TEST(PatternSearch, StartsWhereItIsToldAndNeverBefore) {
  TextSource source(7);
  for (int round = 0; round < 3000; ++round) {
    const std::u16string text = source.text(u"ab", 1 + source.below(60));
    const std::u16string find = source.text(u"ab", 1 + source.below(5));
    const std::size_t from = source.below(text.size() + 2);
    SCOPED_TRACE(readable(text) + " / " + readable(find) + " from " + std::to_string(from));
    EXPECT_EQ(PatternSearch(find).next(text, from), plainNext(text, find, from));
  }
}

struct InPlaceCase {
  const char* name;
  std::u16string text;
  std::u16string find;
  std::u16string replacement;
  std::u16string expected;
  std::size_t count;
};

TEST(ReplaceAllInPlace, Table) {
  const InPlaceCase cases[] = {
      {"nothing found", u"abc", u"d", u"x", u"abc", 0},
      {"empty text", u"", u"a", u"b", u"", 0},
      {"empty find", u"abc", u"", u"x", u"abc", 0},
      {"same length", u"a\nb\n", u"\n", u" ", u"a b ", 2},
      {"shorter", u"x- y- z", u"- ", u"", u"xyz", 2},
      {"longer", u"\r\r\n", u"\r", u"\r\n", u"\r\n\r\n\n", 2},
      {"no overlap", u"aaaa", u"aa", u"a", u"aa", 2},
      {"replacement holding find", u"ab", u"a", u"aa", u"aab", 1},
      {"whole text deleted", u"ababab", u"ab", u"", u"", 3},
  };
  for (const InPlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text = c.text;
    EXPECT_EQ(replaceAllInPlace(text, c.find, c.replacement), c.count);
    EXPECT_EQ(text, c.expected) << readable(text);
  }
}

TEST(ReplaceAllInPlace, LeavesTheBufferAloneWhenNothingMatches) {
  std::u16string text = repeat(u"题目。", 1000);
  const char16_t* const buffer = text.data();
  const std::size_t capacity = text.capacity();
  EXPECT_EQ(replaceAllInPlace(text, u"答题结果\r\n", u""), 0u);
  EXPECT_EQ(text.data(), buffer);
  EXPECT_EQ(text.capacity(), capacity);
  EXPECT_EQ(text, repeat(u"题目。", 1000));
}

TEST(ReplaceAllInPlace, KeepsItsBufferWhenTheTextShrinks) {
  std::u16string text = repeat(u"A、yes\r\n", 1000);
  const char16_t* const buffer = text.data();
  EXPECT_EQ(replaceAllInPlace(text, u"A、", u""), 1000u);
  EXPECT_EQ(text.data(), buffer);
  EXPECT_EQ(text, repeat(u"yes\r\n", 1000));
}

TEST(ReplaceAllInPlace, GrowsWithinTheCapacityItHas) {
  std::u16string text;
  text.reserve(4000);
  text.append(repeat(u"x\n", 1000));  // a copy into the reserved buffer
  const char16_t* const buffer = text.data();
  EXPECT_EQ(replaceAllInPlace(text, u"\n", u"\r\n"), 1000u);
  EXPECT_EQ(text.data(), buffer);
  EXPECT_EQ(text, repeat(u"x\r\n", 1000));
}

TEST(ReplaceAllInPlace, GrowsWithinTheCapacityForLongerFinds) {
  // Dense and sparse occurrences of patterns of two, three and twenty units.
  const struct {
    std::u16string text;
    std::u16string find;
  } cases[] = {
      {repeat(u"x\r\n", 1000), u"\r\n"},
      {repeat(u"ab\r\n正确答案", 300), u"正确答案"},
      {join({repeat(u"D、正确答案 ", 50), repeat(u"z", 5000), u"D、正确答案"}), u"D、正确答案"},
      {repeat(join({repeat(u"a", 19), u"b"}), 200), join({repeat(u"a", 19), u"b"})},
      {repeat(u"aaaa", 300), u"aa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(readable(c.find));
    const std::u16string replacement = join({u"[", c.find, u"]"});
    const std::u16string expected = plainReplaceAll(c.text, c.find, replacement);
    std::u16string text;
    text.reserve(expected.size());
    text.append(c.text);
    const char16_t* const buffer = text.data();
    EXPECT_EQ(replaceAllInPlace(text, c.find, replacement), plainCount(c.text, c.find));
    EXPECT_EQ(text.data(), buffer);
    EXPECT_EQ(text, expected);
  }
}

TEST(ReplaceAllInPlace, PatternsTakenFromTheTextItself) {
  std::u16string text = u"abcabc";
  const std::u16string_view find = std::u16string_view(text).substr(0, 2);      // "ab"
  const std::u16string_view replacement = std::u16string_view(text).substr(2, 1);  // "c"
  EXPECT_EQ(replaceAllInPlace(text, find, replacement), 2u);
  EXPECT_EQ(text, u"cccc");
  std::u16string grown = u"xy";
  EXPECT_EQ(replaceAllInPlace(grown, std::u16string_view(grown).substr(0, 1), grown), 1u);
  EXPECT_EQ(grown, u"xyy");
}

// Each unit of the text on its own, as the plain rule for replaceUnits.
std::u16string plainReplaceUnits(std::u16string_view text,
                                 std::span<const UnitReplacement> replacements) {
  std::u16string out;
  for (const char16_t unit : text) {
    const UnitReplacement* named = nullptr;
    for (const UnitReplacement& r : replacements) {
      if (r.unit == unit) {
        named = &r;
        break;
      }
    }
    if (named == nullptr) {
      out += unit;
    } else {
      out += named->replacement;
    }
  }
  return out;
}

std::size_t plainNamedCount(std::u16string_view text,
                            std::span<const UnitReplacement> replacements) {
  std::size_t count = 0;
  for (const char16_t unit : text) {
    for (const UnitReplacement& r : replacements) {
      if (r.unit == unit) {
        ++count;
        break;
      }
    }
  }
  return count;
}

struct UnitSetCase {
  const char* name;
  std::vector<UnitReplacement> replacements;
};

TEST(ReplaceUnits, AgreesWithEachUnitReplacedOnItsOwn) {
  const UnitSetCase sets[] = {
      {"line breaks normalised", {{u'\r', u"\r\n"}, {u'\n', u"\r\n\n"}}},
      {"line breaks to spaces", {{u'\n', u" "}, {u'\r', u" "}}},
      {"line breaks deleted", {{u'\n', u""}, {u'\r', u""}}},
      {"swap, never twice", {{u'a', u"\r"}, {u'\r', u"a"}}},
      {"one unit growing", {{u'\u25a1', u"\r\n"}}},
      {"four units, mixed", {{u'a', u""}, {u'\r', u"xyz"}, {u'\n', u"a"}, {u'\u25a1', u"\n"}}},
      {"the first of two entries wins", {{u'a', u"1"}, {u'a', u"22"}}},
  };
  TextSource source(31);
  for (const UnitSetCase& set : sets) {
    for (int round = 0; round < 400; ++round) {
      const std::u16string text = source.text(u"a\r\n\u25a1x", source.below(100));
      SCOPED_TRACE(std::string(set.name) + ": " + readable(text));
      const std::u16string expected = plainReplaceUnits(text, set.replacements);
      const std::size_t count = plainNamedCount(text, set.replacements);
      EXPECT_EQ(replaceUnits(text, set.replacements), expected);
      std::u16string inPlace(text);
      EXPECT_EQ(replaceUnitsInPlace(inPlace, set.replacements), count);
      EXPECT_EQ(inPlace, expected);
      if (HasFailure()) return;
    }
  }
}

TEST(ReplaceUnits, NormalisesLineBreaksAsTwoReplaceAllPasses) {
  const UnitReplacement normalise[] = {{u'\r', u"\r\n"}, {u'\n', u"\r\n\n"}};
  TextSource source(32);
  for (int round = 0; round < 500; ++round) {
    const std::u16string text = source.text(u"\r\n\r\nab", source.below(120));
    SCOPED_TRACE(readable(text));
    EXPECT_EQ(replaceUnits(text, normalise), replaceAll(replaceAll(text, LF, CRLF), CR, CRLF));
  }
}

TEST(ReplaceAllInPlace, RewritesLongTextsOfDenseAndSparseUnits) {
  // Past the point where the vector counts are gathered (a quarter million
  // units), with a hit in every block and with blocks of none in between.
  const std::u16string texts[] = {repeat(u"ab\n", 200000),
                                  join({repeat(u"x", 100000), u"\n", repeat(u"y", 500000), u"\n"}),
                                  repeat(u"\n\r", 150000)};
  for (const std::u16string& original : texts) {
    std::u16string text = original;
    EXPECT_EQ(replaceAllInPlace(text, u"\n", u"|"), plainCount(original, u"\n"));
    EXPECT_TRUE(text == plainReplaceAll(original, u"\n", u"|"));
    const std::u16string units = original;
    std::u16string both = original;
    constexpr UnitReplacement swapped[] = {{u'\n', u"\r"}, {u'\r', u"\n"}};
    EXPECT_EQ(replaceUnitsInPlace(both, swapped), countUnit(units, u'\n') + countUnit(units, u'\r'));
    EXPECT_TRUE(both == plainReplaceUnits(units, swapped));
  }
}

TEST(ReplaceUnitsInPlace, LeavesTheBufferAloneWhenNothingIsNamed) {
  const UnitReplacement breaks[] = {{u'\r', u" "}, {u'\n', u" "}};
  std::u16string text = repeat(u"题目。", 100);
  const char16_t* const buffer = text.data();
  EXPECT_EQ(replaceUnitsInPlace(text, breaks), 0u);
  EXPECT_EQ(text.data(), buffer);
  EXPECT_EQ(text, repeat(u"题目。", 100));
  const UnitReplacement deletions[] = {{u'\r', u""}, {u'\n', u""}};
  std::u16string lines = repeat(u"line\r\n", 100);
  const char16_t* const linesBuffer = lines.data();
  EXPECT_EQ(replaceUnitsInPlace(lines, deletions), 200u);
  EXPECT_EQ(lines.data(), linesBuffer);
  EXPECT_EQ(lines, repeat(u"line", 100));
}

TEST(ReplaceUnitsInPlace, ReplacementsTakenFromTheTextItself) {
  // The text moves left over the unit that the CR's replacement views.
  std::u16string text = u"\nyz\r";
  const std::u16string_view y = std::u16string_view(text).substr(1, 1);
  const UnitReplacement deleteLineFeeds[] = {{u'\n', u""}, {u'\r', y}};
  EXPECT_EQ(replaceUnitsInPlace(text, deleteLineFeeds), 2u);
  EXPECT_EQ(text, u"yzy");
  std::u16string grown = u"ab";
  const UnitReplacement doubled[] = {{u'a', std::u16string_view(grown)}};
  EXPECT_EQ(replaceUnitsInPlace(grown, doubled), 1u);
  EXPECT_EQ(grown, u"abb");
}

TEST(SplitViews, PiecesLieInTheText) {
  const std::u16string text = u".a..bc";
  const std::vector<std::u16string_view> pieces = splitViews(text, u".");
  EXPECT_EQ(copies(pieces), (Pieces{u"", u"a", u"", u"bc"}));
  EXPECT_EQ(lastIndex(pieces), 3);
  for (const std::u16string_view piece : pieces) {
    EXPECT_GE(piece.data(), text.data());
    EXPECT_LE(piece.data() + piece.size(), text.data() + text.size());
  }
  EXPECT_EQ(lastIndex(splitViews(u"", u".")), -1);
  EXPECT_EQ(copies(splitViews(u"abc", u"")), Pieces{u"abc"});
}

TEST(CountUnit, CountsEveryOccurrence) {
  TextSource source(99);
  for (int round = 0; round < 500; ++round) {
    const std::u16string text = source.text(u"\r\n\u25a1x", source.below(100));
    SCOPED_TRACE(readable(text));
    EXPECT_EQ(countUnit(text, u'\u25a1'), plainCount(text, u"\u25a1"));
    EXPECT_EQ(countUnit(text, u'\n'), plainCount(text, u"\n"));
    EXPECT_EQ(countPair(text, u'\r', u'\n'), plainCount(text, u"\r\n"));
    EXPECT_EQ(countPair(text, u'\n', u'\r'), plainCount(text, u"\n\r"));
  }
}

TEST(FindAnyUnit, FindsTheFirstOfAnyUnitFromWhereItIsTold) {
  // Texts of every length up to 80 units around the two-block step, sets of
  // one to six units and more than six (only the first six count).
  TextSource source(99);
  const std::u16string_view sets[] = {u"\n", u"\r\n", u"\r\n\u25a1", u".\uFDD0\uFDD1|",
                                      u"xyab\r\n|"};
  for (int round = 0; round < 4000; ++round) {
    const std::u16string_view units = sets[round % 5];
    const std::u16string text = source.text(u"xyz\r\n\u25a1.|\uFDD0\uFDD1ab", source.below(81));
    const std::size_t from = source.below(text.size() + 2);
    const std::u16string_view counted =
        units.substr(0, std::min<std::size_t>(units.size(), kMaxScanUnits));
    std::size_t expected = kNone;
    for (std::size_t i = from; i < text.size() && expected == kNone; ++i) {
      if (counted.find(text[i]) != std::u16string_view::npos) expected = i;
    }
    SCOPED_TRACE(readable(text) + " / " + readable(units) + " from " + std::to_string(from));
    EXPECT_EQ(findAnyUnit(text, units, from), expected);
  }
}

TEST(FindLastUnit, FindsTheLastOneBeforeTheLimit) {
  TextSource source(5);
  for (int round = 0; round < 2000; ++round) {
    const std::u16string text = source.text(u"xxxxxxxxy", source.below(70));
    const std::size_t before = source.below(text.size() + 3);
    std::size_t expected = kNone;
    for (std::size_t i = 0; i < std::min(before, text.size()); ++i) {
      if (text[i] == u'y') expected = i;
    }
    SCOPED_TRACE(readable(text) + " before " + std::to_string(before));
    EXPECT_EQ(findLastUnit(text, u'y', before), expected);
  }
}

}  // namespace
}  // namespace quiztidy
