#include "engine/option_labels.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::afterBreaks;
using testing::breaks;
using testing::concat;
using testing::crlfJoined;
using testing::crlfLines;
using testing::kBreak;
using testing::readable;

// Option lines that hold no line-break unit, no label and no answer mark, and
// an answer line.
constexpr std::u16string_view x = u"x";
constexpr std::u16string_view y = u"y";
constexpr std::u16string_view z = u"z";
constexpr std::u16string_view u = u"u";
constexpr std::u16string_view v = u"v";
constexpr std::u16string_view r = u"正确答案：B";

std::u16string repeated(std::u16string_view unit, std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text.append(unit);
  return text;
}

// --- collapseLineBreaks -----------------------------------------------------

// The number of CRLFs that a run of n line-break units leaves, n from 1 to 60,
// worked out pass by pass: every run up to 34 units gives one, 35 gives two,
// 36 to 48 give one or two as the leftovers of the passes fall, and from 49 on
// no run gets down to one.
constexpr std::size_t kCollapsedRun[61] = {
    0,                                                  // (no run)
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                       // 1 to 10
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                       // 11 to 20
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1,                       // 21 to 30
    1, 1, 1, 1, 2,                                      // 31 to 35
    1, 1, 2, 1, 1, 2, 1, 2, 2, 1, 2, 2, 1,              // 36 to 48
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,                 // 49 to 60
};

// A run of `length` units drawn in turn from `units`.
std::u16string run(std::u16string_view units, std::size_t length) {
  std::u16string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(units[i % units.size()]);
  return text;
}

TEST(CollapseLineBreaks, RunsOfOneToSixtyUnits) {
  // CR, LF and the placeholder count alike, also mixed in one run.
  const std::u16string_view kinds[] = {u"\n", u"\r", u"□", u"\r\n", u"\n\r□", u"□\r\n\n"};
  for (const std::u16string_view kind : kinds) {
    for (std::size_t length = 1; length <= 60; ++length) {
      SCOPED_TRACE(readable(kind) + " run of " + std::to_string(length));
      const std::u16string breaksLeft = repeated(u"\r\n", kCollapsedRun[length]);
      const std::u16string got = collapseLineBreaks(concat({u"x", run(kind, length), u"y"}));
      EXPECT_EQ(got, concat({u"x", breaksLeft, u"y"})) << readable(got);
      // A run at either end of the text shrinks the same way.
      EXPECT_EQ(collapseLineBreaks(concat({run(kind, length), u"y"})), concat({breaksLeft, u"y"}));
      EXPECT_EQ(collapseLineBreaks(concat({u"x", run(kind, length)})), concat({u"x", breaksLeft}));
    }
  }
}

TEST(CollapseLineBreaks, ClipboardLineBreaksInARow) {
  // Counted in clipboard line breaks of five units each: up to five empty lines
  // vanish, six stay as one, seven or eight vanish again, nine or more stay.
  const struct {
    std::size_t lineBreaks;
    std::size_t crlfs;
  } cases[] = {
      {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1},
      {7, 2}, {8, 1}, {9, 1}, {10, 2}, {11, 2}, {12, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lineBreaks) + " line breaks");
    const std::u16string got = collapseLineBreaks(concat({u"x", breaks(c.lineBreaks), u"y"}));
    EXPECT_EQ(got, concat({u"x", repeated(u"\r\n", c.crlfs), u"y"})) << readable(got);
  }
}

TEST(CollapseLineBreaks, RunsShrinkEachByItself) {
  const std::u16string got = collapseLineBreaks(
      concat({u"a", run(u"\n", 35), u"b", run(u"\n", 3), u"c□d\r\re"}));
  EXPECT_EQ(got, u"a\r\n\r\nb\r\nc\r\nd\r\ne") << readable(got);
  EXPECT_EQ(collapseLineBreaks(u""), u"");
  EXPECT_EQ(collapseLineBreaks(u"no breaks at all"), u"no breaks at all");
}

// --- labelOptionLines and answerProbe ---------------------------------------

struct LinesCase {
  const char* name;
  std::u16string collapsed;
  bool withLabels;
  std::u16string expected;
};

TEST(LabelOptionLines, Table) {
  const LinesCase cases[] = {
      {"piece 0 is dropped", u"w\r\nx\r\ny", true, crlfLines({u"A、x", u"B、y"})},
      {"empty piece 0", u"\r\nx", true, crlfLines({u"A、x"})},
      {"empty piece uses up its label", u"\r\nx\r\n\r\ny", true,
       crlfLines({u"A、x", u"C、y"})},
      {"trailing break", u"\r\nx\r\n", true, crlfLines({u"A、x"})},
      {"only an empty piece after piece 0", u"x\r\n", true, u""},
      {"fifth piece and later unlabelled", u"\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6", true,
       crlfLines({u"A、1", u"B、2", u"C、3", u"D、4", u"5", u"6"})},
      {"a piece of a space is a line", u"\r\nx\r\n \r\ny", true,
       crlfLines({u"A、x", u"B、 ", u"C、y"})},
      {"no CRLF: piece 0 alone", u"x", true, u""},
      {"empty text", u"", true, u""},
      {"without labels", u"w\r\nx\r\n\r\ny\r\n正确答案", false,
       crlfLines({u"x", u"y", u"正确答案"})},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = labelOptionLines(c.collapsed, c.withLabels);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

TEST(AnswerProbe, RunsTheLinesTogether) {
  EXPECT_EQ(answerProbe(crlfLines({u"A、x", u"B、正确答案"})), u"A、xB、正确答案");
  EXPECT_EQ(answerProbe(u"a\rb\nc\r\n"), u"abc");
  EXPECT_EQ(answerProbe(u""), u"");
}

// --- repairAnswerLine --------------------------------------------------------

struct RepairCase {
  const char* name;
  std::u16string text;
  std::u16string probe;
  std::u16string expected;
};

TEST(RepairAnswerLine, Rules) {
  const std::u16string fillersCD = u"C、无\r\nD、无\r\n";
  const RepairCase cases[] = {
      {"rule 1 drops A", crlfLines({u"A、正确答案：A"}), u"A、正确答案：A",
       crlfLines({u"正确答案：A"})},
      {"rules 2 and 5", crlfLines({u"A、x", u"B、正确答案"}), u"A、xB、正确答案",
       crlfLines({u"A、x", u"C、无", u"D、无", u"正确答案"})},
      {"rule 3", crlfLines({u"A、x", u"B、y", u"C、正确答案"}), u"A、xB、yC、正确答案",
       crlfLines({u"A、x", u"B、y", u"C、无", u"D、无", u"正确答案"})},
      {"rule 4", crlfLines({u"A、x", u"B、y", u"C、z", u"D、正确答案"}),
       u"A、xB、yC、zD、正确答案",
       crlfLines({u"A、x", u"B、y", u"C、z", u"D、无", u"正确答案"})},
      {"rule 5 on every answer mark", u"A、x 正确答案 B、y 正确答案", u"A、xB、y",
       concat({u"A、x ", fillersCD, u"正确答案 B、y ", fillersCD, u"正确答案"})},
      // The tests read the probe alone, never the text being changed.
      {"no probe, no rule", u"A、正确答案", u"", u"A、正确答案"},
      {"label in the text but not in the probe", u"B、正确答案", u"A、B、C、",
       u"B、正确答案"},
      {"rule 5 from the probe alone", u"正确答案", u"A、B、", concat({fillersCD, u"正确答案"})},
      {"rule 5 needs both A and B", u"正确答案", u"A、", u"正确答案"},
      {"rule 5 refused by C", u"正确答案", u"A、B、C、", u"正确答案"},
      {"rule 5 refused by D", u"正确答案", u"A、B、D、", u"正确答案"},
      // The probe runs the lines together; the text keeps them apart, so the
      // rule that tests a label on the line before finds nothing to change.
      {"label ending the line before", crlfLines({u"A、x", u"B、", u"正确答案"}),
       u"A、xB、正确答案", crlfLines({u"A、x", u"B、", u"C、无", u"D、无", u"正确答案"})},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = repairAnswerLine(c.text, c.probe);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

// --- labelOptions ------------------------------------------------------------

struct OptionsCase {
  const char* name;
  std::u16string optionsText;
  std::u16string expected;
};

void expectLabelled(const OptionsCase& c, bool withLabels = true) {
  SCOPED_TRACE(c.name);
  const std::u16string got = labelOptions(c.optionsText, withLabels);
  EXPECT_EQ(got, c.expected) << readable(got);
}

TEST(LabelOptions, OptionsBeforeTheAnswerLine) {
  const OptionsCase cases[] = {
      {"none", afterBreaks({r}), crlfLines({r})},
      {"one", afterBreaks({x, r}), crlfLines({u"A、x", u"C、无", u"D、无", r})},
      {"two", afterBreaks({x, y, r}),
       crlfLines({u"A、x", u"B、y", u"C、无", u"D、无", r})},
      {"three", afterBreaks({x, y, z, r}),
       crlfLines({u"A、x", u"B、y", u"C、z", u"D、无", r})},
      {"four", afterBreaks({x, y, z, u, r}),
       crlfLines({u"A、x", u"B、y", u"C、z", u"D、u", r})},
      {"five", afterBreaks({x, y, z, u, v, r}),
       crlfLines({u"A、x", u"B、y", u"C、z", u"D、u", v, r})},
  };
  for (const OptionsCase& c : cases) expectLabelled(c);
}

TEST(LabelOptions, EdgeCases) {
  const OptionsCase cases[] = {
      {"no answer line", afterBreaks({x, y}), crlfLines({u"A、x", u"B、y"})},
      {"answer right after the second option",
       afterBreaks({x, concat({y, r})}),
       crlfLines({u"A、x", concat({u"B、y", u"C、无"}), u"D、无", r})},
      {"one and two empty lines vanish",
       concat({kBreak, x, breaks(2), y, breaks(3), z}),
       crlfLines({u"A、x", u"B、y", u"C、z"})},
      {"six empty lines use up B",
       concat({kBreak, x, breaks(7), y}),
       crlfLines({u"A、x", u"C、y"})},
      {"text before the first break is dropped", concat({u"w", afterBreaks({x, y})}),
       crlfLines({u"A、x", u"B、y"})},
      {"one line then a break", concat({x, kBreak}), u""},
      {"break at the very end", concat({afterBreaks({x, y}), kBreak}),
       crlfLines({u"A、x", u"B、y"})},
      {"placeholder inside a line", afterBreaks({u"x□y"}),
       crlfLines({u"A、x", u"B、y"})},
      {"a line of one space", afterBreaks({x, u" ", y}),
       crlfLines({u"A、x", u"B、 ", u"C、y"})},
      // Without a CR LF pair nothing is labelled and no rule runs.
      {"one line", u"x", u"x"},
      {"one line holding C and the answer mark", u"xC、正确答案", u"xC、正确答案"},
      {"lone LF and lone CR", u"x\ny\rz\n\rw", u"x\ny\rz\n\rw"},
      {"empty", u"", u""},
      // CR LF pairs that the normalisation did not make still count.
      {"plain CRLF lines", u"\r\nx\r\ny", crlfLines({u"A、x", u"B、y"})},
  };
  for (const OptionsCase& c : cases) expectLabelled(c);
}

TEST(LabelOptions, WithoutLabels) {
  const OptionsCase cases[] = {
      {"lines rebuilt, no label, no filler", afterBreaks({x, y, r}),
       crlfLines({x, y, r})},
      {"answer line alone keeps nothing added", afterBreaks({r}), crlfLines({r})},
      {"labelled answer line left alone", afterBreaks({x, u"C、正确答案"}),
       crlfLines({x, u"C、正确答案"})},
      {"piece 0 dropped, empty lines skipped",
       concat({u"w", afterBreaks({x}), breaks(7), y}), crlfLines({x, y})},
      {"no CR LF pair", u"x", u"x"},
  };
  for (const OptionsCase& c : cases) expectLabelled(c, false);
}

std::u16string optionLine(std::size_t number) {
  std::u16string line = u"option ";
  for (const char digit : std::to_string(number)) line.push_back(static_cast<char16_t>(digit));
  return line;
}

TEST(LabelOptions, AnyNumberOfPieces) {
  // 32767 pieces is the most a signed 16-bit index could number; the others
  // go past it.
  for (const std::size_t pieces : {std::size_t{32767}, std::size_t{32769}, std::size_t{100000}}) {
    SCOPED_TRACE(std::to_string(pieces) + " pieces");
    // Piece 0 is empty: every line follows a clipboard line break.
    std::u16string optionsText;
    std::u16string expected;
    for (std::size_t index = 1; index < pieces; ++index) {
      optionsText.append(kBreak).append(optionLine(index));
      expected.append(u"\r\n");
      if (index <= kFourLabels) expected.append(kOptionLabels[index - 1]);
      expected.append(optionLine(index));
    }
    const std::u16string got = labelOptions(optionsText);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_TRUE(got.starts_with(crlfLines({u"A、option 1", u"B、option 2", u"C、option 3",
                                           u"D、option 4", u"option 5"})));
    EXPECT_TRUE(got.ends_with(concat({u"\r\n", optionLine(pieces - 1)})));
  }
}

// --- repairAssembledText -------------------------------------------------------

TEST(RepairAssembledText, Table) {
  const OptionsCase cases[] = {
      {"C and D both", u"Q.\r\nC、正确答案 and D、正确答案",
       u"Q.\r\nC、无\r\nD、无\r\n正确答案 and D、无\r\n正确答案"},
      {"C alone", crlfJoined({u"Q.", u"A、x", u"B、yC、正确答案：A"}),
       crlfJoined({u"Q.", u"A、x", u"B、yC、无", u"D、无", u"正确答案：A"})},
      {"D alone", u"D、正确答案", u"D、无\r\n正确答案"},
      {"in the stem too", u"C、正确答案|", u"C、无\r\nD、无\r\n正确答案|"},
      {"A and B are not repaired", u"A、正确答案 B、正确答案", u"A、正确答案 B、正确答案"},
      {"no answer mark", crlfJoined({u"Q.", u"A、x", u"B、y"}),
       crlfJoined({u"Q.", u"A、x", u"B、y"})},
      {"empty", u"", u""},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string got = repairAssembledText(c.optionsText);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

}  // namespace
}  // namespace quiztidy
