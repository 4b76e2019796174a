// Where each finding is to be checked in the result: the lines of the result
// it concerns (an option's line, both lines of two options alike, the answer
// line, the stem's first line, a line kept), or the answer mark in a stem,
// counted in the result as written, after the rows, the fillers and the blank
// lines between questions. Each row states the texts of the places, so that a
// place one unit off shows as the wrong text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::readable;

// A finding and the texts of the result at its places, in order.
struct PlacedFinding {
  FindingKind kind;
  std::vector<std::u16string_view> places;
};

struct PlaceCase {
  const char* name;
  std::initializer_list<std::u16string_view> clipboard;  // its lines
  // The findings of each question, in order.
  std::vector<std::vector<PlacedFinding>> findings;
};

void expectPlaces(const PlaceCase& c, Breaks breaks) {
  SCOPED_TRACE(std::string(c.name) + (breaks == Breaks::LF ? ", LF" : ", CRLF"));
  const std::u16string clipboard = testing::joined(c.clipboard, testing::lineEndOf(breaks));
  const ConversionResult result = convertChoiceQuestion(clipboard, ConversionSettings{});
  ASSERT_EQ(result.outcome, ConversionOutcome::Converted);
  ASSERT_EQ(result.findings.size(), c.findings.size()) << readable(result.outputText);
  const std::u16string_view output = result.outputText;
  for (std::size_t q = 0; q < c.findings.size(); ++q) {
    ASSERT_EQ(result.findings[q].size(), c.findings[q].size()) << "question " << q + 1;
    for (std::size_t f = 0; f < c.findings[q].size(); ++f) {
      const Finding& finding = result.findings[q][f];
      const PlacedFinding& expected = c.findings[q][f];
      EXPECT_EQ(finding.kind, expected.kind);
      std::vector<std::u16string_view> places;
      for (const TextRange& range : finding.ranges) {
        ASSERT_LE(range.start + range.length, output.size());
        places.push_back(output.substr(range.start, range.length));
      }
      EXPECT_EQ(places, expected.places) << "question " << q + 1 << ", finding " << f + 1;
    }
  }
}

TEST(FindingPlaces, EachKindMarksWhatItConcerns) {
  const PlaceCase cases[] = {
      {"a letter read from a twin: that option's line",
       {u"下列正确的是", u"A", u"甲", u"8", u"乙", u"正确答案：B"},
       {{{FindingKind::LetterFromTwin, {u"B、乙"}}}}},
      {"a letter out of turn: the line of the option it stands in",
       {u"Q", u"A、x", u"C、y", u"B、z", u"正确答案：B"},
       {{{FindingKind::LetterOutOfTurn, {u"A、x C、y"}}}}},
      {"an answer mark inside an option: that option's line",
       {u"Q", u"A、北京", u"B、上海 正确答案：B", u"C、广州", u"D、深圳"},
       {{{FindingKind::AnswerInOption, {u"B、上海 正确答案：B"}},
         {FindingKind::NoAnswerLine, {}}}}},
      {"an empty option: its line",
       {u"Q", u"A", u"x", u"B", u"y", u"C"},
       {{{FindingKind::EmptyOption, {u"C、"}}, {FindingKind::NoAnswerLine, {}}}}},
      {"two options the same: both lines",
       {u"Q", u"A、北京", u"B、上海", u"C、北京", u"正确答案：A"},
       {{{FindingKind::SameOptions, {u"A、北京", u"C、北京"}}}}},
      {"a letter past the last option: the answer line, not the fillers",
       {u"下列正确的是", u"A", u"甲", u"B", u"乙", u"正确答案：C"},
       {{{FindingKind::AnswerWithoutOption, {u"正确答案：C"}}}}},
      {"an answer written from ticks: the answer line",
       {u"Q", u"A、北京", u"B、上海 √", u"C、广州", u"D、深圳"},
       {{{FindingKind::AnswerFromTicks, {u"正确答案：B"}}}}},
      {"an answer mark in the stem: the mark",
       {u"长江流入哪里 正确答案：B", u"A、黄海", u"B、东海", u"正确答案：B"},
       {{{FindingKind::AnswerInStem, {u"正确答案：B"}}}}},
      {"a kept line no rule names: that line",
       {u"Q", u"A、x", u"B、y", u"正确答案：A", u"附注"},
       {{{FindingKind::UnnamedLine, {u"附注"}}}}},
      {"an answer written from a tag beside an option: the answer line",
       {u"Q", u"A、北京", u"B、上海（正确答案）", u"C、广州", u"D、深圳"},
       {{{FindingKind::AnswerFromTag, {u"正确答案：B"}}}}},
      {"a status bar dropped by its shape above the stem: the stem's line",
       {u"21:36 1.5M/s ✆ 5G 44", u"长江流入哪里", u"A、黄海", u"B、东海", u"正确答案：B"},
       {{{FindingKind::DroppedByShape, {u"长江流入哪里"}}}}},
      {"a watermark dropped from an option: that option's line",
       {u"Q", u"A、北京", u"B、上海 @学霸教育", u"C、广州", u"D、深圳", u"正确答案：A"},
       {{{FindingKind::DroppedByShape, {u"B、上海"}}}}},
      {"a line kept in a stem though shaped like a page title: the stem's line",
       {u"古诗鉴赏", u"下列关于长江的说法，正确的是哪一项呢（ ）", u"A、甲", u"B、乙", u"正确答案：A"},
       {{{FindingKind::UnnamedLine, {u"古诗鉴赏下列关于长江的说法，正确的是哪一项呢（ ）"}}}}},
      {"a short later line of the last option kept by its shape: that option's line",
       {u"Q", u"A、x", u"B、y", u"C、z", u"D、北京", u"上海"},
       {{{FindingKind::NoAnswerLine, {}}, {FindingKind::UnnamedLine, {u"D、北京上海"}}}}},
      {"a few words after the explanation's last sentence kept by their shape: the explanation",
       {u"Q", u"A、x", u"B、y", u"正确答案：A", u"解析：因为如此。", u"继续答题"},
       {{{FindingKind::UnnamedLine, {u"解析：因为如此。继续答题"}}}}},
      {"no answer line and no stem: no place",
       {u"未作答", u"A、x", u"B、y"},
       {{{FindingKind::NoAnswerLine, {}}, {FindingKind::EmptyStem, {}}}}},
      {"lines of a text without a run opening letters out of turn: the later line",
       {u"1.若x-tanx与x^k同阶，则k=", u"A.1          8.2", u"C.3          D.4", u"正确答案 C"},
       {{{FindingKind::LetterOutOfTurn, {u"B、C.3          D.4"}}, {FindingKind::UnnamedLine, {u"A、A.1          8.2"}}}}},
      {"more than four option lines without letters: the fifth",
       {u"下列哪个是质数。", u"4", u"6", u"7", u"8", u"9", u"正确答案：C"},
       {{{FindingKind::MoreThanFourOptions, {u"9"}}}}},
  };
  for (const PlaceCase& c : cases) {
    for (const Breaks breaks : {Breaks::LF, Breaks::CRLF}) expectPlaces(c, breaks);
  }
}

// The places of a later question count from the result's start, past the
// questions before it and the blank lines between them.
TEST(FindingPlaces, SeveralQuestions) {
  const PlaceCase cases[] = {
      {"three questions, findings in the second and the third",
       {u"1.中国的首都是", u"A、北京", u"B、上海", u"正确答案：A",
        u"2.长江流入", u"A", u"黄海", u"8", u"东海", u"正确答案：B",
        u"3.黄河流入", u"A、渤海", u"B、东海", u"正确答案：A", u"附注"},
       {{},
        {{FindingKind::LetterFromTwin, {u"B、东海"}}},
        {{FindingKind::UnnamedLine, {u"附注"}}}}},
      {"a guessed stem start: the stem's first line",
       {u"中国的首都是", u"A、北京", u"B、上海", u"正确答案：A", u"解析：北京是首都。",
        u"长江流入", u"A、黄海", u"B、东海", u"正确答案：B"},
       {{}, {{FindingKind::GuessedStemStart, {u"长江流入"}}}}},
  };
  for (const PlaceCase& c : cases) {
    for (const Breaks breaks : {Breaks::LF, Breaks::CRLF}) expectPlaces(c, breaks);
  }
}

}  // namespace
}  // namespace quiztidy
