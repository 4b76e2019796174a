// The checks of a converted question: what a student must look at again
// before pasting it, and nothing for a question that came out right.
#include "engine/question_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversion.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::readable;

struct CheckCase {
  const char* name;
  std::u16string clipboard;
  std::vector<Finding> expected;
};

void expectFindings(const CheckCase& c) {
  SCOPED_TRACE(c.name);
  const ConversionResult result = convertChoiceQuestion(c.clipboard, ConversionSettings{});
  ASSERT_EQ(result.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(testing::withoutRanges(result.findings), testing::oneQuestion(c.expected)) << readable(result.outputText);
}

TEST(QuestionChecks, FindWhatNeedsASecondLook) {
  const CheckCase cases[] = {
      // 1. The answer names a letter with no option of its own.
      {"a badge C read as G: option C, said", u"下列正确的是\nA\n甲\nB\n乙\nG\n丙\n正确答案：C",
       {{FindingKind::LetterFromTwin, u"C", u"G"}}},
      {"a letter past the last option", u"下列正确的是\nA\n甲\nB\n乙\n正确答案：C",
       {{FindingKind::AnswerWithoutOption, u"C"}}},
      {"letters past the last option", u"Q\nA、x\nB、y\nC、z\n正确答案：ABD",
       {{FindingKind::AnswerWithoutOption, u"D"}}},
      {"every letter past the options named", u"Q\nA、x\nB、y\n参考答案：C、D",
       {{FindingKind::AnswerWithoutOption, u"CD"}}},
      // 2. A marker of the options' form that does not continue them.
      {"badges that skip a letter", u"Q\nA\nx\nB\ny\nD\nz\n正确答案：A",
       {{FindingKind::LetterOutOfTurn, u"BD"}}},
      {"a label out of turn inside an option", u"Q\nA. x\nC. y\nB. z\n正确答案：B",
       {{FindingKind::LetterOutOfTurn, u"AC"}}},
      // 3. An empty option, or two options alike.
      // The line after a badge is its text, so this badge's is the answer line.
      {"a badge with the answer line after it", u"Q\nA\nx\nB\ny\nC\n正确答案：A",
       {{FindingKind::AnswerInOption, u"C"}, {FindingKind::NoAnswerLine, u""}}},
      {"a badge with nothing after it", u"Q\nA\nx\nB\ny\nC",
       {{FindingKind::EmptyOption, u"C"}, {FindingKind::NoAnswerLine, u""}}},
      {"two options with the same text", u"Q\nA、北京\nB、上海\nC、北京\n正确答案：A",
       {{FindingKind::SameOptions, u"AC"}}},
      // 4. No answer line.
      {"the answer cut off the screenshot", u"Q\nA、x\nB、y\nC、z\nD、u",
       {{FindingKind::NoAnswerLine, u""}}},
      // 5. No stem.
      {"a stem that the rows empty", u"未作答\nA、x\nB、y\n正确答案：A",
       {{FindingKind::EmptyStem, u""}}},
      // A text without option letters: 4, 5 and more than four option lines.
      {"no letters, no answer line", u"下列哪个是质数。\n4\n7\n9", {{FindingKind::NoAnswerLine, u""}}},
      {"no letters, five options", u"下列哪个是质数。\n4\n6\n7\n8\n9\n正确答案：C",
       {{FindingKind::MoreThanFourOptions, u""}}},
      {"no letters, an empty stem", u"|\n4\n7\n正确答案：B", {{FindingKind::EmptyStem, u""}}},
      // Lines that open letters of their own out of turn: no run of them was read.
      {"no run read, the lines' own letters out of turn", u"1.若x-tanx与x^k同阶，则k=\nA.1          8.2\nC.3          D.4\n正确答案 C",
       {{FindingKind::LetterOutOfTurn, u"AC"}, {FindingKind::UnnamedLine, u"", u"A、A.1          8.2"}}},
      // A row of items on an option line, another answer after the answer line.
      {"no run read, two options on a line", u"下列说法对吗。\n       对                         错\n正确答案：对",
       {{FindingKind::UnnamedLine, u"", u"A、       对                         错"}}},
      {"no run read, a second question's answer after the first's",
       u"4. 废弃的荧光灯管属于（　　）\n可回收物\n有害垃圾\n正确答案：有害垃圾\n5. 用过的餐巾纸应投放到（　　）\n厨余垃圾\n"
       u"正确答案：其他垃圾",
       {{FindingKind::UnnamedLine, u"", u"正确答案：其他垃圾"}}},
  };
  for (const CheckCase& c : cases) expectFindings(c);
}

TEST(QuestionChecks, AnswersThatNameNoLetter) {
  // A word of capitals or a text answer names no option letter.
  const CheckCase cases[] = {
      {"an English word", u"Which city?\nA. Sydney\nB. Canberra\n正确答案：Canberra", {}},
      {"a true-or-false answer in words", u"对吗\nA、对\nB、错\n正确答案：对", {}},
      {"letters inside a word", u"Q\nA、DNA\nB、RNA\n正确答案：DNA", {}},
      {"the letter after a sentence", u"Q\nA、x\nB、y\n正确答案是B，因为y", {}},
  };
  for (const CheckCase& c : cases) expectFindings(c);
}

}  // namespace
}  // namespace quiztidy
