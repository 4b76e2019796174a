// Questions read from their layout: as a chat program's picture-text
// recognition gives a quiz app's screenshot, letter badges, inline labels,
// wrapped stems and options, the app's header, footer and answer panel, each
// with the whole result the student pastes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/line_record.h"
#include "engine/line_roles.h"
#include "engine/lines.h"
#include "tests/engine/read_parts.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::crlfJoined;
using testing::expectRead;
using testing::ReadCase;
using testing::joined;
using testing::readable;

// The rows run through expectRead with default settings, so one row checks four things: the
// outcome is Converted, the source text equals the normalised clipboard, the output matches line
// for line, and the findings match apart from their ranges. A row that states no findings still
// asserts something, namely that the checks report nothing for its single question.
TEST(ReadQuestion, RealisticQuestions) {
  // The expected lists also pin the padding of short questions. Where there is an answer line and
  // there are fewer than four options, the result is filled up to D with 无: the true-or-false row
  // has A and B and gains C、无 and D、无, while the rows with six and eight options gain nothing.
  // Without an answer line there is no padding, so the row with 4 and 7 stops at B and expects a
  // NoAnswerLine finding instead. A new row has to spell out these fillers itself.
  const ReadCase cases[] = {
      // --- The app's letter badges, the option's text on the next lines.
      {"header, stem over two lines, result panel", Breaks::LF,
       {u"单选题", u"3/20", u"下列关于长江的说法，正确的是：长江是我国第一长",
        u"河，流经的省级行政区有（ ）", u"A", u"11个", u"B", u"12个", u"C", u"13个", u"D",
        u"14个", u"答题结果", u"未作答", u"正确答案：A"},
       {u"下列关于长江的说法，正确的是：长江是我国第一长河，流经的省级行政区有（ ）",
        u"A、11个", u"B、12个", u"C、13个", u"D、14个", u"正确答案：A"}},
      {"option over two lines", Breaks::LF,
       {u"4.下列诗句中，描写春天的是（ ）", u"A", u"春眠不觉晓，处处闻啼", u"鸟", u"B",
        u"接天莲叶无穷碧", u"C", u"停车坐爱枫林晚", u"D", u"窗含西岭千秋雪", u"正确答案：A"},
       {u"4.下列诗句中，描写春天的是（ ）", u"A、春眠不觉晓，处处闻啼鸟", u"B、接天莲叶无穷碧",
        u"C、停车坐爱枫林晚", u"D、窗含西岭千秋雪", u"正确答案：A"}},
      {"true or false with the student's wrong attempt", Breaks::CRLF,
       {u"判断题", u"月球是地球唯一的天然卫星。", u"A", u"对", u"B", u"错", u"答题结果",
        u"回答错误", u"你的答案：B", u"正确答案：A"},
       {u"月球是地球唯一的天然卫星。", u"A、对", u"B、错", u"C、无", u"D、无", u"正确答案：A"}},
      {"six options and an explanation over two lines", Breaks::LF,
       {u"多选题", u"下列属于哺乳动物的有（ ）", u"A", u"海豚", u"B", u"蝙蝠", u"C", u"企鹅",
        u"D", u"鲸", u"E", u"鸭嘴兽", u"F", u"鳄鱼", u"正确答案：ABDE", u"解析：企鹅是鸟类，鳄鱼是爬",
        u"行动物。"},
       {u"下列属于哺乳动物的有（ ）", u"A、海豚", u"B、蝙蝠", u"C、企鹅", u"D、鲸", u"E、鸭嘴兽",
        u"F、鳄鱼", u"正确答案：ABDE", u"解析：企鹅是鸟类，鳄鱼是爬行动物。"}},
      {"circled statements chosen among", Breaks::LF,
       {u"关于血液循环，下列说法正确的有（ ）", u"①动脉中流的都是动脉血；",
        u"②心脏是血液循环的动力器官；", u"A", u"①", u"B", u"②", u"C", u"①②", u"正确答案：B"},
       {u"关于血液循环，下列说法正确的有（ ）①动脉中流的都是动脉血；②心脏是血液循环的动力器官；",
        u"A、①", u"B、②", u"C、①②", u"D、无", u"正确答案：B"}},
      {"a number wrapped between its digits", Breaks::LF,
       {u"第5题/共20题", u"北京到上海的铁路距离约为13", u"18千米，高铁约需几小时？", u"A", u"4.5",
        u"B", u"8", u"C", u"12", u"D", u"24", u"正确答案：A"},
       {u"北京到上海的铁路距离约为1318千米，高铁约需几小时？", u"A、4.5", u"B、8", u"C、12",
        u"D、24", u"正确答案：A"}},
      {"badges with a mark, the answer mark with a space inside", Breaks::LF,
       {u"某地最低气温是-3℃，最高气温是5℃，温差是（ ）", u"A.", u"8℃", u"B.", u"2℃",
        u"正确 答案：A"},
       {u"某地最低气温是-3℃，最高气温是5℃，温差是（ ）", u"A、8℃", u"B、2℃", u"C、无", u"D、无",
        u"正确答案：A"}},
      {"a minus sign kept, bare badges", Breaks::LF,
       {u"某地最低气温是-3℃，最高气温是5℃，温差是（ ）", u"A", u"8℃", u"B", u"2℃", u"正确 答案：A"},
       {u"某地最低气温是-3℃，最高气温是5℃，温差是（ ）", u"A、8℃", u"B、2℃", u"C、无", u"D、无",
        u"正确答案：A"}},
      {"a badge's text that looks like something else", Breaks::LF,
       {u"下列哪个选项是字母B？", u"A", u"B", u"B", u"90分", u"C", u"12:30", u"D", u"提交",
        u"正确答案：A"},
       {u"下列哪个选项是字母B？", u"A、B", u"B、90分", u"C、12:30", u"D、提交", u"正确答案：A"}},
      {"the student's letter under the result heading", Breaks::CRLF,
       {u"7.水的化学式是", u"A", u"H2O", u"B", u"CO2", u"C", u"O2", u"D", u"NaCl", u"答题结果",
        u"B", u"正确答案：A"},
       {u"7.水的化学式是", u"A、H2O", u"B、CO2", u"C、O2", u"D、NaCl", u"正确答案：A"}},
      {"full-width badges", Breaks::LF,
       {u"光在真空中的传播速度约为（ ）", u"Ａ", u"3×10^8 m/s", u"Ｂ", u"3×10^5 m/s",
        u"正确答案：A", u""},
       {u"光在真空中的传播速度约为（ ）", u"A、3×10^8 m/s", u"B、3×10^5 m/s", u"C、无", u"D、无",
        u"正确答案：A"}},

      // --- Inline labels of every form.
      {"English, A. labels, stem over two lines", Breaks::LF,
       {u"Which value is closest to the square root of 2? Choose the", u"best answer.",
        u"A. 1.41", u"B. 1.73", u"C. 2.00", u"正确答案：A"},
       {u"Which value is closest to the square root of 2? Choose the best answer.", u"A、1.41",
        u"B、1.73", u"C、2.00", u"D、无", u"正确答案：A"}},
      {"(A) labels after a stem ending in 。", Breaks::LF,
       {u"（2）下列物质属于混合物的是（ ）。", u"(A) 氧气", u"(B) 海水", u"(C) 冰水", u"(D) 铜",
        u"正确答案：B"},
       {u"（2）下列物质属于混合物的是（ ）。", u"A、氧气", u"B、海水", u"C、冰水", u"D、铜",
        u"正确答案：B"}},
      {"（A） labels, full-width", Breaks::CRLF,
       {u"下列词语中没有错别字的一项是", u"（A）再接再励", u"（B）迫不急待", u"（C）一筹莫展",
        u"（D）谈笑风声", u"参考答案：C"},
       {u"下列词语中没有错别字的一项是", u"A、再接再励", u"B、迫不急待", u"C、一筹莫展",
        u"D、谈笑风声", u"参考答案：C"}},
      {"A． labels and options of decimals", Breaks::LF,
       {u"圆周率π精确到百分位是多少。", u"A．3.14", u"B．3.41", u"C．3.15", u"D．3.12",
        u"【答案】A"},
       {u"圆周率π精确到百分位是多少。", u"A、3.14", u"B、3.41", u"C、3.15", u"D、3.12",
        u"【答案】A"}},
      {"A、 labels, a stem that opens with a letter and header lines", Breaks::LF,
       {u"12:30", u"单选题 （2分）", u"A、B两城相距120千米，甲车每小时行40千米，要几小时？",
        u"A、2小时", u"B、3小时", u"C、4小时", u"D、5小时", u"正确答案：B", u"上一题 下一题"},
       {u"A、B两城相距120千米，甲车每小时行40千米，要几小时？", u"A、2小时", u"B、3小时",
        u"C、4小时", u"D、5小时", u"正确答案：B"}},
      {"labels followed by a space, an abbreviation", Breaks::LF,
       {u"Mr. Smith ______ to work by bus every day.", u"A go", u"B goes", u"正确答案：B"},
       {u"Mr. Smith ______ to work by bus every day.", u"A、go", u"B、goes", u"C、无", u"D、无",
        u"正确答案：B"}},
      {"A: labels and an English stem wrapped at a hyphen", Breaks::LF,
       {u"Choose the word that best completes the well-", u"known saying: Practice makes ___.",
        u"A: perfect", u"B: progress", u"C: people", u"D: plenty", u"答案：A"},
       {u"Choose the word that best completes the well-known saying: Practice makes ___.",
        u"A、perfect", u"B、progress", u"C、people", u"D、plenty", u"答案：A"}},
      {"A） labels, an option over two lines", Breaks::LF,
       {u"下列关于细胞的叙述，正确的是（ ）", u"A）细胞是生物体结构和功能的基本", u"单位",
        u"B）所有细胞都有细胞核", u"C）病毒由细胞构成", u"正确答案：A"},
       {u"下列关于细胞的叙述，正确的是（ ）", u"A、细胞是生物体结构和功能的基本单位",
        u"B、所有细胞都有细胞核", u"C、病毒由细胞构成", u"D、无", u"正确答案：A"}},
      {"full-width letters with 、", Breaks::LF,
       {u"【单选题】我国的首都是（ ）", u"Ａ、上海", u"Ｂ、北京", u"Ｃ、广州", u"Ｄ、深圳",
        u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、广州", u"D、深圳", u"正确答案：B"}},
      {"eight options", Breaks::LF,
       {u"多项选择题", u"下列属于公民基本义务的有（ ）", u"A.依法纳税", u"B.服兵役",
        u"C.受教育", u"D.劳动", u"E.遵守宪法", u"F.维护国家统一", u"G.言论自由", u"H.宗教信仰自由",
        u"正确答案：ABCDEF"},
       {u"下列属于公民基本义务的有（ ）", u"A、依法纳税", u"B、服兵役", u"C、受教育", u"D、劳动",
        u"E、遵守宪法", u"F、维护国家统一", u"G、言论自由", u"H、宗教信仰自由",
        u"正确答案：ABCDEF"}},

      // --- The answer panel in its forms.
      {"the answer mark with the answer on the next line", Breaks::LF,
       {u"下列哪个是偶数？", u"A", u"3", u"B", u"4", u"C", u"5", u"正确答案", u"B"},
       {u"下列哪个是偶数？", u"A、3", u"B、4", u"C、5", u"D、无", u"正确答案B"}},
      {"answer and attempt on one line", Breaks::LF,
       {u"第3题 判断题", u"水在0℃时一定结冰。", u"A", u"正确", u"B", u"错误",
        u"正确答案：B　你的答案：A", u"得分：0"},
       {u"水在0℃时一定结冰。", u"A、正确", u"B、错误", u"C、无", u"D、无", u"正确答案：B"}},
      {"an explanation under its own heading", Breaks::CRLF,
       {u"单选题（分值：2分）", u"“床前明月光”的作者是（ ）", u"A", u"杜甫", u"B", u"李白", u"C",
        u"白居易", u"D", u"王维", u"回答正确", u"正确答案：B", u"解析", u"出自李白的《静夜思》。",
        u"收藏"},
       {u"“床前明月光”的作者是（ ）", u"A、杜甫", u"B、李白", u"C、白居易", u"D、王维",
        u"正确答案：B", u"出自李白的《静夜思》。"}},
      {"答案解析 after the answer, in English", Breaks::LF,
       {u"What is the capital of Australia?", u"A. Sydney", u"B. Melbourne", u"C. Canberra",
        u"D. Perth", u"正确答案：C", u"答案解析：Canberra has been the capital since",
        u"1913."},
       {u"What is the capital of Australia?", u"A、Sydney", u"B、Melbourne", u"C、Canberra",
        u"D、Perth", u"正确答案：C", u"答案解析：Canberra has been the capital since 1913."}},
      {"the answer inside the explanation", Breaks::LF,
       {u"1+1等于几？", u"A", u"1", u"B", u"2", u"C", u"3", u"解析：", u"一加一等于二。",
        u"正确答案：B"},
       {u"1+1等于几？", u"A、1", u"B、2", u"C、3", u"D、无", u"正确答案：B", u"解析：一加一等于二。"}},
      {"no answer line: no fillers", Breaks::LF,
       {u"下列是质数的是", u"A. 4", u"B. 7", u"上一题", u"下一题"},
       {u"下列是质数的是", u"A、4", u"B、7"},
       {{FindingKind::NoAnswerLine, u""}}},

      // --- No option letters: the fixed stages, the stem by the joining rule.
      {"options without letters", Breaks::LF,
       {u"下列哪个是质数。", u"4", u"7", u"9", u"正确答案：B"},
       {u"下列哪个是质数。", u"A、4", u"B、7", u"C、9", u"D、无", u"正确答案：B"}},

      // --- Line ends, spaces and the user's "|".
      {"lone CR line ends, spaces around the lines", Breaks::CR,
       {u"  下列哪种是可再生能源？　", u"A ", u"  煤炭", u"B", u"风能", u"", u"正确答案：B  "},
       {u"下列哪种是可再生能源？", u"A、煤炭", u"B、风能", u"C、无", u"D、无", u"正确答案：B"}},
      {"a typed bar keeps a line that looks like an option in the stem", Breaks::LF,
       {u"阅读下列句子：", u"A. 他跑得很快。", u"这句话中的“快”是什么词？|", u"A. 名词",
        u"B. 形容词", u"C. 动词", u"正确答案：B"},
       {u"阅读下列句子：A. 他跑得很快。这句话中的“快”是什么词？", u"A、名词", u"B、形容词",
        u"C、动词", u"D、无", u"正确答案：B"}},
      {"a stem that only asks, no period anywhere", Breaks::LF,
       {u"以下哪个是正确答案？", u"A", u"甲", u"B", u"乙", u"正确答案：A"},
       {u"以下哪个是正确答案？", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：A"}},
  };
  // expectRead uses EXPECT checks under a SCOPED_TRACE of the row's name, so one failing row is
  // reported by name and the rows after it still run.
  for (const ReadCase& c : cases) expectRead(c);
}

// Several questions in one text, each written as it is on its own, a blank
// line between two.
TEST(ReadQuestion, SeveralQuestions) {
  // The findings hold one inner list per question, in the order of the questions, so their number
  // is asserted as well: {{}, {}} means two questions with nothing found, {{}} means one. That is
  // how the row whose explanation goes through A. and B. proves that those lines opened no second
  // question. An empty string in expected becomes the blank line between two questions, because
  // joining around it gives two CRLFs in a row.
  const struct {
    const char* name;
    Breaks breaks;
    std::initializer_list<std::u16string_view> clipboard;
    std::initializer_list<std::u16string_view> expected;
    std::vector<std::vector<Finding>> findings;
  } cases[] = {
      {"a second question after the first one's answer line", Breaks::LF,
       {u"1.太阳从哪边升起？", u"A、东", u"B、西", u"正确答案：A", u"2.一年有几个季节？", u"A、四",
        u"B、三", u"正确答案：A"},
       {u"1.太阳从哪边升起？", u"A、东", u"B、西", u"C、无", u"D、无", u"正确答案：A", u"",
        u"2.一年有几个季节？", u"A、四", u"B、三", u"C、无", u"D、无", u"正确答案：A"},
       {{}, {}}},
      {"spaced counters above each stem", Breaks::CRLF,
       {u"第 1 题 / 共 40 题", u"1.太阳从哪边升起？", u"A、东", u"B、西", u"正确答案：A",
        u"第 2 题 / 共 40 题", u"2.一年有几个季节？", u"A、四", u"B、三", u"正确答案：A"},
       {u"1.太阳从哪边升起？", u"A、东", u"B、西", u"C、无", u"D、无", u"正确答案：A", u"",
        u"2.一年有几个季节？", u"A、四", u"B、三", u"C、无", u"D、无", u"正确答案：A"},
       {{}, {}}},
      {"after an explanation, the stem after the last sentence", Breaks::LF,
       {u"地球绕什么转？", u"A. 太阳", u"B. 月亮", u"正确答案：A", u"解析：地球绕太阳公转。",
        u"月球绕地球转。", u"水的沸点约为多少", u"摄氏度？", u"A. 100", u"B. 50", u"正确答案：A"},
       {u"地球绕什么转？", u"A、太阳", u"B、月亮", u"C、无", u"D、无", u"正确答案：A",
        u"解析：地球绕太阳公转。月球绕地球转。", u"", u"水的沸点约为多少摄氏度？", u"A、100",
        u"B、50", u"C、无", u"D、无", u"正确答案：A"},
       {{}, {{FindingKind::GuessedStemStart, u""}}}},
      {"an explanation that goes through the options stays one", Breaks::LF,
       {u"下列说法正确的是", u"A. 甲", u"B. 乙", u"正确答案：B", u"解析：", u"A. 甲是错的；",
        u"B. 乙是对的。"},
       {u"下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：A. 甲是错的；B. 乙是对的。"},
       {{}}},
      {"the next number after a question numbered 1", Breaks::LF,
       {u"1.下列是水果的是", u"A. 苹果", u"B. 白菜", u"解析：苹果是水果", u"2.下列是蔬菜的是",
        u"A. 白菜", u"B. 苹果", u"正确答案：A"},
       {u"1.下列是水果的是", u"A、苹果", u"B、白菜", u"解析：苹果是水果", u"",
        u"2.下列是蔬菜的是", u"A、白菜", u"B、苹果", u"C、无", u"D、无", u"正确答案：A"},
       {{{FindingKind::NoAnswerLine, u""}}, {}}},
  };
  // This loop compares the output and the findings only. It can't go through expectRead, which
  // wraps a row's findings as those of one question, and unlike that helper it checks neither the
  // outcome nor the source text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The ReadCase exists only so that clipboardText can join the lines with the row's line end;
    // its own findings stay empty and are not looked at. Copying an initializer_list does not copy
    // its elements, so read refers to arrays that belong to cases and must not outlive it.
    const ReadCase read{c.name, c.breaks, c.clipboard, c.expected};
    const ConversionResult result = convertChoiceQuestion(testing::clipboardText(read), {});
    // An empty entry between two questions turns into CRLF CRLF here, so a missing or doubled
    // blank line fails the comparison below.
    const std::u16string expected = crlfJoined(c.expected);
    EXPECT_EQ(result.outputText, expected) << readable(result.outputText) << "\nexpected\n"
                                           << readable(expected);
    // Comparing the nested vectors checks the number of questions, the order of the findings
    // within each and their contents. The ranges are cleared first because the rows do not state
    // them; a row compared without this step would fail as soon as a finding carried a place.
    EXPECT_EQ(testing::withoutRanges(result.findings), c.findings);
  }
}

// Each step changes as little as possible from the default settings and expects the whole result
// again, so an effect that spills over into another part of the question shows up as well.
TEST(ReadQuestion, SettingsOnARecognisedQuestion) {
  // Only the clipboard and the line ends of this case are reused, which is why its expected list
  // is empty. The text has a stem over two lines, an option A over two lines, two options and an
  // answer line, so flattening, labels and fillers each have something to act on. Its ① at the end
  // of a stem line comes out as _____ in each expectation that reuses it.
  const ReadCase wrapped = {
      "wrapped", Breaks::LF,
      {u"单选题", u"下列说法正确的是①", u"（ ）", u"A", u"甲乙", u"丙", u"B", u"丁", u"正确答案：A",
       u"解析：见课本"},
      {}};
  ConversionSettings stemLines;
  // With flattening off only the stem keeps its line break: （ ） stays on a line of its own, while
  // 甲乙 and 丙 are still joined into option A. The joining of option lines therefore does not depend
  // on this setting.
  stemLines.flattenStem = false;
  expectRead({"Check1 unticked: the stem keeps its lines", wrapped.breaks, wrapped.clipboard,
              {u"下列说法正确的是_____", u"（ ）", u"A、甲乙丙", u"B、丁", u"C、无", u"D、无",
               u"正确答案：A", u"解析：见课本"}},
             stemLines);
  ConversionSettings noLabels;
  // Switching labels off also switches off the fillers: the question has two options and an answer
  // line, which would otherwise bring C、无 and D、无, yet the result goes straight from 丁 to the
  // answer line.
  noLabels.labelOptions = false;
  expectRead({"Check2 unticked: no labels, no fillers", wrapped.breaks, wrapped.clipboard,
              {u"下列说法正确的是_____（ ）", u"甲乙丙", u"丁", u"正确答案：A", u"解析：见课本"}},
             noLabels);
  // Without labels an option's line is its letter, so an empty one keeps its place.
  ConversionSettings emptiesOptionA = noLabels;
  // This overwrites whatever the row at index 4 held by default, and the settings are a copy of
  // noLabels, so labels stay off. Replacing 甲 by nothing leaves option A empty. The expected
  // result has an empty second line, which keeps 乙 in B's position and the answer B pointing at
  // it; dropping the line would make 乙 look like A. The loss is still reported, as EmptyOption for
  // A.
  emptiesOptionA.rows[4] = {u"甲", u""};
  expectRead({"Check2 unticked: an empty option keeps its line", Breaks::LF,
              {u"下列哪个对？", u"A", u"甲", u"B", u"乙", u"正确答案：B"},
              {u"下列哪个对？", u"", u"乙", u"正确答案：B"},
              {{FindingKind::EmptyOption, u"A"}}},
             emptiesOptionA);
  // A user's own row acts as typed on the options side, the answer line included.
  ConversionSettings shorterMark;
  // The row shortens 正确答案：A to 答案：A, and the fillers C、无 and D、无 are still expected. The shortened
  // line therefore has to go on counting as an answer line after the replacement.
  shorterMark.rows[7] = {u"正确答案", u"答案"};
  expectRead({"a user's row on the answer line", wrapped.breaks, wrapped.clipboard,
              {u"下列说法正确的是_____（ ）", u"A、甲乙丙", u"B、丁", u"C、无", u"D、无", u"答案：A",
               u"解析：见课本"}},
             shorterMark);
  // Row 6 finds a line-end hyphen in an option and joins it, in the stem too.
  expectRead({"row 6 joins a line-end hyphen", Breaks::LF,
              {u"Which is a well-", u"known fact?", u"A. The sun is hot-", u"ter than ice",
               u"B. Ice is warm", u"正确答案：A"},
              {u"Which is a wellknown fact?", u"A、The sun is hotter than ice", u"B、Ice is warm",
               u"C、无", u"D、无", u"正确答案：A"}});
  // A row that empties the answer line leaves no answer line, and no fillers.
  ConversionSettings emptiesAnswer;
  // The search text is the complete answer line, so nothing of it is left. The result then has to
  // match that of a clipboard that never had an answer line: two options, no padding, and a
  // NoAnswerLine finding, although the reading did see an answer.
  emptiesAnswer.rows[0] = {u"正确答案：A", u""};
  expectRead({"a row empties the answer line", Breaks::LF,
              {u"Q", u"A", u"x", u"B", u"y", u"正确答案：A"}, {u"Q", u"A、x", u"B、y"},
              {{FindingKind::NoAnswerLine, u""}}},
             emptiesAnswer);
  // The separator plays no part: the stem ends where option A starts.
  ConversionSettings otherSeparator;
  // The full-width ？ occurs nowhere in this clipboard, whose stem ends in an ASCII question mark.
  // A split that relied on the separator would find no end of the stem, yet the expected result is
  // the ordinary one.
  otherSeparator.separatorText = std::u16string(u"？");  // GCC 12 misreads a plain assignment (-Wrestrict)
  expectRead({"the separator box is not needed", Breaks::LF,
              {u"Which is larger?", u"A. 2", u"B. 3", u"正确答案：B"},
              {u"Which is larger?", u"A、2", u"B、3", u"C、无", u"D、无", u"正确答案：B"}},
             otherSeparator);
}

// --- The rules of the reading, one table each --------------------------------

// Texts that the reading finds no options in go the way of the stages before
// it; these are the texts it must not take for a question of options.
TEST(ReadQuestion, TextsWithoutRecognisedOptions) {
  // Each text fails a different condition for options. In "A、x\nB、y" the first line belongs to the
  // stem, so the only marker left is B, which cannot open a run. In "Q\nA、x\n(B) y" the letters
  // are in order but their forms differ. In the text with the bar, a proper run stands on the
  // stem's side of it and so does not count.
  const struct {
    const char* name;
    std::u16string text;
  } cases[] = {
      {"no markers", u"下列哪个是质数。\n4\n7\n9\n正确答案：B"},
      {"option A alone", u"Q\nA、x\n正确答案：A"},
      {"letters out of order", u"Q\nB、x\nA、y"},
      {"a form changing between A and B", u"Q\nA、x\n(B) y"},
      {"the stem's own first line never opens A", u"A、x\nB、y"},
      {"markers only before the typed bar", u"Q\nA、x\nB、y\n|"},
      {"a letter past H", u"Q\nI、x\nJ、y"},
      {"a letter run inside a word", u"Q\nAB\nBC"},
      {"empty", u""},
      {"app lines only", u"单选题\n1/20\n上一题 下一题"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // recognised() is true once the reading yields at least one option piece. The check says
    // nothing about the other parts, so a text may still have a stem or an answer here.
    EXPECT_FALSE(testing::ReadParts(c.text).recognised());
  }
}

// Where several runs could be the options.
TEST(ReadQuestion, TheLongestRunIsTheOptions) {
  // Two rows show the walk best. In "Q\nA、x\nC、y\nB、z" the run waits for B after A, so C、y becomes
  // a second line of option A and B、z then continues the run, which gives two options. In
  // "Q\nA\nB\nB\nC" the bare A takes the next line as its text, whatever it looks like; the second
  // B is the badge and C is its text. A run of three can also lose to one of two, when it has no
  // stem of its own.
  const struct {
    const char* name;
    std::u16string text;
    std::size_t options;
    Lines firstOption;
  } cases[] = {
      {"a lone A again starts the run anew", u"Q\nA、x\nA、y\nB、z", 2, {u"y"}},
      // Each run with a stem of its own is a question; one without is the text
      // of the question before it.
      {"a run without a stem of its own", u"Q\nA、x\nB、y\nA. p\nB. q\nC. r", 2, {u"x"}},
      {"of equal runs the first", u"Q\nA、x\nB、y\nA. p\nB. q", 2, {u"x"}},
      {"a letter out of turn is text", u"Q\nA、x\nC、y\nB、z", 2, {u"x", u"C、y"}},
      {"the answer line ends a run", u"Q\nA、x\n正确答案：A\nB、y\nC、z", 0, {}},
      {"a badge's text is never a marker", u"Q\nA\nB\nB\nC", 2, {u"B"}},
      {"nothing in an explanation opens a run",
       u"Q\nA. x\nB. y\n解析：\nA. 1\nB. 2\nC. 3", 2, {u"x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ReadParts layout(c.text);
    // The count is an ASSERT because options[0] is read below and must exist. A mismatch leaves
    // the whole test, so the rows after it do not run.
    ASSERT_EQ(layout.options.size(), c.options);
    // The row that expects no options has no first option to compare, and indexing the empty
    // vector would be undefined.
    if (c.options > 0) {
      EXPECT_EQ(layout.options[0], c.firstOption);
    }
  }
}

// One text passes through the roles in turn, so that the borders between them are tested together:
// where the stem gives way to the options, the options to the answer panel, and the answer to the
// explanation.
TEST(ReadQuestion, ThePartsOfTheLayout) {
  // App lines are mixed in at several places. 【多选题】 is taken off the front of a line whose
  // remainder, 下列, stays in the stem, while 第2题 goes as a whole line. 交卷 stands in the middle of
  // the explanation and must vanish without ending it, so that 所以 still belongs there.
  const testing::ReadParts layout(
      u"【多选题】 下列\n第2题\n说法\nA\n甲\n12:03\n乙\nB. 丙\nB\n丁\n戊\n答题结果\n对\n"
      u"正确答案：AB\n附注\n解析：因为\n交卷\n所以");
  EXPECT_EQ(layout.stem, (Lines{u"下列", u"说法"}));
  ASSERT_EQ(layout.options.size(), 2u);
  // Among the options a time is the option's text; a letter out of turn too.
  EXPECT_EQ(layout.options[0], (Lines{u"甲", u"12:03", u"乙", u"B. 丙"}));
  // The bare B opens this option because the run began with a bare A; "B. 丙" just before it has
  // another form and stayed with A. The heading 答题结果 ends the options, and 对 below it turns up in
  // none of the parts checked here.
  EXPECT_EQ(layout.options[1], (Lines{u"丁", u"戊"}));
  EXPECT_EQ(layout.answer, u"正确答案：AB");
  EXPECT_EQ(layout.explanation, (Lines{u"解析：因为", u"所以"}));
  // 附注 stands between the answer line and the heading of the explanation and belongs to neither.
  // It has to survive as a kept line rather than be dropped or attached to the answer.
  EXPECT_EQ(layout.kept, (Lines{u"附注"}));
}

// The answer is checked as the reading delivers it, before the replacement rows of the settings
// could act on it.
TEST(ReadQuestion, AnswerLines) {
  // An expected nullopt means that the reading produced no answer piece at all. That differs from
  // a mark without a letter: "正确答案\n你的答案：B" still gives 正确答案, because the line after it belongs to
  // the student's attempt and is not joined on, whereas in "正确答案：\nD" it is joined and gives
  // 正确答案：D.
  const struct {
    const char* name;
    std::u16string panel;
    std::optional<std::u16string> answer;
  } cases[] = {
      {"the mark and the answer", u"正确答案：A", u"正确答案：A"},
      {"spaces inside the mark closed up", u"正 确 答案：AC", u"正确答案：AC"},
      {"written from the mark", u"回答错误，正确答案：B", u"正确答案：B"},
      {"cut at the student's attempt", u"正确答案：A　你的答案：B", u"正确答案：A"},
      {"the next line joined", u"正确答案：\nD", u"正确答案：D"},
      {"the next line not taken when it is the panel's", u"正确答案\n你的答案：B", u"正确答案"},
      {"reference answer", u"参考答案：B", u"参考答案：B"},
      {"bracketed mark", u"【答案】C", u"【答案】C"},
      {"opening 答案：", u"答案：D", u"答案：D"},
      {"opening 答案:", u"答案: D", u"答案: D"},
      {"the first answer line is the answer", u"正确答案：A\n正确答案：B", u"正确答案：A"},
      // An answer line begins with its mark: after a letter, or after the
      // explanation's heading, the mark is no answer line's.
      {"a letter before the mark", u"你的答案：A\nC、正确答案：B", std::nullopt},
      {"a letter before the mark after the app's line", u"收藏\nD. 正确答案：B", std::nullopt},
      {"a mark after the explanation's heading", u"解析：因为\n解析：正确答案D", std::nullopt},
      {"the next line not taken when it is an answer line", u"答案：\n正确答案：B", u"答案："},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is put behind the smallest question that is recognised, a stem and two options, so
    // that its lines are read as a panel and not as stem or options. The joined text is a
    // temporary that ends with this statement; what is compared afterwards must be owned by layout
    // and not be a view into it.
    const testing::ReadParts layout(u"Q\nA、x\nB、y\n" + c.panel);
    // ReadParts overwrites answer with each answer piece it meets, so the last one would win. The
    // row with two answer lines expects A, which shows that the second line did not become an
    // answer piece.
    EXPECT_EQ(layout.answer, c.answer);
  }
  // "答案：" is the mark only where it opens a line: "我的答案：" is the student's.
  EXPECT_EQ(testing::ReadParts(u"Q\nA、x\nB、y\n我的答案：A").answer, std::nullopt);
}

TEST(AppLines, Table) {
  // A line counts as the app's only when it consists of such tokens from end to end. "12:30  单选题
  // （2分） 3/20" is four of them and passes; 单选题下列 starts with one but goes on with words of a
  // question and fails, as does 20分钟, which merely begins like 20分.
  const struct {
    std::u16string_view line;
    bool expected;
  } cases[] = {
      {u"单选题", true},
      {u"【多选题】", true},
      {u"[判断题]", true},
      {u"不定项选择题", true},
      {u"3/20", true},
      {u"第3题", true},
      {u"第5题/共20题", true},
      {u"2分", true},
      {u"（2分）", true},
      {u"(0.5分)", true},
      {u"分值：2分", true},
      {u"（分值：2分）", true},
      {u"12:03", true},
      {u"9:30", true},
      {u"上一题 下一题", true},
      {u"交卷", true},
      {u"提交", true},
      {u"收藏", true},
      {u"单选题（分值：2分）", true},
      {u"第3题 判断题", true},
      {u"12:30  单选题 （2分） 3/20", true},
      // Not the app's: words of a question, or a token with more after it.
      {u"单选题下列", false},
      {u"20分钟", false},
      {u"12:3", false},
      {u"123:45", false},
      {u"3/", false},
      {u"第题", false},
      {u"解析几何", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(readable(c.line));
    // The role depends on the place: 12:03 is the app's clock in the stem, which is asked here,
    // but plain text among the options, as the test of the layout's parts expects. The empty row
    // is decided by the first condition alone and does not reach recordOf.
    EXPECT_EQ(!c.line.empty() && isScreenRole(roleAt(recordOf(c.line), Place::Stem)), c.expected);
  }
}

TEST(JoiningRule, Table) {
  // The characters on both sides of a break decide what replaces it. 63 and 00 meet as digits and
  // close up to 6300, 3 and kg get a space, and a break next to a Chinese character or mark gets
  // none. A hyphen directly after a letter joins without a space and is kept, giving well-known;
  // after a space, as in "red -", the space stays on both sides.
  const struct {
    const char* name;
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {"Chinese without a space", u"长江是我国第一长\n河", u"长江是我国第一长河"},
      {"a Chinese mark ends the line", u"Choose，\nthen", u"Choose，then"},
      {"a Chinese line after Latin", u"DNA\n分子", u"DNA分子"},
      {"Latin words with a space", u"Choose the\nbest", u"Choose the best"},
      {"digits meet", u"约63\n00千米", u"约6300千米"},
      {"a digit and a letter", u"3\nkg", u"3 kg"},
      {"a word wrapped at its hyphen", u"well-\nknown", u"well-known"},
      {"a hyphen after a space", u"red -\nblue", u"red - blue"},
      {"a minus sign kept", u"气温是-3℃", u"气温是-3℃"},
      {"quotes and circled numbers", u"“床前\n明月光”\n①", u"“床前明月光”①"},
      {"an ellipsis", u"and so…\non", u"and so…on"},
      {"lines trimmed, blank ones skipped", u"  a \r\n\r\n\u3000b\t", u"a b"},
      {"clipboard CRLF as normalised", u"a\r\n\r\n\nb", u"a b"},
      {"lone CR", u"a\rb", u"a b"},
      {"the stem's bar stays", u"Q\nR|", u"Q R|"},
      {"empty", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The function is called directly, so no replacement row of the settings takes part. That is
    // why the hyphen of well-known survives here, while the row 6 case among the settings tests
    // loses its hyphen.
    const std::u16string got = flattenLines(c.text);
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

// A text of many lines opening "A": finding the runs looks at each line once.
TEST(ReadQuestion, ManyLinesOpeningA) {
  // Each new A restarts the run, as in the row with a lone A above, so 100000 possible starts lie
  // one after another. If the search scanned on to the end of the text from each of them, it would
  // look at about 5 billion lines. No time limit is asserted; such a change would show as a test
  // that takes very long.
  std::u16string text = u"Q";
  for (int i = 0; i < 100000; ++i) text.append(u"\nA、x");
  // This line turns the last A into a run of two. Without it the text would hold only lone As,
  // which are not recognised as options.
  text.append(u"\nB、y");
  const testing::ReadParts layout(text);
  // The count has to hold before options[1] is read, hence an ASSERT. It also shows that the
  // earlier A lines did not pile up as options of their own.
  ASSERT_EQ(layout.options.size(), 2u);
  EXPECT_EQ(layout.options[1], Lines{u"y"});
}

}  // namespace
}  // namespace quiztidy
