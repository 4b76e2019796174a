// Questions as picture-text recognition of the quiz app gives them, copied to
// the clipboard, each with the whole result the student pastes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/text.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::crlfJoined;
using testing::joined;
using testing::readable;

// One row of the table: a clipboard text, the one setting that varies, and the complete text that
// conversion must give. The test converts each row and compares the whole output, then searches
// that output again for the clipboard's answer lines and for options made of the app's own words.
struct QuestionCase {
  const char* name;
  // Raw input with the line breaks of its platform still in it, built by windowsLines or x11Lines,
  // so the rows also cover how breaks are read.
  std::u16string clipboard;
  // Copied into the settings for this row. Most rows use "."; the last two use the mark their stem
  // ends in, once as ASCII "?" and once as full-width "？".
  std::u16string separatorText;
  // Compared exactly and joined with CRLF even when the clipboard had LF, so a wrong or extra line
  // break fails the row.
  std::u16string expected;
};

// The lines as the clipboard holds them on Windows (CRLF) and on X11 (LF).
std::u16string windowsLines(std::initializer_list<std::u16string_view> lines) {
  // An empty last entry stands for a break after the last line: {"正确答案：B", ""} ends in
  // "正确答案：B\r\n".
  return joined(lines, u"\r\n");
}
std::u16string x11Lines(std::initializer_list<std::u16string_view> lines) {
  return joined(lines, u"\n");
}

// Returns owned strings, not views, because answerLines passes a text built in its loop header,
// which need not outlive that header.
std::vector<std::u16string> linesOf(std::u16string_view text) {
  std::vector<std::u16string> lines;
  for (const std::u16string_view line : splitAll(text, CRLF)) lines.emplace_back(line);
  return lines;
}

// Finds the answer lines in the input rather than in the expected text, so the check built on it
// does not depend on a row's expected value being typed correctly.
std::vector<std::u16string> answerLines(std::u16string_view clipboard) {
  std::vector<std::u16string> answers;
  // CRLF becomes LF first, so that the second step meets only single LFs. Turning LF into CRLF
  // directly would make "B\r\n" into "B\r\r\n" and leave a stray "\r" at the end of the line,
  // which would then match no output line.
  for (std::u16string line : linesOf(replaceAll(replaceAll(clipboard, CRLF, LF), LF, CRLF))) {
    // Only the line's beginning counts, so "你的答案：B" is passed over while "正确答案：A、C" is kept whole.
    if (line.starts_with(u"正确答案")) answers.push_back(line);
  }
  return answers;
}

TEST(RealisticQuestions, ConvertWithTheirAnswersIntact) {
  // Shared by the first three rows, which differ only in their line breaks: none at the end, a
  // final CRLF, and LF throughout.
  const std::u16string photosynthesisResult =
      crlfJoined({u"5.关于光合作用，下列说法正确的是", u"A、只在夜间进行", u"B、需要光照",
                  u"C、不产生氧气", u"D、只在叶片中进行", u"正确答案：B"});
  // Every expected text has options A to D: a question with two options expects "C、无" and "D、无",
  // one with three only "D、无". The result heading, "未作答" and the student's own answer are expected
  // to vanish, while an explanation stays after the answer line.
  const QuestionCase cases[] = {
      // The answer line last, with and without a line break after it.
      {"letters on their own lines",
       windowsLines({u"5.关于光合作用，下列说法正确的是", u"A", u"只在夜间进行", u"B", u"需要光照",
                     u"C", u"不产生氧气", u"D", u"只在叶片中进行", u"答题结果", u"未作答",
                     u"正确答案：B"}),
       u".", photosynthesisResult},
      {"a line break after the answer line",
       windowsLines({u"5.关于光合作用，下列说法正确的是", u"A", u"只在夜间进行", u"B", u"需要光照",
                     u"C", u"不产生氧气", u"D", u"只在叶片中进行", u"答题结果", u"未作答",
                     u"正确答案：B", u""}),
       u".", photosynthesisResult},
      {"LF line breaks, as X11 gives them",
       x11Lines({u"5.关于光合作用，下列说法正确的是", u"A", u"只在夜间进行", u"B", u"需要光照",
                 u"C", u"不产生氧气", u"D", u"只在叶片中进行", u"答题结果", u"未作答",
                 u"正确答案：B", u""}),
       u".", photosynthesisResult},
      {"an explanation after the answer",
       windowsLines({u"5.关于光合作用，下列说法正确的是", u"A", u"只在夜间进行", u"B", u"需要光照",
                     u"C", u"不产生氧气", u"D", u"只在叶片中进行", u"答题结果", u"未作答",
                     u"正确答案：A", u"解析：光合作用需要光照，并释放氧气。"}),
       u".",
       crlfJoined({u"5.关于光合作用，下列说法正确的是", u"A、只在夜间进行", u"B、需要光照",
                   u"C、不产生氧气", u"D、只在叶片中进行", u"正确答案：A",
                   u"解析：光合作用需要光照，并释放氧气。"})},
      // Answers of several letters, and letters that end an option.
      {"a multiple answer",
       windowsLines({u"12.下列属于可再生能源的是（ ）", u"A", u"太阳能", u"B", u"风能", u"C",
                     u"煤炭", u"D", u"水能", u"答题结果", u"未作答", u"正确答案：ABD", u""}),
       u".",
       crlfJoined({u"12.下列属于可再生能源的是（ ）", u"A、太阳能", u"B、风能", u"C、煤炭",
                   u"D、水能", u"正确答案：ABD"})},
      {"a multiple answer and an explanation",
       windowsLines({u"9.下列属于哺乳动物的有", u"A", u"海豚", u"B", u"蝙蝠", u"C", u"企鹅",
                     u"D", u"鸭嘴兽", u"答题结果", u"未作答", u"正确答案：ABD",
                     u"解析：企鹅是鸟类。", u""}),
       u".",
       crlfJoined({u"9.下列属于哺乳动物的有", u"A、海豚", u"B、蝙蝠", u"C、企鹅", u"D、鸭嘴兽",
                   u"正确答案：ABD", u"解析：企鹅是鸟类。"})},
      {"the student's own answer line",
       windowsLines({u"12.下列属于可再生能源的是（ ）", u"A", u"太阳能", u"B", u"风能", u"C",
                     u"煤炭", u"D", u"水能", u"答题结果", u"你的答案：B", u"正确答案：ABD"}),
       u".",
       crlfJoined({u"12.下列属于可再生能源的是（ ）", u"A、太阳能", u"B、风能", u"C、煤炭",
                   u"D、水能", u"正确答案：ABD"})},
      {"the student's letter alone under the result heading",
       windowsLines({u"7.水的化学式是", u"A", u"H2O", u"B", u"CO2", u"C", u"O2", u"D", u"NaCl",
                     u"答题结果", u"B", u"正确答案：A"}),
       u".",
       crlfJoined({u"7.水的化学式是", u"A、H2O", u"B、CO2", u"C、O2", u"D、NaCl",
                   u"正确答案：A"})},
      {"options ending in a capital letter",
       windowsLines({u"3.下列关于营养的说法正确的是", u"A", u"细胞核含有DNA", u"B",
                     u"橙子富含Vitamin C", u"C", u"脂肪不含能量", u"D", u"蛋白质由糖组成",
                     u"正确答案：AB", u""}),
       u".",
       crlfJoined({u"3.下列关于营养的说法正确的是", u"A、细胞核含有DNA", u"B、橙子富含Vitamin C",
                   u"C、脂肪不含能量", u"D、蛋白质由糖组成", u"正确答案：AB"})},
      {"labels recognised on the option lines, and an answer of labels",
       windowsLines({u"8.下列正确的是", u"A、甲", u"B、乙", u"C、丙", u"正确答案：A、C"}), u".",
       crlfJoined({u"8.下列正确的是", u"A、甲", u"B、乙", u"C、丙", u"D、无", u"正确答案：A、C"})},
      // The app's "未作答" wherever it stands.
      {"未作答 in the stem",
       windowsLines({u"4.下列说法正确的是（ ）未作答", u"A", u"甲", u"B", u"乙", u"C", u"丙",
                     u"D", u"丁", u"正确答案：C"}),
       u".",
       crlfJoined({u"4.下列说法正确的是（ ）", u"A、甲", u"B、乙", u"C、丙", u"D、丁",
                   u"正确答案：C"})},
      {"未作答 after two options",
       windowsLines({u"1.地球是圆的。", u"A", u"正确", u"B", u"错误", u"答题结果", u"未作答",
                     u"正确答案：A"}),
       u".",
       crlfJoined({u"1.地球是圆的。", u"A、正确", u"B、错误", u"C、无", u"D、无",
                   u"正确答案：A"})},
      {"未作答 after three options",
       windowsLines({u"6.下列哪个数是质数", u"A", u"2", u"B", u"4", u"C", u"9", u"答题结果",
                     u"未作答", u"正确答案：A", u""}),
       u".",
       crlfJoined({u"6.下列哪个数是质数", u"A、2", u"B、4", u"C、9", u"D、无", u"正确答案：A"})},
      {"no 未作答",
       windowsLines({u"7.水的化学式是", u"A", u"H2O", u"B", u"CO2", u"C", u"O2", u"D", u"NaCl",
                     u"答题结果", u"正确答案：A"}),
       u".",
       crlfJoined({u"7.水的化学式是", u"A、H2O", u"B、CO2", u"C、O2", u"D、NaCl",
                   u"正确答案：A"})},
      // The separator box as the stem end.
      {"a stem ending in ? with the separator ?",
       windowsLines({u"Which planet is the largest?", u"A", u"Mars", u"B", u"Jupiter", u"C",
                     u"Venus", u"正确答案：B"}),
       u"?",
       crlfJoined({u"Which planet is the largest?", u"A、Mars", u"B、Jupiter", u"C、Venus",
                   u"D、无", u"正确答案：B"})},
      {"a stem ending in ？ with the separator ？",
       windowsLines({u"下列哪种动物是哺乳动物？", u"A", u"鲸", u"B", u"鲨鱼", u"正确答案：A", u""}),
       u"？",
       crlfJoined({u"下列哪种动物是哺乳动物？", u"A、鲸", u"B、鲨鱼", u"C、无", u"D、无",
                   u"正确答案：A"})},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so no setting carries over and all but the separator keep their
    // defaults.
    ConversionSettings settings;
    settings.separatorText = c.separatorText;
    const ConversionResult result = convertChoiceQuestion(c.clipboard, settings);
    // A failure here ends the whole test, so later rows do not run; the EXPECT checks below let
    // the loop go on.
    ASSERT_EQ(result.outcome, ConversionOutcome::Converted);
    EXPECT_EQ(result.outputText, c.expected) << readable(result.outputText);
    // Ranges are left out of the comparison, so a row need not state them.
    EXPECT_EQ(testing::withoutRanges(result.findings), testing::oneQuestion({}));
    // What matters most, said once more for every row: the answer line comes
    // out as it went in, and no option is made of the app's "未作答".
    const std::vector<std::u16string> lines = linesOf(result.outputText);
    // A row whose clipboard has no line beginning with "正确答案" gets no check from this loop, only
    // the exact comparison above.
    for (const std::u16string& answer : answerLines(c.clipboard)) {
      // Whole lines must be equal: "正确答案：ABD" shortened to "正确答案：A" is not found and fails.
      EXPECT_NE(std::find(lines.begin(), lines.end(), answer), lines.end()) << readable(answer);
    }
    // The "、" before the word limits this to option lines such as "D、未作答"; a "未作答" left at the end
    // of a stem is caught by the exact comparison instead.
    for (const std::u16string& line : lines) EXPECT_FALSE(line.ends_with(u"、未作答"));
  }
}

}  // namespace
}  // namespace quiztidy
