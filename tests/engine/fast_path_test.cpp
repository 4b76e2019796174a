// The conversion's fast path held against the stage functions: each in-place,
// one-pass or fused form the driver calls against the stage function it stands
// for, and the whole conversion against the stage functions composed one after
// the other, on generated question texts and settings.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/choice_question.h"
#include "engine/choice_question_stages.h"
#include "engine/option_labels.h"
#include "engine/substitution_rows.h"
#include "engine/text.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::concat;
using testing::kBreak;
using testing::readable;

// Pieces that the stages react to: line-break units and the normalised
// clipboard line break, the stem marks, labels and the answer mark, the
// abbreviations, the shield's own units, letters before line breaks, circled
// numbers, hyphens, the default rows' finds, and plain text.
constexpr std::u16string_view kPieces[] = {
    u"\r", u"\n", u"\r\n", kBreak, u"□", u"□□□", u"|", u".", u"。", u"A、", u"B、", u"C、",
    u"D、", u"、", u"正确答案", u"正确答案：B", u"Mr.", u"Mrs.", u"Ms.", u"Miss.", u"No.",
    u"Dr.", u"UNo.", u"mr.", u"\uFDD0", u"\uFDD1", u"\uFDD2", u"\uFDD3", u"A\r\n", u"B\r\n",
    u"C\r\n", u"D\r\n", u"A", u"D", u"①", u"②", u"③", u"④", u"-", u"- ", u"-\r\n", u" ",
    u"x", u"yz", u"选项", u"未作答", u"答题结果", u"答题结果\r\n", u"无", u"回车", u"ab",
};

constexpr std::u16string_view kFindBoxes[] = {
    u"", u"A回车", u"B回车", u"C回车", u"D回车", u"未作答", u"-回车", u"①", u"答题结果回车",
    u"回车", u"回车回车", u"x", u"Mr", u".", u"□", u"、", u"正确答案", u"\uFDD0", u"ab", u"|",
};

// Shorter, as long and longer than the finds: the growing ones take the rows'
// whole-text path.
constexpr std::u16string_view kReplaceBoxes[] = {
    u"", u"", u"", u"_____", u"回车", u"y", u"\uFDD0", u"|", u"A、", u"C、", u"-", u"xx",
};

constexpr std::u16string_view kSeparators[] = {u".", u"", u"|", u"。", u"ab", u"\uFDD0"};

// Deterministic: the engine is fixed by the standard and values are reduced
// by hand, so every library draws the same texts.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : engine_(seed) {}

  std::size_t below(std::size_t bound) { return engine_() % bound; }

  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

  std::u16string text(std::size_t pieces) {
    std::u16string out;
    for (std::size_t i = 0; i < pieces; ++i) out.append(pick(kPieces));
    return out;
  }

  // Long enough to span many vector blocks and several stretches of the rows.
  std::u16string longText() {
    std::u16string out;
    const std::u16string part = text(5 + below(40));
    while (out.size() < 40000 + below(60000)) {
      out.append(below(4) == 0 ? text(1 + below(8)) : part);
    }
    return out;
  }

  ConversionSettings settings() {
    ConversionSettings settings;
    if (below(4) != 0) {
      for (SubstitutionRow& row : settings.rows) {
        if (below(2) == 0) continue;  // some rows keep their defaults
        row.findText = pick(kFindBoxes);
        row.replaceText = pick(kReplaceBoxes);
      }
    }
    settings.separatorText = pick(kSeparators);
    settings.flattenStem = below(2) == 0;
    settings.labelOptions = below(4) != 0;
    return settings;
  }

 private:
  std::mt19937 engine_;
};

// The escapes that the driver gives the boxes' texts, as two plain passes.
std::u16string escaped(std::u16string_view text) {
  return replaceAll(replaceAll(text, u"\uFDD1", u"\uFDD1\uFDD2"), u"\uFDD0", u"\uFDD1\uFDD3");
}

ConversionSettings escaped(const ConversionSettings& settings) {
  ConversionSettings out = settings;
  for (SubstitutionRow& row : out.rows) {
    row.findText = escaped(row.findText);
    row.replaceText = escaped(row.replaceText);
  }
  out.separatorText = escaped(out.separatorText);
  return out;
}

// The eleven stages composed from the stage functions alone.
ConversionResult composedConversion(std::u16string_view input,
                                    const ConversionSettings& settings) {
  ConversionResult result;
  result.sourceText = normaliseLineBreaks(input);
  const std::u16string shielded = shieldAbbreviations(result.sourceText);
  const std::u16string stripped = stripOptionLabels(shielded);
  if (!hasStemEnd(stripped)) return result;
  const ConversionSettings boxes = escaped(settings);
  StemSplit split = splitStem(applySeparator(stripped, boxes.separatorText));
  applySubstitutionRows(split.stemText, split.optionsText, boxes);
  const std::u16string options = labelOptions(split.optionsText, settings.labelOptions);
  result.outputText = repairAssembledText(assembleQuestion(
      restoreAbbreviations(split.stemText), restoreAbbreviations(options),
      settings.separatorText));
  result.outcome = ConversionOutcome::Converted;
  return result;
}

// Every fast form on the text it would meet in the driver, against its stage
// function; stops at the first stage that differs.
void expectStagesAgree(std::u16string_view input, const ConversionSettings& settings) {
  const std::u16string sourceText = normaliseLineBreaks(input);
  ASSERT_EQ(sourceText, replaceAll(replaceAll(input, LF, CRLF), CR, CRLF))
      << readable(sourceText);

  const std::u16string shielded = shieldAbbreviations(sourceText);
  const ShieldedText onePass = shieldAbbreviationsInOnePass(sourceText);
  ASSERT_EQ(onePass.text, shielded) << readable(onePass.text);
  bool anyLabel = false;
  for (const std::u16string_view label : kOptionLabels) {
    anyLabel = anyLabel || findFirst(shielded, label) > 0;
  }
  ASSERT_EQ(holdsOptionLabel(shielded), anyLabel);
  ASSERT_EQ(onePass.holdsOptionLabel, anyLabel);
  ASSERT_EQ(onePass.holdsStemEndMark, findFirst(shielded, u"|") > 0);

  const std::u16string stripped = stripOptionLabels(shielded);
  std::u16string text = shielded;
  stripOptionLabelsInPlace(text);
  ASSERT_EQ(text, stripped);
  ASSERT_EQ(hasStemEnd(stripped), findFirst(stripped, u"|") > 0 ||
                                      findFirst(stripped, u"。") > 0 ||
                                      findFirst(stripped, u".") > 0);

  const ConversionSettings boxes = escaped(settings);
  const std::u16string separated = applySeparator(stripped, boxes.separatorText);
  std::u16string told = text;
  applySeparatorInPlace(text, boxes.separatorText);
  applySeparatorInPlace(told, boxes.separatorText, findFirst(stripped, u"|") > 0);
  ASSERT_EQ(text, separated);
  ASSERT_EQ(told, separated);

  StemSplit split = splitStem(separated);
  std::u16string stemByStretches = stemOf(text);
  ASSERT_EQ(stemByStretches, split.stemText);
  ASSERT_EQ(std::u16string_view(text).substr(stemByStretches.size()), split.optionsText);

  applySubstitutionRows(split.stemText, split.optionsText, boxes);
  applySubstitutionRowsByStretches(stemByStretches, text, stemByStretches.size(), boxes);
  ASSERT_EQ(stemByStretches, split.stemText) << readable(stemByStretches);
  ASSERT_EQ(text, split.optionsText) << readable(text);

  const std::u16string labelled = labelOptions(split.optionsText, settings.labelOptions);
  labelOptionsInPlace(text, settings.labelOptions);
  ASSERT_EQ(text, labelled) << readable(text) << "\nexpected " << readable(labelled);

  const std::u16string stemText = restoreAbbreviations(split.stemText);
  const std::u16string optionsText = restoreAbbreviations(labelled);
  std::u16string stem = split.stemText;
  restoreAbbreviationsInPlace(stem);
  restoreAbbreviationsInPlace(text);
  ASSERT_EQ(stem, stemText);
  ASSERT_EQ(text, optionsText);

  const std::u16string assembled =
      assembleQuestion(stemText, optionsText, settings.separatorText);
  assembleQuestionInPlace(stem, text, settings.separatorText);
  ASSERT_EQ(text, assembled);

  repairAssembledTextInPlace(text);
  ASSERT_EQ(text, repairAssembledText(assembled));
}

void expectConversionsAgree(std::u16string_view input, const ConversionSettings& settings) {
  const ConversionResult expected = composedConversion(input, settings);
  const ConversionResult got = convertChoiceQuestion(input, settings);
  EXPECT_EQ(got.sourceText, expected.sourceText);
  EXPECT_EQ(got.outcome, expected.outcome);
  EXPECT_EQ(got.outputText, expected.outputText)
      << readable(got.outputText) << "\nexpected " << readable(expected.outputText);
}

std::string describe(std::u16string_view input, const ConversionSettings& settings) {
  std::string out = "input " + readable(input) + "\nseparator " +
                    readable(settings.separatorText) + (settings.flattenStem ? " flatten" : "") +
                    (settings.labelOptions ? " labels" : "") + "\nrows";
  for (const SubstitutionRow& row : settings.rows) {
    out += " [" + readable(row.findText) + " > " + readable(row.replaceText) + "]";
  }
  return out;
}

TEST(FastPath, StagesAgreeOnGeneratedQuestions) {
  Draw draw(20261222);
  for (int round = 0; round < 4000; ++round) {
    const std::u16string input = draw.text(draw.below(60));
    const ConversionSettings settings = draw.settings();
    SCOPED_TRACE(describe(input, settings));
    expectStagesAgree(input, settings);
    if (HasFailure()) return;
  }
}

TEST(FastPath, ConversionAgreesWithTheComposedStagesOnGeneratedQuestions) {
  Draw draw(6);
  for (int round = 0; round < 4000; ++round) {
    const std::u16string input = draw.text(draw.below(60));
    const ConversionSettings settings = draw.settings();
    SCOPED_TRACE(describe(input, settings));
    expectConversionsAgree(input, settings);
    if (HasFailure()) return;
  }
}

TEST(FastPath, AgreesOnLongTexts) {
  // Many vector blocks, the normalisation's buffer several times over, and
  // several stretches of the rows, with cuts hard to find.
  Draw draw(42);
  for (int round = 0; round < 24; ++round) {
    const std::u16string input = draw.longText();
    const ConversionSettings settings = round % 3 == 0 ? ConversionSettings{} : draw.settings();
    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(input.size()) +
                 " units\n" + describe(input.substr(0, 200), settings));
    expectStagesAgree(input, settings);
    expectConversionsAgree(input, settings);
    if (HasFailure()) return;
  }
}

TEST(FastPath, AgreesOnRecognisedQuestions) {
  // Clipboard texts as the app gives them, with CRLF and with LF line breaks,
  // one question and many.
  const std::u16string question = testing::crlfJoined(
      {u"单选题 3/50", u"下列说法①正确的是（ ）.", u"A", u"Mr. Wang 的 well-", u"known 观点",
       u"B", u"No. 5 文件", u"C", u"以上都不对", u"答题结果", u"未作答", u"正确答案：A"});
  std::u16string many;
  for (int i = 0; i < 500; ++i) many += question;
  const std::u16string lfMany = replaceAll(many, CRLF, LF);
  const std::u16string* const inputs[] = {&question, &many, &lfMany};
  ConversionSettings noFlattening;
  noFlattening.flattenStem = false;
  for (const std::u16string* input : inputs) {
    for (const ConversionSettings& settings : {ConversionSettings{}, noFlattening}) {
      SCOPED_TRACE(readable(input->substr(0, 80)));
      expectStagesAgree(*input, settings);
      expectConversionsAgree(*input, settings);
    }
  }
}

TEST(LabelOptionsInPlace, AgreesWithLabelOptionsOnGeneratedTexts) {
  // Raw texts as well as normalised ones: here labels, lone commas and answer
  // marks reach the labelling as they stand, also split over several lines.
  Draw draw(1225);
  for (int round = 0; round < 6000; ++round) {
    const std::u16string raw = draw.text(draw.below(40));
    const std::u16string optionsText = round % 2 == 0 ? raw : normaliseLineBreaks(raw);
    const bool withLabels = round % 5 != 0;
    SCOPED_TRACE(readable(optionsText) + (withLabels ? " with labels" : " without labels"));
    std::u16string text;
    text.reserve(optionsText.size() + draw.below(12));
    text = optionsText;
    labelOptionsInPlace(text, withLabels);
    const std::u16string expected = labelOptions(optionsText, withLabels);
    ASSERT_EQ(text, expected) << readable(text) << "\nexpected " << readable(expected);
    std::u16string repaired = optionsText;
    repairAssembledTextInPlace(repaired);
    ASSERT_EQ(repaired, repairAssembledText(optionsText));
  }
}

TEST(LabelOptionsInPlace, ReadsTheProbeAcrossLineBreaks) {
  // The probe runs the lines together, so a letter that ends one line and a
  // comma that begins the next make a label for the answer rules. A run of 200
  // units leaves five CRLFs, so the lines after it are unlabelled.
  const std::u16string longRun(200, u'\n');
  const struct {
    const char* name;
    std::u16string optionsText;
  } cases[] = {
      {"a label made across lines keeps rule 5 away",
       concat({u"\r\nx\r\ny", longRun, u"fooC\r\n、bar\r\n正确答案"})},
      {"only A and B held", concat({u"\r\nx\r\ny", longRun, u"fooE\r\n、bar\r\n正确答案"})},
      {"a label before the mark across lines",
       concat({u"\r\nx\r\ny\r\nz", longRun, u"fooD、\r\n正确\r\n答案"})},
      {"a letter and comma over several line breaks",
       concat({u"\r\nx\r\ny", longRun, u"fooD\r\n\r\n\n、\r\n正确答案"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string text = c.optionsText;
    labelOptionsInPlace(text);
    const std::u16string expected = labelOptions(c.optionsText);
    EXPECT_EQ(text, expected) << readable(text) << "\nexpected " << readable(expected);
  }
}

// --- where the fast forms keep their buffer -----------------------------------

TEST(LabelOptionsInPlace, RewritesClipboardLinesWithinTheirOwnBuffer) {
  // Normalised CRLFs shrink from five units to two, so the lines and their
  // labels are written over the text already read.
  std::u16string options = testing::afterBreaks({u"x", u"y", u"z", u"正确答案：B"});
  for (int i = 0; i < 200; ++i) options += testing::afterBreaks({u"line"});
  const std::u16string expected = labelOptions(options);
  const char16_t* const buffer = options.data();
  labelOptionsInPlace(options);
  EXPECT_EQ(options, expected);
  EXPECT_EQ(options.data(), buffer);
}

TEST(LabelOptionsInPlace, MakesRoomWhereLinesOutgrowTheTextRead) {
  const struct {
    const char* name;
    std::u16string text;
    std::size_t spare;  // capacity beyond the text
  } cases[] = {
      // An LF clipboard's line break is three units: labels need more.
      {"LF clipboard lines, spare capacity", u"\r\n\nx\r\n\ny\r\n\nz\r\n\nu\r\n\n正确答案", 64},
      {"LF clipboard lines, no spare capacity", u"\r\n\nx\r\n\ny\r\n\nz\r\n\nu\r\n\n正确答案", 0},
      // Lone units become whole CRLFs: the text grows all along.
      {"lone units", u"\nx\ry□z\nu\rv\nw\n正确答案：A", 0},
      {"lone units, a little spare capacity", u"\nx\ry□z\nu\rv\nw\n正确答案：A", 3},
      {"lone units, many lines",
       [] {
         std::u16string text;
         for (int i = 0; i < 300; ++i) text += u"\nab";
         return text + u"\r\n";
       }(),
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool withLabels : {true, false}) {
      std::u16string text;
      text.reserve(c.text.size() + c.spare);
      text = c.text;
      labelOptionsInPlace(text, withLabels);
      const std::u16string expected = labelOptions(c.text, withLabels);
      EXPECT_EQ(text, expected) << readable(text) << "\nexpected " << readable(expected);
    }
  }
}

TEST(ApplySubstitutionRowsByStretches, AgreesAcrossStretchesAndWithoutCuts) {
  // Finds that occur right at the stretch size and beyond, over texts whose
  // units are all in some find, so that a stretch can end only much later.
  const std::u16string questions = [] {
    std::u16string text;
    for (int i = 0; i < 4000; ++i) text += testing::afterBreaks({u"A", u"选项", u"答题结果", u"B"});
    return text;
  }();
  const std::u16string onlyFindUnits = [] {
    std::u16string text;
    for (int i = 0; i < 30000; ++i) text += i % 7 == 0 ? u"A\r\n" : u"\r\nA";
    return text;
  }();
  ConversionSettings sameLength;
  sameLength.rows[0] = {u"A回车", u"B\r\n"};
  sameLength.rows[7] = {u"B回车", u"Q"};
  const std::u16string* const optionTexts[] = {&questions, &onlyFindUnits};
  ConversionSettings growing;
  growing.rows[1] = {u"B回车", u"BBBB"};
  for (const std::u16string* options : optionTexts) {
    for (const ConversionSettings& settings : {ConversionSettings{}, sameLength, growing}) {
      // With the text before the options that the stem split leaves, and without.
      for (const std::u16string_view before : {u"", u"Q未作答-|x"}) {
        std::u16string plainStem = u"Q未作答-\r\n|";
        std::u16string plainOptions = *options;
        std::u16string stem = plainStem;
        std::u16string text = concat({before, *options});
        applySubstitutionRows(plainStem, plainOptions, settings);
        applySubstitutionRowsByStretches(stem, text, before.size(), settings);
        EXPECT_EQ(stem, plainStem);
        EXPECT_EQ(text, plainOptions);
      }
    }
  }
}

}  // namespace
}  // namespace quiztidy
