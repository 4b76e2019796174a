#include "engine/substitution_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::concat;
using testing::crlfJoined;
using testing::emptyRows;
using testing::kBreak;
using testing::readable;

struct Texts {
  std::u16string stemText;
  std::u16string optionsText;
};

// The rows over one piece a side, as a text without option letters has them.
Texts applied(Texts texts, const ConversionSettings& settings) {
  std::vector<Piece> sides = {{PieceRole::Stem, std::move(texts.stemText)},
                              {PieceRole::Option, std::move(texts.optionsText)}};
  applySubstitutionRows(sides, false, settings, expandFindTexts(settings));
  return {std::move(sides[0].text), std::move(sides[1].text)};
}

void expectTexts(const Texts& got, const Texts& expected) {
  EXPECT_EQ(got.stemText, expected.stemText) << "stem: " << readable(got.stemText);
  EXPECT_EQ(got.optionsText, expected.optionsText)
      << "options: " << readable(got.optionsText);
}

// The window's rows 1 to `lastRow`, the later rows emptied, so that a test can
// watch the rows work one after the other.
ConversionSettings defaultRowsThrough(std::size_t lastRow, bool flattenStem = false) {
  ConversionSettings settings = emptyRows(flattenStem);
  const ConversionSettings defaults;
  for (std::size_t row = 0; row < lastRow; ++row) settings.rows[row] = defaults.rows[row];
  return settings;
}

// Only row `number` (from 1) set, to the given boxes.
ConversionSettings onlyRow(std::size_t number, std::u16string findText,
                           std::u16string replaceText) {
  ConversionSettings settings = emptyRows();
  settings.rows[number - 1] = {std::move(findText), std::move(replaceText)};
  return settings;
}

TEST(ApplySubstitutionRows, WorkedExample) {
  const Texts given = {
      crlfJoined({u"Fill in ① and ② -", u"then stop|"}),
      crlfJoined({u"A", u"red", u"B", u"blue", u"答题结果", u"B"}),
  };
  const std::u16string stemAsGiven = given.stemText;

  // Row 1 deletes "A" and its line break from the options.
  expectTexts(applied(given, defaultRowsThrough(1)),
              {stemAsGiven, crlfJoined({u"red", u"B", u"blue", u"答题结果", u"B"})});
  // Row 2 deletes "B" and its line break; the last "B", with none after it, stays.
  const std::u16string afterRow2 = crlfJoined({u"red", u"blue", u"答题结果", u"B"});
  expectTexts(applied(given, defaultRowsThrough(2)), {stemAsGiven, afterRow2});
  // Rows 3 to 6 find nothing; row 6 finds no "-" line end in the options, so
  // the one in the stem stays.
  expectTexts(applied(given, defaultRowsThrough(6)), {stemAsGiven, afterRow2});
  // Row 7 and the circled-number rule fill in the blanks.
  const std::u16string blanksFilled = crlfJoined({u"Fill in _____ and _____ -", u"then stop|"});
  expectTexts(applied(given, defaultRowsThrough(7)), {blanksFilled, afterRow2});
  // Row 8 deletes "答题结果" and its line break.
  const std::u16string afterRow8 = crlfJoined({u"red", u"blue", u"B"});
  expectTexts(applied(given, defaultRowsThrough(8)), {blanksFilled, afterRow8});
  // The rows never flatten the stem: that is the driver's step after them.
  expectTexts(applied(given, ConversionSettings{}), {blanksFilled, afterRow8});
}

TEST(ExpandFindText, Table) {
  const struct {
    const char* name;
    std::u16string findText;
    std::u16string expected;
  } cases[] = {
      {"empty", u"", u""},
      {"no line-break word", u"未作答", u"未作答"},
      {"word after a letter", u"A回车", u"A\r\n"},
      {"word twice", u"答题回车结果回车", u"答题\r\n结果\r\n"},
      {"word alone", u"回车", u"\r\n"},
      {"half a word stays", u"回 车车", u"回 车车"},
      {"word inside repeated halves", u"回回车车", u"回\r\n车"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = expandFindText(c.findText);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

struct RowCase {
  const char* name;
  std::size_t row;
  std::u16string findText;
  std::u16string replaceText;
  Texts given;
  Texts expected;
};

TEST(ApplySubstitutionRows, RowPlan) {
  const RowCase cases[] = {
      // Rows 1 to 4 and 8 search the options and rewrite them alone; rows 1
      // to 4 only where the find text opens a line, row 8 wherever it stands.
      {"row 1 found in options", 1, u"k", u"K", {u"k|", u"k\r\nk"}, {u"k|", u"K\r\nK"}},
      {"row 1 only at line starts", 1, u"k", u"K", {u"k|", u"k k\rk\nxk"},
       {u"k|", u"K k\rK\nxk"}},
      {"row 4 at the start after a lone CR", 4, u"k", u"K", {u"|", u"\rk"}, {u"|", u"\rK"}},
      {"row 1 found in stem only", 1, u"k", u"K", {u"k|", u"x"}, {u"k|", u"x"}},
      {"row 2 found in options", 2, u"k", u"K", {u"k|", u"k"}, {u"k|", u"K"}},
      {"row 3 found in stem only", 3, u"k", u"K", {u"k|", u"x"}, {u"k|", u"x"}},
      {"row 4 found in options", 4, u"k", u"K", {u"k|", u"k"}, {u"k|", u"K"}},
      {"row 8 found in options", 8, u"k", u"K", {u"k|", u"k k"}, {u"k|", u"K K"}},
      {"row 8 found in stem only", 8, u"k", u"K", {u"k|", u"x"}, {u"k|", u"x"}},
      // Row 5 searches both texts and rewrites the options, then the stem.
      {"row 5 found in stem", 5, u"未作答", u"", {u"Q未作答|", u"x未作答y"}, {u"Q|", u"xy"}},
      {"row 5 found in options only", 5, u"未作答", u"", {u"Q|", u"x未作答"}, {u"Q|", u"x"}},
      {"row 5 found in neither", 5, u"未作答", u"", {u"Q未|", u"作答"}, {u"Q未|", u"作答"}},
      // Row 6 searches the options and rewrites them, then the stem, which is
      // rewritten although the options no longer hold the find text.
      {"row 6 found in options", 6, u"-回车", u"", {u"a-\r\nb|", u"c-\r\nd"},
       {u"ab|", u"cd"}},
      {"row 6 found in stem only", 6, u"-回车", u"", {u"a-\r\nb|", u"cd"},
       {u"a-\r\nb|", u"cd"}},
      // Row 7 searches and rewrites the stem alone.
      {"row 7 found in stem", 7, u"k", u"K", {u"k|", u"k"}, {u"K|", u"k"}},
      {"row 7 found in options only", 7, u"k", u"K", {u"x|", u"k"}, {u"x|", u"k"}},
      // Boxes.
      {"empty find box", 1, u"", u"K", {u"x|", u"x"}, {u"x|", u"x"}},
      {"empty find box, row 5", 5, u"", u"K", {u"x|", u"x"}, {u"x|", u"x"}},
      {"replace box taken as typed", 1, u"k", u"回车", {u"|", u"k"}, {u"|", u"回车"}},
      {"line-break word alone", 6, u"回车", u" ", {u"a\r\nb\r\rc\n|", u"d\r\ne"},
       {u"a b\r\rc\n|", u"d e"}},
      {"replacement not searched again", 8, u"k", u"kk", {u"|", u"kk"}, {u"|", u"kkkk"}},
      {"replacement not searched again at a line start", 1, u"k", u"kk", {u"|", u"k\nk"},
       {u"|", u"kk\nkk"}},
      {"case counts", 1, u"A回车", u"", {u"|", u"a\r\nＡ\r\nA\r\nx"}, {u"|", u"a\r\nＡ\r\nx"}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectTexts(applied(c.given, onlyRow(c.row, c.findText, c.replaceText)), c.expected);
  }
}

TEST(ApplySubstitutionRows, LaterRowsSeeEarlierResults) {
  ConversionSettings settings = emptyRows();
  settings.rows[0] = {u"a", u"b"};
  settings.rows[1] = {u"b", u"c"};
  settings.rows[5] = {u"c", u"d"};  // row 6 then carries it into the stem
  expectTexts(applied({u"c|", u"a"}, settings), {u"d|", u"d"});
}

TEST(ApplySubstitutionRows, DefaultRows) {
  const ConversionSettings defaults;
  ConversionSettings noFlattening;
  noFlattening.flattenStem = false;
  const struct {
    const char* name;
    Texts given;
    Texts expected;
  } cases[] = {
      // Rows 1 to 4: a capital letter alone on its line goes with its line break.
      {"lone A", {u"Q|", u"\r\nA\r\nx"}, {u"Q|", u"\r\nx"}},
      {"lone letters in a row", {u"Q|", concat({kBreak, u"A", kBreak, u"B", kBreak, u"x"})},
       {u"Q|", concat({kBreak, u"\r\n\n\r\n\nx"})}},
      {"word ending in A stays", {u"Q|", u"\r\nDNA\r\nx"}, {u"Q|", u"\r\nDNA\r\nx"}},
      {"answer letters at a line end stay", {u"Q|", concat({kBreak, u"正确答案：AC", kBreak})},
       {u"Q|", concat({kBreak, u"正确答案：AC", kBreak})}},
      {"A at the very end stays", {u"Q|", u"\r\nA"}, {u"Q|", u"\r\nA"}},
      // Row 5 probes both texts.
      {"unanswered marker in stem", {u"Q未作答|", u"\r\nx未作答"}, {u"Q|", u"\r\nx"}},
      {"unanswered marker among the options", {u"Q|", concat({kBreak, u"未作答", kBreak})},
       {u"Q|", concat({kBreak, kBreak})}},
      // Row 6 probes the options.
      {"hyphen line end in options", {u"well-\r\nknown|", u"\r\nx-\r\ny"},
       {u"wellknown|", u"\r\nxy"}},
      // Row 7 and the circled-number rule.
      {"circled numbers without ①", {u"②③④⑤|", u"①"}, {u"_______________⑤|", u"①"}},
      {"all four", {u"①②③④|", u""}, {u"____________________|", u""}},
      // Row 8.
      {"answer-result heading", {u"Q|", u"\r\nx\r\n答题结果\r\nB"}, {u"Q|", u"\r\nx\r\nB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectTexts(applied(c.given, noFlattening), c.expected);
  }
  // Row 6 found a hyphen line end in the options, so it takes the stem's too;
  // a hyphen inside a word stays.
  expectTexts(applied({u"see ①\r\nand e-mail-\r\nbox|", u"\r\n-\r\nx"}, defaults),
              {u"see _____\r\nand e-mailbox|", u"\r\nx"});
}

TEST(ApplySubstitutionRows, SidesOfSeveralPieces) {
  // A question read from its layout: each option, the answer line and the
  // explanation are pieces of the options side.
  const auto texts = [](const std::vector<Piece>& pieces) {
    std::vector<std::u16string> all;
    for (const Piece& piece : pieces) all.push_back(piece.text);
    return all;
  };
  std::vector<Piece> sides = {{PieceRole::Stem, u"Q ①\r\nwell-\r\nknown"},
                              {PieceRole::Option, u"x-"},
                              {PieceRole::Option, u"y\r\nB\r\nz"},
                              {PieceRole::Answer, u"正确答案：B"},
                              {PieceRole::Kept, u"B\r\n-\r\n"}};
  // Row 2 removes the lone "B" line inside the second option; row 6 probes
  // "x-" CRLF "y…" across two pieces, finds it, and rewrites each piece by
  // itself, so only the stem's own hyphen line end goes. The line kept is on
  // neither side.
  const std::vector<std::u16string> expected = {u"Q _____\r\nwellknown", u"x-", u"y\r\nz",
                                                u"正确答案：B", u"B\r\n-\r\n"};
  const ConversionSettings defaults;
  std::vector<Piece> got = sides;
  applySubstitutionRows(got, false, defaults, expandFindTexts(defaults));
  EXPECT_EQ(texts(got), expected) << readable(got.front().text);

  // An option of circled numbers only makes the stem's numbers statements:
  // row 7 and its circled-number rule leave them.
  got = {{PieceRole::Stem, u"①甲②乙"}, {PieceRole::Option, u"①"}, {PieceRole::Option, u"①②"}};
  applySubstitutionRows(got, true, defaults, expandFindTexts(defaults));
  EXPECT_EQ(got.front().text, u"①甲②乙") << readable(got.front().text);
}

TEST(ApplySubstitutionRows, CircledNumberRule) {
  const struct {
    const char* name;
    std::u16string findText;
    std::u16string replaceText;
    Texts given;
    Texts expected;
  } cases[] = {
      {"find box holds ①", u"①", u"__", {u"①②③④⑤|", u"②"}, {u"________⑤|", u"②"}},
      {"rule runs though ① is not in the stem", u"①", u"__", {u"②|", u""}, {u"__|", u""}},
      {"① inside a longer find box", u"(①)", u"__", {u"①(①)②|", u""}, {u"①____|", u""}},
      {"find box without ①", u"②", u"__", {u"①②③|", u""}, {u"①__③|", u""}},
      {"empty replace box deletes", u"①", u"", {u"a①b②c③d④e|", u"①"}, {u"abcde|", u"①"}},
      {"empty find box", u"", u"__", {u"①②|", u""}, {u"①②|", u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectTexts(applied(c.given, onlyRow(7, c.findText, c.replaceText)), c.expected);
  }
}

TEST(ApplySubstitutionRows, EmptyStem) {
  // With an empty stem the rows that probe it do nothing, and the options are
  // still rewritten by the rows that probe them.
  const Texts given = {
      u"", u"x未作答①A\r\nB\r\ny-\r\nz\r\n答题结果\r\n正确答案"};
  const Texts expected = {u"", u"x①A\r\nyz\r\n正确答案"};
  expectTexts(applied(given, ConversionSettings{}), expected);
  expectTexts(applied({u"", u""}, ConversionSettings{}), {u"", u""});
}

TEST(ApplySubstitutionRows, StemKeepsItsLinesAndHyphens) {
  expectTexts(applied({u"well-\r\nknown ①|", u"\r\nA\r\nx"}, ConversionSettings{}),
              {u"well-\r\nknown _____|", u"\r\nx"});
}

}  // namespace
}  // namespace quiztidy
