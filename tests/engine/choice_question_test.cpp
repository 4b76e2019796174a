/*
 * Checks how a multiple-choice question text is converted, first stage by stage and then through
 * convertChoiceQuestion. Data takes one path: line breaks are normalised, abbreviation periods are
 * hidden behind a shield unit, typed option labels are dropped, the separator becomes "|", and the
 * text is split into stem and options. Substitution rows, fresh labels, restored periods, joining
 * and a final repair follow. The order matters because the stages talk through marks in the text
 * itself: the shield must go in before periods are read as stem ends, and come out with the same
 * unit. The tables pin each stage alone; the later tests pin how stages and settings meet.
 */
#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "engine/lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/option_labels.h"
#include "engine/substitution_rows.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::afterBreaks;
using testing::concat;
using testing::crlfJoined;
using testing::crlfLines;
using testing::joinedByBreaks;
using testing::kBreak;
using testing::readable;

// Shared by the tables whose stage maps one text to one text. Stages with more inputs, or with a
// result that is not a text, declare their own case struct inside the test.
struct TextCase {
  const char* name;
  std::u16string text;
  std::u16string expected;
};

// Walks one question through the stages by hand, checking the text after each, and then gives the
// same input to the driver. When the driver's result is wrong, the first failing step above it
// shows which stage to look at.
TEST(ConvertChoiceQuestion, WorkedExample) {
  const ConversionSettings settings;
  const std::u16string input =
      crlfJoined({u"Who is Mr. Li.", u"A、a teacher", u"B、a doctor"});

  const std::u16string sourceText = normaliseLineBreaks(input);
  EXPECT_EQ(sourceText, joinedByBreaks({u"Who is Mr. Li.", u"A、a teacher", u"B、a doctor"}));
  // The unit is chosen from the text before any shield is in it, and the same value has to reach
  // restoreAbbreviations further down. U+FDD0 is the first candidate, and neither this text nor
  // the default settings hold it.
  const std::optional<char16_t> shield = chooseShieldUnit(sourceText, settings);
  EXPECT_EQ(shield, u'\uFDD0');
  const std::u16string shielded = shieldAbbreviations(sourceText, shield);
  EXPECT_EQ(shielded,
            joinedByBreaks({u"Who is Mr\uFDD0 Li.", u"A、a teacher", u"B、a doctor"}));
  // Typed labels go before the split so that labelOptions can put on new ones without doubling
  // them: "A、a teacher" becomes "a teacher" here and gets its "A、" back later.
  const std::u16string stripped = stripOptionLabels(shielded);
  EXPECT_EQ(stripped, joinedByBreaks({u"Who is Mr\uFDD0 Li.", u"a teacher", u"a doctor"}));
  EXPECT_TRUE(hasStemEnd(stripped, settings.separatorText));
  // Two periods were typed, but only the one after "Li" is still a period at this point, so one
  // bar appears. Unshielded, "Mr." would have become "Mr|", and that would have been the first
  // bar.
  const std::u16string separated = applySeparator(stripped, settings.separatorText);
  EXPECT_EQ(separated, joinedByBreaks({u"Who is Mr\uFDD0 Li|", u"a teacher", u"a doctor"}));

  // The options text keeps the line break in front of its first option. Labelling relies on this,
  // since a label is put where a line begins.
  StemSplit split = splitStem(separated);
  EXPECT_EQ(split.stemText, u"Who is Mr\uFDD0 Li|");
  EXPECT_EQ(split.optionsText, afterBreaks({u"a teacher", u"a doctor"}));
  // The rows work in place on both sides. No default find occurs in this question, so both stay
  // the same, and that is why the steps below can go on reading `split` instead of `sides`.
  std::vector<Piece> sides = {{PieceRole::Stem, split.stemText},
                              {PieceRole::Option, split.optionsText}};
  applySubstitutionRows(sides, false, settings, expandFindTexts(settings));
  EXPECT_EQ(sides[0].text, u"Who is Mr\uFDD0 Li|");
  EXPECT_EQ(sides[1].text, afterBreaks({u"a teacher", u"a doctor"}));
  EXPECT_EQ(flattenLines(sides[0].text), u"Who is Mr\uFDD0 Li|");
  // Each five-unit normalised break shrinks to a single CRLF here, and the line after it gets the
  // next label in order.
  const std::u16string labelled = labelOptions(split.optionsText);
  EXPECT_EQ(labelled, crlfLines({u"A、a teacher", u"B、a doctor"}));

  const std::u16string stemText = restoreAbbreviations(split.stemText, shield);
  EXPECT_EQ(stemText, u"Who is Mr. Li|");
  // The options hold no shield, so restoring must hand them back unchanged.
  EXPECT_EQ(restoreAbbreviations(labelled, shield), labelled);
  // The two periods return by different ways: the one in "Mr." came back from the shield just
  // above, while the one ending the stem comes back now, when "|" is replaced with the separator.
  const std::u16string assembled =
      assembleQuestion(stemText, labelled, settings.separatorText);
  const std::u16string expected =
      crlfJoined({u"Who is Mr. Li.", u"A、a teacher", u"B、a doctor"});
  EXPECT_EQ(assembled, expected) << readable(assembled);
  // The repair has nothing to do on a well-formed question, so it must leave this one alone.
  EXPECT_EQ(repairAssembledText(assembled), expected);

  const ConversionResult result = convertChoiceQuestion(input, settings);
  EXPECT_EQ(result.sourceText, sourceText);
  EXPECT_EQ(result.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(result.outputText, expected) << readable(result.outputText);
}

// --- the driver's own stages -------------------------------------------------

TEST(NormaliseLineBreaks, Table) {
  // The expected texts follow from two passes: each LF becomes CRLF, then each CR becomes CRLF.
  // For "\r\n" the first pass gives CR CR LF, and the second gives CR LF CR LF LF, five units. A
  // lone LF ends up as three units and a lone CR as two, so later stages can meet breaks of
  // different lengths.
  const TextCase cases[] = {
      {"CRLF gives five units", u"a\r\nb", u"a\r\n\r\n\nb"},
      {"lone LF", u"a\nb", u"a\r\n\nb"},
      {"lone CR", u"a\rb", u"a\r\nb"},
      {"LF then CR", u"a\n\rb", u"a\r\n\n\r\nb"},
      {"CR CR LF", u"\r\r\n", u"\r\n\r\n\r\n\n"},
      {"no line break", u"abc", u"abc"},
      {"empty", u"", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = normaliseLineBreaks(c.text);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

TEST(ShieldAbbreviations, Table) {
  // Matching is by letters and period alone, without a word boundary before them: the "No." in
  // "UNo." is shielded, while "Drs." is not, because no period follows its "Dr". One period is
  // taken for each match, so the second one in "Mr.." can still end a sentence.
  const TextCase cases[] = {
      {"each of the six", u"Ms. Mrs. Miss. Mr. No. Dr.",
       u"Ms\uFDD0 Mrs\uFDD0 Miss\uFDD0 Mr\uFDD0 No\uFDD0 Dr\uFDD0"},
      {"inside a longer word", u"UNo. Drs.", u"UNo\uFDD0 Drs."},
      {"case counts", u"mr. MR. no. NO.", u"mr. MR. no. NO."},
      {"comma forms untouched", u"No, Mr, Dr,", u"No, Mr, Dr,"},
      {"sentence period untouched", u"Mr Li.", u"Mr Li."},
      {"a second period is a sentence end", u"Mr..", u"Mr\uFDD0."},
      {"full-width period untouched", u"Mr．", u"Mr．"},
      {"empty", u"", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = shieldAbbreviations(c.text, u'\uFDD0');
    EXPECT_EQ(got, c.expected) << readable(got);
  }
  // Without a shield the periods stay periods.
  EXPECT_EQ(shieldAbbreviations(u"Mr. Li.", std::nullopt), u"Mr. Li.");
}

// Every unit from U+0000 to U+FFFF except those of `except`, in order.
std::u16string everyUnitBut(std::u16string_view except) {
  std::u16string units;
  // The counter is wider than the units it yields: a char16_t would wrap from U+FFFF to 0 and the
  // loop would never end. The text built this way includes U+0000 and unpaired surrogates, so it
  // has to be handled as plain units.
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    if (except.find(static_cast<char16_t>(unit)) == std::u16string_view::npos) {
      units.push_back(static_cast<char16_t>(unit));
    }
  }
  return units;
}

// Both ends are included, so U+FDD0 to U+FDEF gives 32 units. `last` must stay below U+FFFF, or
// the char16_t counter wraps and the loop does not stop.
std::u16string noncharactersFrom(char16_t first, char16_t last) {
  std::u16string units;
  for (char16_t unit = first; unit <= last; ++unit) units.push_back(unit);
  return units;
}

// Candidates are tried upwards from U+FDD0, and a unit counts as taken if the text, a find box, a
// replace box or the separator holds it. A clash in any of these places would make a shield look
// like the user's own unit, or the other way round.
TEST(ChooseShieldUnit, TakesTheFirstUnitNothingHolds) {
  ConversionSettings boxes;
  // One unit sits in a replace box and the other in a find box of another row, so U+FDD2 is the
  // answer only if both kinds of box are searched, and more than one row.
  boxes.rows[2] = {u"", u"\uFDD1"};
  boxes.rows[7] = {u"x\uFDD0", u""};
  ConversionSettings separator;
  separator.separatorText = std::u16string(1, u'\uFDD0');
  const std::u16string allNoncharacters = noncharactersFrom(u'\uFDD0', u'\uFDEF');
  const struct {
    const char* name;
    std::u16string text;
    ConversionSettings settings;
    std::optional<char16_t> expected;
  } cases[] = {
      {"an ordinary text", u"Who is Mr. Li.", {}, u'\uFDD0'},
      {"the text holds the first", u"Mr.\uFDD0", {}, u'\uFDD1'},
      {"the text holds the first two", u"\uFDD1\uFDD0", {}, u'\uFDD2'},
      {"boxes hold the first two", u"Mr.", boxes, u'\uFDD2'},
      {"the separator holds the first", u"Mr.", separator, u'\uFDD1'},
      {"only the last left", noncharactersFrom(u'\uFDD0', u'\uFDEE'), {}, u'\uFDEF'},
      {"every noncharacter of the block taken", allNoncharacters, {}, std::nullopt},
      // Other units never shield, however many the text holds.
      {"every unit but the block's", everyUnitBut(allNoncharacters), {}, u'\uFDD0'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseShieldUnit(c.text, c.settings), c.expected);
  }
}
// A label is deleted only where a line begins, and a lone CR or LF begins a line as well. Deletion
// goes on at the same place, so "A、B、x" loses both labels. The answer "A、C" after "正确答案：" survives
// because it stands inside its line, and "E、" stays even at the beginning of the text.
TEST(StripOptionLabels, Table) {
  const TextCase cases[] = {
      {"labels of options", joinedByBreaks({u"A、x", u"B、y", u"C、z", u"D、u"}),
       joinedByBreaks({u"x", u"y", u"z", u"u"})},
      {"label in the stem", u"A、Q|", u"Q|"},
      {"label opening the text", u"B、Q", u"Q"},
      {"labels after lone CR and LF", u"x\rC、y\nD、z", u"x\ry\nz"},
      // Inside a line "A、" is part of what the line says.
      {"label inside a word", u"DNA、RNA", u"DNA、RNA"},
      {"answer of two letters", u"Q\r\n正确答案：A、C", u"Q\r\n正确答案：A、C"},
      {"other letters and commas stay", u"E、a、A,Ａ、", u"E、a、A,Ａ、"},
      {"labels one after another opening a line", u"A、B、x", u"x"},
      {"empty", u"", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = stripOptionLabels(c.text);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

// "|", "。" and the separator are looked for in text that has already been shielded. The three
// periods of "Mr. Li met Dr. Wu, No. 3" are all hidden, so no mark is left, while "mr." is not a
// known abbreviation and its period counts.
TEST(HasStemEnd, Table) {
  const struct {
    const char* name;
    std::u16string text;
    bool expected;
  } cases[] = {
      {"period", u"Q.", true},
      {"ideographic full stop", u"Q。", true},
      {"bar", u"Q|", true},
      {"no mark", u"Q？", false},
      {"empty", u"", false},
      {"only abbreviation periods", u"Mr. Li met Dr. Wu, No. 3", false},
      {"abbreviations and a full stop", u"Mr. Li。", true},
      {"lower-case abbreviation", u"mr. Li", true},
      {"full-width period", u"Q．", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hasStemEnd(shieldAbbreviations(c.text, u'\uFDD0'), u"."), c.expected);
  }
}

// The separator may be longer than one unit, and ASCII "?" and full-width "？" are different marks.
// The empty separator needs its own check: a plain search finds an empty string at position 0,
// which would give every text a stem end.
TEST(HasStemEnd, TheSeparatorEndsTheStem) {
  EXPECT_TRUE(hasStemEnd(u"Which is it?", u"?"));
  EXPECT_TRUE(hasStemEnd(u"是哪一个？", u"？"));
  EXPECT_TRUE(hasStemEnd(u"Q 题目 R", u"题目"));
  EXPECT_FALSE(hasStemEnd(u"Which is it?", u"？"));
  EXPECT_FALSE(hasStemEnd(u"Which is it?", u""));
}

TEST(ApplySeparator, Table) {
  const struct {
    const char* name;
    std::u16string text;
    std::u16string separatorText;
    std::u16string expected;
  } cases[] = {
      {"every period", u"Q. R.\r\nx.y", u".", u"Q| R|\r\nx|y"},
      {"user's bar wins", u"Q. R|x.y", u".", u"Q. R|x.y"},
      {"empty separator", u"Q. R", u"", u"Q. R"},
      {"separator not found", u"Q. R", u"?", u"Q. R"},
      {"longer separator", u"Q?? R? S??", u"??", u"Q| R? S|"},
      {"custom separator", u"Q。R。", u"。", u"Q|R|"},
      {"shielded period not a separator", shieldAbbreviations(u"Mr. Li.", u'\uFDD0'), u".",
       u"Mr\uFDD0 Li|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = applySeparator(c.text, c.separatorText);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

// In each case the stem followed by the options gives back the input, so the split loses nothing.
// In "a.b。c\r\nd" the first mark is the period after "a", yet the cut falls at the line break,
// giving "a.b。c" and "\r\nd". With no mark the whole text goes to the options; the driver returns
// NoStemEnd before it gets that far.
TEST(SplitStem, Table) {
  const struct {
    const char* name;
    std::u16string text;
    std::u16string stemText;
    std::u16string optionsText;
  } cases[] = {
      {"first bar", u"Q|\r\nx|y", u"Q|", u"\r\nx|y"},
      {"bar first in the text", u"|\r\nQ", u"|", u"\r\nQ"},
      {"bar last in the text", u"Q|", u"Q|", u""},
      {"bar wins over earlier marks", u"a.b。c|\r\nd", u"a.b。c|", u"\r\nd"},
      // The rest of the mark's line stays with the stem, so nothing before the
      // options' first line break is lost.
      {"rest of the line after a bar", u"Q|x|y\r\nz", u"Q|x|y", u"\r\nz"},
      {"bar opening a line", u"|Q\r\nx", u"|Q", u"\r\nx"},
      {"numbered question", u"1. Q?\r\nx", u"1. Q?", u"\r\nx"},
      {"lone CR ends the line", u"Q|x\ry", u"Q|x", u"\ry"},
      {"lone LF ends the line", u"Q|x\ny", u"Q|x", u"\ny"},
      {"one line only", u"Q|x", u"Q|x", u""},
      // Without a bar, the first sentence end closes the stem and stays.
      {"ideographic full stop", u"Q。\r\nx", u"Q。", u"\r\nx"},
      {"period", u"Q.\r\nx", u"Q.", u"\r\nx"},
      {"period before full stop", u"a.\r\nb。c", u"a.", u"\r\nb。c"},
      {"full stop before period", u"a。\r\nb.c", u"a。", u"\r\nb.c"},
      {"period mid-line", u"a.b。c\r\nd", u"a.b。c", u"\r\nd"},
      {"no mark at all", u"abc", u"", u"abc"},
      {"empty", u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const StemSplit got = splitStem(c.text);
    EXPECT_EQ(got.stemText, c.stemText) << readable(got.stemText);
    EXPECT_EQ(got.optionsText, c.optionsText) << readable(got.optionsText);
  }
}

// The CRLF counts come from one CRLF put between stem and options, after which a single pass turns
// each pair of CRLFs into one. Options beginning with four CRLFs make five in a row, which is two
// pairs and one left over, so three remain. Empty options leave the joining CRLF at the end of the
// text.
TEST(AssembleQuestion, Table) {
  const struct {
    const char* name;
    std::u16string stemText;
    std::u16string optionsText;
    std::u16string separatorText;
    std::u16string expected;
  } cases[] = {
      {"options on their own lines", u"Q|", crlfLines({u"A、x"}), u".", u"Q.\r\nA、x"},
      {"options beginning with two CRLF keep two", u"Q|", u"\r\n\r\nx", u".",
       u"Q.\r\n\r\nx"},
      {"three in a row give two", u"Q", u"\r\n\r\nx", u".", u"Q\r\n\r\nx"},
      {"five in a row give three", u"Q", u"\r\n\r\n\r\n\r\nx", u".",
       u"Q\r\n\r\n\r\nx"},
      {"every bar becomes the separator", u"Q|", u"\r\nx|y", u"?", u"Q?\r\nx?y"},
      {"empty separator deletes bars", u"Q|", u"\r\nx|y", u"", u"Q\r\nxy"},
      {"empty options", u"Q|", u"", u".", u"Q.\r\n"},
      {"empty stem", u"", u"\r\nx", u".", u"\r\nx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = assembleQuestion(c.stemText, c.optionsText, c.separatorText);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

// --- the whole conversion ----------------------------------------------------

struct ConversionCase {
  const char* name;
  std::u16string input;
  std::u16string expected;
};

// Checks all three fields of the result. The expected source text is computed with
// normaliseLineBreaks itself, so that function's own table is what vouches for it.
void expectConverted(const ConversionCase& c, const ConversionSettings& settings) {
  SCOPED_TRACE(c.name);
  const ConversionResult result = convertChoiceQuestion(c.input, settings);
  EXPECT_EQ(result.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(result.sourceText, normaliseLineBreaks(c.input));
  EXPECT_EQ(result.outputText, c.expected) << readable(result.outputText);
}

// Without a stem end the output stays empty, but the normalised source text is still filled in.
// The last case has a period in an option too, which shows that the whole text is shielded and not
// just its first line.
TEST(ConvertChoiceQuestion, NoStemEnd) {
  const struct {
    const char* name;
    std::u16string input;
    std::u16string sourceText;
  } cases[] = {
      {"empty input", u"", u""},
      {"no mark", u"Q？\r\nA、x", joinedByBreaks({u"Q？", u"A、x"})},
      {"only abbreviation periods", u"Who is Mr. Li\r\nA、Dr. Wu",
       joinedByBreaks({u"Who is Mr. Li", u"A、Dr. Wu"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionResult result = convertChoiceQuestion(c.input, ConversionSettings{});
    EXPECT_EQ(result.outcome, ConversionOutcome::NoStemEnd);
    EXPECT_EQ(result.sourceText, c.sourceText) << readable(result.sourceText);
    EXPECT_EQ(result.outputText, u"");
  }
  // The separator ends the stem too, but only the one that is set.
  ConversionSettings questionMark;
  questionMark.separatorText = std::u16string(u"？");
  EXPECT_EQ(convertChoiceQuestion(u"Q?\r\nA、x", questionMark).outcome,
            ConversionOutcome::NoStemEnd);
  EXPECT_EQ(convertChoiceQuestion(u"Q？\r\nA、x", questionMark).outcome,
            ConversionOutcome::Converted);
}

// Missing options are filled with "无" only where an answer line follows: two options and "正确答案"
// gain "C、无" and "D、无", while the same options without it gain nothing. With a single option the
// result goes from "A、x" straight to "C、无", because the answer line had used up the label "B、".
// Periods inside options turn into bars and back, so "x.y.z" comes out as typed. For the text
// holding U+FDD0 and U+FDD1, the shield moves on to U+FDD2.
TEST(ConvertChoiceQuestion, DefaultSettings) {
  const ConversionCase cases[] = {
      {"a recognised question",
       crlfJoined({u"下列正确的是①。", u"A、甲", u"B、乙", u"答题结果", u"正确答案：B"}),
       crlfJoined({u"下列正确的是_____。", u"A、甲", u"B、乙", u"C、无", u"D、无",
                   u"正确答案：B"})},
      // A typed "|" is not written out; a word wrapped at its hyphen keeps it.
      {"stem over two lines flattened",
       crlfJoined({u"Which is well-", u"known?|", u"A、x", u"B、y", u"C、z", u"正确答案：A"}),
       crlfJoined({u"Which is well-known?", u"A、x", u"B、y", u"C、z", u"D、无",
                   u"正确答案：A"})},
      // A stem ended only by "。" is kept, its mark with it.
      {"full stop alone ends the stem", crlfJoined({u"Q。", u"A、x", u"B、y"}),
       crlfJoined({u"Q。", u"A、x", u"B、y"})},
      {"bar first in the text", crlfJoined({u"|Q", u"A、x"}), crlfJoined({u".Q", u"A、x"})},
      {"a later bar stays as typed", crlfJoined({u"Q|", u"A、x|y", u"B、z"}),
       crlfJoined({u"Q", u"A、x|y", u"B、z"})},
      {"several periods", crlfJoined({u"Q.", u"A、x.y.z"}), crlfJoined({u"Q.", u"A、x.y.z"})},
      // What follows the stem's end on its own line stays in the stem.
      {"text after the stem end on its line", crlfJoined({u"Q. R", u"A、x"}),
       crlfJoined({u"Q. R", u"A、x"})},
      {"numbered question", crlfJoined({u"1. Which is 3.5?", u"A、x", u"B、y", u"正确答案：A"}),
       crlfJoined({u"1. Which is 3.5?", u"A、x", u"B、y", u"C、无", u"D、无", u"正确答案：A"})},
      {"labels deleted from the stem too", crlfJoined({u"A、Q|", u"A、x"}),
       crlfJoined({u"Q.", u"A、x"})},
      // Abbreviations come back as typed, in the stem and in the options.
      {"abbreviation in an option", crlfJoined({u"Who is he|", u"A、Mr. Wang", u"B、Dr. Li"}),
       crlfJoined({u"Who is he", u"A、Mr. Wang", u"B、Dr. Li"})},
      {"comma form typed in the stem", crlfJoined({u"No, he isn't.", u"A、yes", u"B、no"}),
       crlfJoined({u"No, he isn't.", u"A、yes", u"B、no"})},
      {"comma form typed in an option", crlfJoined({u"Q.", u"A、Mr, Li", u"B、y"}),
       crlfJoined({u"Q.", u"A、Mr, Li", u"B、y"})},
      {"abbreviation in the stem", crlfJoined({u"Is No. 5 Dr. Wu.", u"A、yes"}),
       crlfJoined({u"Is No. 5 Dr. Wu.", u"A、yes"})},
      // The text's own noncharacters come through untouched.
      {"own U+FDD0 and U+FDD1", crlfJoined({u"Q\uFDD0 Mr.\uFDD1|", u"A、x\uFDD1\uFDD3", u"B、\uFDD0"}),
       crlfJoined({u"Q\uFDD0 Mr.\uFDD1", u"A、x\uFDD1\uFDD3", u"B、\uFDD0"})},
      {"the answer line takes the next label", crlfJoined({u"Q.", u"A、x", u"正确答案：A"}),
       crlfJoined({u"Q.", u"A、x", u"C、无", u"D、无", u"正确答案：A"})},
  };
  for (const ConversionCase& c : cases) expectConverted(c, ConversionSettings{});
}

// A period or "。" ends the stem even when the separator is something else or empty. No bar is made
// from it then, so it passes through assembly as typed. In "Q。R." the stem ends at the first mark,
// and "R." stays with it as the rest of that line.
TEST(ConvertChoiceQuestion, SeparatorRules) {
  const struct {
    const char* name;
    std::u16string separatorText;
    std::u16string input;
    std::u16string expected;
  } cases[] = {
      // A "|" already in the text: stage 5 leaves the separator alone, and
      // every "|" left at the end becomes the separator.
      {"user's bar and the separator", u"，", crlfJoined({u"Q，R|", u"A、x，y|z"}),
       crlfJoined({u"Q，R，", u"A、x，y，z"})},
      {"custom separator splits", u"？", crlfJoined({u"Q？", u"A、x.y"}),
       crlfJoined({u"Q？", u"A、x.y"})},
      {"custom separator not found", u"？", crlfJoined({u"Q.", u"A、x"}),
       crlfJoined({u"Q.", u"A、x"})},
      {"empty separator deletes every bar", u"", crlfJoined({u"Q|", u"A、x|y"}),
       crlfJoined({u"Q", u"A、xy"})},
      {"empty separator, period ends the stem", u"", crlfJoined({u"Q.", u"A、x.y"}),
       crlfJoined({u"Q.", u"A、x.y"})},
      {"empty separator, full stop first", u"", crlfJoined({u"Q。R.", u"A、x"}),
       crlfJoined({u"Q。R.", u"A、x"})},
  };
  for (const auto& c : cases) {
    ConversionSettings settings;
    settings.separatorText = c.separatorText;
    expectConverted({c.name, c.input, c.expected}, settings);
  }
}

// The rows run while the shields are in the text. A find of "Mr" still matches and leaves the
// shield behind it, which later turns back into a period: "Sir. Wang". Where a box, the text or
// the separator holds U+FDD0, the shield becomes U+FDD1, so a row cannot replace a hidden period
// and an inserted U+FDD0 is not turned into one.
TEST(ConvertChoiceQuestion, BoxesMeetTheShieldedText) {
  const struct {
    const char* name;
    SubstitutionRow row1;
    std::u16string separatorText;
    std::u16string input;
    std::u16string expected;
  } cases[] = {
      {"row parts a shield from its letters", {u"Mr", u"Sir"}, u".",
       crlfJoined({u"Q|", u"A、Mr. Wang"}), crlfJoined({u"Q.", u"A、Sir. Wang"})},
      {"row finds the input's own U+FDD0, not a shield", {u"\uFDD0", u"!"}, u".",
       crlfJoined({u"Q|", u"A、\uFDD0 Mr. Li"}), crlfJoined({u"Q.", u"A、! Mr. Li"})},
      {"row inserts U+FDD0", {u"x", u"\uFDD0"}, u".", crlfJoined({u"Q|", u"A、x"}),
       crlfJoined({u"Q.", u"A、\uFDD0"})},
      {"row finds a comma form typed in the input only", {u"Mr,", u"Mr"}, u".",
       crlfJoined({u"Q|", u"A、Mr, Li and Mr. Wu"}),
       crlfJoined({u"Q.", u"A、Mr Li and Mr. Wu"})},
      {"a find box of U+FDD3 leaves the input's U+FDD0 alone", {u"\uFDD3", u"y"}, u".",
       crlfJoined({u"Q.", u"A、a\uFDD0b"}), crlfJoined({u"Q.", u"A、a\uFDD0b"})},
      {"separator U+FDD0 is not a shield", {u"", u""}, u"\uFDD0",
       crlfJoined({u"1。Who is Mr. Li\uFDD0", u"A、x"}),
       crlfJoined({u"1。Who is Mr. Li\uFDD0", u"A、x"})},
  };
  for (const auto& c : cases) {
    ConversionSettings settings;
    // Only the first row is replaced; the others keep their defaults and run as well.
    settings.rows[0] = c.row1;
    settings.separatorText = c.separatorText;
    expectConverted({c.name, c.input, c.expected}, settings);
  }
}

TEST(ConvertChoiceQuestion, WithoutAFreeShieldAbbreviationPeriodsEndSentences) {
  // With a shield, the only period belongs to "Mr." and nothing ends the stem.
  const std::u16string question = crlfJoined({u"Who is Mr. Li", u"A、x"});
  EXPECT_EQ(convertChoiceQuestion(question, ConversionSettings{}).outcome,
            ConversionOutcome::NoStemEnd);
  // An option line that holds all 32 noncharacters leaves no shield free; the
  // period of "Mr." then ends the stem like any other.
  const std::u16string everyShield = noncharactersFrom(u'\uFDD0', u'\uFDEF');
  const std::u16string crowded = crlfJoined({u"Who is Mr. Li", concat({u"A、", everyShield})});
  // Asserts the premise before relying on it. The output below looks like the input whichever
  // period ended the stem, so the Converted outcome is what tells this case from the one above.
  ASSERT_EQ(chooseShieldUnit(normaliseLineBreaks(crowded), ConversionSettings{}), std::nullopt);
  expectConverted({"no free shield", crowded,
                   crlfJoined({u"Who is Mr. Li", concat({u"A、", everyShield})})},
                  ConversionSettings{});
}

// With labelling off, typed labels are still stripped but none are put back, and empty option
// lines are dropped. "Q. x" has no options at all, so its output ends with the CRLF that joins
// stem and options.
TEST(ConvertChoiceQuestion, WithoutLabels) {
  ConversionSettings settings;
  settings.labelOptions = false;
  ConversionSettings makesLabel = settings;
  // The row turns "@正确答案" into "C、正确答案". Rows run after the typed labels were stripped, so this
  // label survives until the repair, which replaces it with the fillers "C、无" and "D、无" and puts
  // the answer on its own line.
  makesLabel.rows[0] = {u"@", u"C、"};
  const ConversionCase cases[] = {
      {"lines rebuilt without labels or fillers",
       crlfJoined({u"Q.", u"A、x", u"B、y", u"正确答案：B"}),
       crlfJoined({u"Q.", u"x", u"y", u"正确答案：B"})},
      {"empty lines skipped", u"Q.\r\nA、x\r\n\r\n\r\n\r\n\r\n\r\n\r\nB、y",
       crlfJoined({u"Q.", u"x", u"y"})},
      {"text on the stem's line stays in the stem", u"Q. x", u"Q. x\r\n"},
  };
  for (const ConversionCase& c : cases) expectConverted(c, settings);
  // The repair of the assembled text still runs.
  expectConverted({"assembled text still repaired", crlfJoined({u"Q.", u"x", u"@正确答案"}),
                   crlfJoined({u"Q.", u"x", u"C、无", u"D、无", u"正确答案"})},
                  makesLabel);
}

// Converts one question, then a different one under other settings, then the first again; any
// state left behind by the middle call would show up as a difference. The two results are compared
// only with each other, so this test says nothing about whether they are right.
TEST(ConvertChoiceQuestion, KeepsNothingBetweenCalls) {
  const std::u16string first = crlfJoined({u"Q.", u"A、x", u"正确答案：A"});
  const std::u16string second = crlfJoined({u"R|", u"A、Mr. y", u"B、z", u"C、w"});
  ConversionSettings other;
  other.separatorText = u"";
  other.flattenStem = false;
  const ConversionResult before = convertChoiceQuestion(first, ConversionSettings{});
  (void)convertChoiceQuestion(second, other);
  const ConversionResult after = convertChoiceQuestion(first, ConversionSettings{});
  EXPECT_EQ(after.sourceText, before.sourceText);
  EXPECT_EQ(after.outcome, before.outcome);
  EXPECT_EQ(after.outputText, before.outputText);
}

}  // namespace
}  // namespace quiztidy
