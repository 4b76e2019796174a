// Texts that hold several questions: a long screenshot of a review page, two
// questions of a scrolled list, a page of an exam paper. Each row gives the
// whole result, the questions one after another with a blank line between
// two, and what the checks find in each question; the rows are grouped by
// the sign that says where one question ends and the next begins.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::joined;
using testing::lineEndOf;
using testing::readable;
using Text = std::vector<std::u16string_view>;
using Findings = std::vector<std::vector<Finding>>;

using testing::expectSeveral;
using testing::SeveralCase;

// Expected on the later of two questions, when no sure sign told where its stem begins and the
// start was worked out from sentence ends or from the place of its option A. A row that expects an
// empty list there instead asserts that the boundary was sure, so swapping the two changes what
// the row tests even if the text stays the same.
const Finding kGuessed = {FindingKind::GuessedStemStart, u""};
// Expected on a question whose options run straight into the next stem. In this file it comes on
// the first question of a pair, together with kGuessed on the second, since a missing answer line
// also takes away the sign that would have ended the first question.
const Finding kNoAnswerLine = {FindingKind::NoAnswerLine, u""};

// --- Sure boundaries ------------------------------------------------------------

TEST(SeveralQuestions, TheNextNumberBeginsTheNextStem) {
  // Most of the second stems here are spread over two lines on purpose, because a guess would then
  // give a different text. In the first row no line of the explanation ends a sentence, so a guess
  // would start at the line right above A, "省级行政区是（ ）", and leave "2.我国面积最大的" to the explanation.
  // The number 2 after a question numbered 1 makes the stem start one line earlier, with no
  // finding.
  expectSeveral({
      {"badges, explanations without a period, the next stem over two lines", Breaks::LF,
       {u"1.下列河流中，注入太平洋的是（ ）", u"A", u"黄河", u"B", u"塔里木河", u"C", u"额尔齐斯河",
        u"D", u"雅鲁藏布江", u"正确答案：A", u"解析：黄河在山东注入渤海，渤海属于太平洋",
        u"2.我国面积最大的", u"省级行政区是（ ）", u"A", u"新疆", u"B", u"西藏", u"C", u"内蒙古",
        u"D", u"青海", u"正确答案：A", u"解析：新疆面积约166万平方千米"},
       {u"1.下列河流中，注入太平洋的是（ ）", u"A、黄河", u"B、塔里木河", u"C、额尔齐斯河",
        u"D、雅鲁藏布江", u"正确答案：A", u"解析：黄河在山东注入渤海，渤海属于太平洋", u"",
        u"2.我国面积最大的省级行政区是（ ）", u"A、新疆", u"B、西藏", u"C、内蒙古", u"D、青海",
        u"正确答案：A", u"解析：新疆面积约166万平方千米"},
       {{}, {}}},
      {"bracketed numbers, inline labels, CRLF", Breaks::CRLF,
       {u"（1）下列气体中，能供给呼吸的是（ ）", u"A. 氮气", u"B. 氧气", u"C. 二氧化碳",
        u"D. 氦气", u"正确答案：B", u"解析：氧气能供给呼吸，", u"氮气化学性质不活泼",
        u"（2）下列物质中，属于", u"混合物的是（ ）", u"A. 空气", u"B. 蒸馏水", u"C. 氧气",
        u"D. 铁", u"正确答案：A"},
       {u"（1）下列气体中，能供给呼吸的是（ ）", u"A、氮气", u"B、氧气", u"C、二氧化碳",
        u"D、氦气", u"正确答案：B", u"解析：氧气能供给呼吸，氮气化学性质不活泼", u"",
        u"（2）下列物质中，属于混合物的是（ ）", u"A、空气", u"B、蒸馏水", u"C、氧气", u"D、铁",
        u"正确答案：A"},
       {{}, {}}},
      {"English, numbered, a counter above the first stem", Breaks::LF,
       {u"Question 1 of 3", u"1. Which planet is the largest?", u"A. Mars", u"B. Venus",
        u"C. Jupiter", u"D. Mercury", u"Correct answer: C",
        u"Explanation: Jupiter is the largest planet", u"in the solar system",
        u"2. Which gas do plants take in", u"for photosynthesis?", u"A. Oxygen",
        u"B. Carbon dioxide", u"C. Nitrogen", u"D. Helium", u"Correct answer: B"},
       {u"1. Which planet is the largest?", u"A、Mars", u"B、Venus", u"C、Jupiter", u"D、Mercury",
        u"Correct answer: C", u"Explanation: Jupiter is the largest planet in the solar system",
        u"", u"2. Which gas do plants take in for photosynthesis?", u"A、Oxygen",
        u"B、Carbon dioxide", u"C、Nitrogen", u"D、Helium", u"Correct answer: B"},
       {{}, {}}},
      {"第N题, judgment with letters before four options", Breaks::CRLF,
       {u"第1题 水在标准大气压下100℃沸腾。", u"A、对", u"B、错", u"正确答案：A",
        u"解析：标准大气压下水的沸点是100℃", u"第2题 下列现象中，属于", u"液化的是（ ）",
        u"A、冰雪消融", u"B、露珠形成", u"C、湿衣晾干", u"D、樟脑丸变小", u"正确答案：B"},
       {u"第1题 水在标准大气压下100℃沸腾。", u"A、对", u"B、错", u"C、无", u"D、无",
        u"正确答案：A", u"解析：标准大气压下水的沸点是100℃", u"", u"第2题 下列现象中，属于液化的是（ ）",
        u"A、冰雪消融", u"B、露珠形成", u"C、湿衣晾干", u"D、樟脑丸变小", u"正确答案：B"},
       {{}, {}}},
      {"a review page of five, numbered, forms and kinds mixed", Breaks::LF,
       {u"1、我国的国球是（ ）", u"A. 足球", u"B. 乒乓球", u"C. 篮球", u"D. 排球",
        u"正确答案：B", u"2、下列属于可再生能源的有（ ）", u"A. 太阳能", u"B. 风能", u"C. 煤炭",
        u"D. 水能", u"正确答案：ABD", u"解析：煤炭是化石能源，不可再生",
        u"3、水在标准大气压下100℃沸腾。", u"A. 对", u"B. 错", u"正确答案：A",
        u"4、植物进行光合作用的", u"主要器官是（ ）", u"A", u"叶", u"B", u"根", u"C", u"茎",
        u"正确答案：A", u"解析：叶片含有大量叶绿体", u"5、地球自转的方向是（ ）", u"A、自东向西",
        u"B、自西向东", u"正确答案：B"},
       {u"1、我国的国球是（ ）", u"A、足球", u"B、乒乓球", u"C、篮球", u"D、排球", u"正确答案：B",
        u"", u"2、下列属于可再生能源的有（ ）", u"A、太阳能", u"B、风能", u"C、煤炭", u"D、水能",
        u"正确答案：ABD", u"解析：煤炭是化石能源，不可再生", u"", u"3、水在标准大气压下100℃沸腾。",
        u"A、对", u"B、错", u"C、无", u"D、无", u"正确答案：A", u"",
        u"4、植物进行光合作用的主要器官是（ ）", u"A、叶", u"B、根", u"C、茎", u"D、无",
        u"正确答案：A", u"解析：叶片含有大量叶绿体", u"", u"5、地球自转的方向是（ ）",
        u"A、自东向西", u"B、自西向东", u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}, {}, {}, {}}},
  });
}

// A counter or a question type between two questions does two jobs: it ends the explanation above
// it and is itself dropped from the result. The stem starts on the line below it, so "下列气体中，能供给"
// and "呼吸的是（ ）" come out as one line although the explanation before the counter has no closing
// period to go by.
TEST(SeveralQuestions, TheScreensOwnLineAfterAQuestion) {
  // The same kind of line at the very top, such as "1/10" or "单选题", is dropped without opening an
  // empty question before the first. In the judgment pair the bare lines "对" and "错" gain the
  // letters A and B and two fillers follow, while the answer line keeps the word "错" and is not
  // turned into a letter.
  expectSeveral({
      {"a spaced counter after the explanation", Breaks::CRLF,
       {u"第 1 题 / 共 20 题", u"下列物质中，属于纯净物的是（ ）", u"A. 空气", u"B. 海水",
        u"C. 蒸馏水", u"D. 石灰石", u"正确答案：C", u"解析：蒸馏水只含水一种物质",
        u"第 2 题 / 共 20 题", u"下列气体中，能供给", u"呼吸的是（ ）", u"A. 氮气", u"B. 氧气",
        u"C. 二氧化碳", u"D. 氦气", u"正确答案：B"},
       {u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、海水", u"C、蒸馏水", u"D、石灰石",
        u"正确答案：C", u"解析：蒸馏水只含水一种物质", u"", u"下列气体中，能供给呼吸的是（ ）",
        u"A、氮气", u"B、氧气", u"C、二氧化碳", u"D、氦气", u"正确答案：B"},
       {{}, {}}},
      {"a question type after the explanation, badges, then a judgment pair", Breaks::LF,
       {u"单选题", u"下列诗人中，被称为“诗圣”的是（ ）", u"A", u"李白", u"B", u"杜甫", u"C",
        u"白居易", u"D", u"王维", u"正确答案：B", u"解析：杜甫被后人称为“诗圣”", u"判断题",
        u"声音在真空中的传播速度", u"比在空气中快", u"对", u"错", u"正确答案：错"},
       {u"下列诗人中，被称为“诗圣”的是（ ）", u"A、李白", u"B、杜甫", u"C、白居易", u"D、王维",
        u"正确答案：B", u"解析：杜甫被后人称为“诗圣”", u"", u"声音在真空中的传播速度比在空气中快",
        u"A、对", u"B、错", u"C、无", u"D、无", u"正确答案：错"},
       {{}, {}}},
      {"a slash counter after an answer and its explanation, three questions", Breaks::LF,
       {u"1/10", u"我国最长的河流是（ ）", u"A、黄河", u"B、长江", u"C、珠江", u"正确答案：B",
        u"解析：长江全长约6300千米", u"2/10", u"我国最高的山峰", u"是（ ）", u"A、泰山",
        u"B、珠穆朗玛峰", u"C、华山", u"D、黄山", u"正确答案：B", u"解析：珠峰海拔8848.86米",
        u"3/10", u"我国面积最大的", u"淡水湖是（ ）", u"A、洞庭湖", u"B、鄱阳湖",
        u"正确答案：B"},
       {u"我国最长的河流是（ ）", u"A、黄河", u"B、长江", u"C、珠江", u"D、无", u"正确答案：B",
        u"解析：长江全长约6300千米", u"", u"我国最高的山峰是（ ）", u"A、泰山", u"B、珠穆朗玛峰",
        u"C、华山", u"D、黄山", u"正确答案：B", u"解析：珠峰海拔8848.86米", u"",
        u"我国面积最大的淡水湖是（ ）", u"A、洞庭湖", u"B、鄱阳湖", u"C、无", u"D、无",
        u"正确答案：B"},
       {{}, {}, {}}},
  });
}

// A line of the review panel closes the question above it and is dropped, and the next line that
// is not the screen's opens the next stem. After the last question such a line closes without
// opening: the final "难度：★★☆☆☆" of the first row leaves two questions, not an empty third. "考点："
// stands among these lines but is kept as part of its question's text.
TEST(SeveralQuestions, AReviewPanelLine) {
  // In the second row five lines between the explanation and the next stem vanish: the "易错项：A"
  // line, the buttons, the status bar and the chapter heading are taken by neither question.
  // "易错项：A" ends in an option letter, yet it must not change the answer line, which stays
  // "正确答案：B".
  expectSeveral({
      {"stars after the explanation, badges", Breaks::LF,
       {u"下列城市中，是我国首都的是（ ）", u"A", u"上海", u"B", u"北京", u"C", u"广州", u"D",
        u"深圳", u"正确答案：B", u"解析：北京是中华人民共和国的首都", u"难度：★☆☆☆☆",
        u"下列城市中，被称为", u"“春城”的是（ ）", u"A", u"昆明", u"B", u"拉萨", u"C", u"哈尔滨",
        u"D", u"兰州", u"正确答案：A", u"解析：昆明四季如春", u"难度：★★☆☆☆"},
       {u"下列城市中，是我国首都的是（ ）", u"A、上海", u"B、北京", u"C、广州", u"D、深圳",
        u"正确答案：B", u"解析：北京是中华人民共和国的首都", u"", u"下列城市中，被称为“春城”的是（ ）",
        u"A、昆明", u"B、拉萨", u"C、哈尔滨", u"D、兰州", u"正确答案：A", u"解析：昆明四季如春"},
       {{}, {}}},
      {"the status bar after the review panel's buttons", Breaks::CRLF,
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"正确答案：B", u"解析：北京是首都",
        u"易错项：A", u"纠错 笔记 评论", u"21:07 ⊙ 5G 58%", u"第三章 地球的运动", u"地球自转的方向是（ ）",
        u"A、自东向西", u"B、自西向东", u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"解析：北京是首都", u"", u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东",
        u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}}},
      {"English: Difficulty after the explanation, then True and False", Breaks::CRLF,
       {u"Which ocean is the largest?", u"A. Atlantic", u"B. Indian", u"C. Pacific",
        u"Answer: C", u"Explanation: The Pacific covers about a third of the Earth",
        u"Difficulty: Easy", u"The Sun is a star", u"that gives off its own light.", u"True",
        u"False", u"Correct answer: True"},
       {u"Which ocean is the largest?", u"A、Atlantic", u"B、Indian", u"C、Pacific", u"D、无",
        u"Answer: C", u"Explanation: The Pacific covers about a third of the Earth", u"",
        u"The Sun is a star that gives off its own light.", u"A、True", u"B、False", u"C、无",
        u"D、无", u"Correct answer: True"},
       {{}, {}}},
      {"考点 and the accuracy after the explanation: the key point stays the question's", Breaks::LF,
       {u"下列现象中，能说明分子在不停运动的是（ ）", u"A、扫地时尘土飞扬", u"B、花香四溢",
        u"C、雪花飘飘", u"D、柳絮飞舞", u"正确答案：B", u"解析：尘土、雪花和柳絮都是宏观物体",
        u"考点：分子的性质", u"全站正确率：76%", u"下列物质由原子直接", u"构成的是（ ）",
        u"A、水", u"B、铁", u"C、氧气", u"D、氯化钠", u"正确答案：B"},
       {u"下列现象中，能说明分子在不停运动的是（ ）", u"A、扫地时尘土飞扬", u"B、花香四溢",
        u"C、雪花飘飘", u"D、柳絮飞舞", u"正确答案：B", u"解析：尘土、雪花和柳絮都是宏观物体",
        u"考点：分子的性质", u"", u"下列物质由原子直接构成的是（ ）", u"A、水", u"B、铁",
        u"C、氧气", u"D、氯化钠", u"正确答案：B"},
       {{}, {}}},
  });
}

// After an answer line with no explanation, the next line that is not the panel's can only be a
// stem, so the boundary is sure and no finding is expected. The first row shows the gain: the stem
// starts at "地球上最大的海洋是", right below "正确答案：B", and not at "哪一个（ ）", the line above option A.
TEST(SeveralQuestions, AnAnswerLineWithNoExplanationAfterIt) {
  // In the second row "你的答案：A" and "回答错误" come between the answer and the next stem. Both are
  // passed over and dropped, so neither becomes the first line of the second stem, and the first
  // question keeps the answer B rather than the student's A.
  expectSeveral({
      {"three options, then four; the next stem over two lines", Breaks::CRLF,
       {u"人体最大的器官是（ ）", u"A、心脏", u"B、皮肤", u"C、肝脏", u"正确答案：B",
        u"地球上最大的海洋是", u"哪一个（ ）", u"A、大西洋", u"B、印度洋", u"C、太平洋",
        u"D、北冰洋", u"正确答案：C"},
       {u"人体最大的器官是（ ）", u"A、心脏", u"B、皮肤", u"C、肝脏", u"D、无", u"正确答案：B",
        u"", u"地球上最大的海洋是哪一个（ ）", u"A、大西洋", u"B、印度洋", u"C、太平洋",
        u"D、北冰洋", u"正确答案：C"},
       {{}, {}}},
      {"the student's attempt after the answer is still the panel's", Breaks::LF,
       {u"我国的首都是（ ）", u"A", u"上海", u"B", u"北京", u"正确答案：B", u"你的答案：A",
        u"回答错误", u"下列属于", u"哺乳动物的是（ ）", u"A", u"鲸", u"B", u"鲨鱼", u"C", u"海龟",
        u"正确答案：A"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B", u"",
        u"下列属于哺乳动物的是（ ）", u"A、鲸", u"B、鲨鱼", u"C、海龟", u"D、无", u"正确答案：A"},
       {{}, {}}},
      {"English, answers only", Breaks::CRLF,
       {u"Which animal is a mammal?", u"A. Shark", u"B. Whale", u"Correct answer: B",
        u"Which metal is liquid", u"at room temperature?", u"A. Iron", u"B. Mercury", u"C. Gold",
        u"Correct answer: B"},
       {u"Which animal is a mammal?", u"A、Shark", u"B、Whale", u"C、无", u"D、无",
        u"Correct answer: B", u"", u"Which metal is liquid at room temperature?", u"A、Iron",
        u"B、Mercury", u"C、Gold", u"D、无", u"Correct answer: B"},
       {{}, {}}},
  });
}

// Two conditions for a number to count as a sure boundary are tested from their failing side: it
// must be a question number and not the start of a figure, and the question before it must be
// numbered too. Where either fails, the boundary falls back to a guess and the second question
// carries the finding.
TEST(SeveralQuestions, AFigureIsNoNumber) {
  // In the first row "2.0cm" would fit as the number after 1, but the digit behind the point makes
  // it a measurement, so the line joins the explanation. In the second row the first question has
  // no number, so "2.下列属于" is no sign. No earlier line ends a sentence, so the guess takes the
  // line right above A, and the stem comes out as "两栖动物的是（ ）" alone.
  expectSeveral({
      {"2.0cm after a question numbered 1 is the explanation's", Breaks::CRLF,
       {u"1.用刻度尺测量铅笔的长度，读数正确的是（ ）", u"A. 5.2cm", u"B. 5.20cm", u"C. 52mm",
        u"D. 0.052m", u"正确答案：B", u"解析：读数要估读到分度值的下一位，",
        u"2.0cm与2cm的意义不同", u"下列长度单位中，最大的是（ ）", u"A. 千米", u"B. 米",
        u"C. 厘米", u"D. 毫米", u"正确答案：A"},
       {u"1.用刻度尺测量铅笔的长度，读数正确的是（ ）", u"A、5.2cm", u"B、5.20cm", u"C、52mm",
        u"D、0.052m", u"正确答案：B", u"解析：读数要估读到分度值的下一位，2.0cm与2cm的意义不同", u"",
        u"下列长度单位中，最大的是（ ）", u"A、千米", u"B、米", u"C、厘米", u"D、毫米",
        u"正确答案：A"},
       {{}, {kGuessed}}},
      {"a number after an unnumbered question is no sure sign", Breaks::LF,
       {u"下列属于哺乳动物的是（ ）", u"A. 鲸", u"B. 鲨鱼", u"正确答案：A",
        u"解析：鲸用肺呼吸，胎生哺乳", u"2.下列属于", u"两栖动物的是（ ）", u"A. 青蛙", u"B. 蛇",
        u"正确答案：A"},
       {u"下列属于哺乳动物的是（ ）", u"A、鲸", u"B、鲨鱼", u"C、无", u"D、无", u"正确答案：A",
        u"解析：鲸用肺呼吸，胎生哺乳2.下列属于", u"", u"两栖动物的是（ ）", u"A、青蛙", u"B、蛇",
        u"C、无", u"D、无", u"正确答案：A"},
       {{}, {kGuessed}}},
  });
}

// --- Guessed boundaries -------------------------------------------------------------

TEST(SeveralQuestions, GuessedAfterAnExplanation) {
  // The guess looks at the lines between the explanation's start and the next option A. The stem
  // begins below the last of them that ends a sentence; if none does, it is the single line right
  // above A. In the first row "西安、兰州和太原都不在长江边。" is that last sentence end, so both lines after it
  // form the stem. The line right above A belongs to the stem whatever its ending: "as the Red
  // Planet?" closes with a question mark and is still kept there.
  expectSeveral({
      {"the stem after the explanation's last sentence", Breaks::LF,
       {u"下列城市中，位于长江沿岸的是（ ）", u"A、武汉", u"B、西安", u"C、兰州", u"D、太原",
        u"正确答案：A", u"解析：武汉位于长江与汉江交汇处，", u"西安、兰州和太原都不在长江边。",
        u"黄河是我国第二长河，下列关于", u"黄河的说法，正确的是（ ）", u"A、注入黄海",
        u"B、流经九个省区", u"C、是我国第一长河", u"D、发源于天山", u"正确答案：B"},
       {u"下列城市中，位于长江沿岸的是（ ）", u"A、武汉", u"B、西安", u"C、兰州", u"D、太原",
        u"正确答案：A", u"解析：武汉位于长江与汉江交汇处，西安、兰州和太原都不在长江边。", u"",
        u"黄河是我国第二长河，下列关于黄河的说法，正确的是（ ）", u"A、注入黄海",
        u"B、流经九个省区", u"C、是我国第一长河", u"D、发源于天山", u"正确答案：B"},
       {{}, {kGuessed}}},
      {"a sentence closed by a quote ends the explanation", Breaks::CRLF,
       {u"下列诗句中，描写春天的是（ ）", u"A. 春眠不觉晓", u"B. 床前明月光", u"C. 白日依山尽",
        u"正确答案：A", u"解析：孟浩然写道", u"“春眠不觉晓，处处闻啼鸟。”", u"下列诗人中，",
        u"被称为“诗仙”的是（ ）", u"A. 杜甫", u"B. 李白", u"正确答案：B"},
       {u"下列诗句中，描写春天的是（ ）", u"A、春眠不觉晓", u"B、床前明月光", u"C、白日依山尽",
        u"D、无", u"正确答案：A", u"解析：孟浩然写道“春眠不觉晓，处处闻啼鸟。”", u"",
        u"下列诗人中，被称为“诗仙”的是（ ）", u"A、杜甫", u"B、李白", u"C、无", u"D、无",
        u"正确答案：B"},
       {{}, {kGuessed}}},
      {"no sentence ends: the line right before A", Breaks::CRLF,
       {u"下列属于哺乳动物的是（ ）", u"A. 鲸", u"B. 鲨鱼", u"C. 海龟", u"D. 企鹅",
        u"正确答案：A", u"解析：鲸用肺呼吸，", u"胎生哺乳", u"下列属于两栖动物的是（ ）",
        u"A. 青蛙", u"B. 蛇", u"C. 鳄鱼", u"D. 乌龟", u"正确答案：A"},
       {u"下列属于哺乳动物的是（ ）", u"A、鲸", u"B、鲨鱼", u"C、海龟", u"D、企鹅", u"正确答案：A",
        u"解析：鲸用肺呼吸，胎生哺乳", u"", u"下列属于两栖动物的是（ ）", u"A、青蛙", u"B、蛇",
        u"C、鳄鱼", u"D、乌龟", u"正确答案：A"},
       {{}, {kGuessed}}},
      {"a full-width question mark ends the explanation's last sentence", Breaks::CRLF,
       {u"下列说法正确的是（ ）", u"A. 地球是平的", u"B. 地球绕太阳转", u"正确答案：B",
        u"解析：地球绕太阳公转，周期约一年。", u"你知道为什么吗？", u"下列星球中，",
        u"属于行星的是（ ）", u"A. 太阳", u"B. 火星", u"正确答案：B"},
       {u"下列说法正确的是（ ）", u"A、地球是平的", u"B、地球绕太阳转", u"C、无", u"D、无",
        u"正确答案：B", u"解析：地球绕太阳公转，周期约一年。你知道为什么吗？", u"",
        u"下列星球中，属于行星的是（ ）", u"A、太阳", u"B、火星", u"C、无", u"D、无",
        u"正确答案：B"},
       {{}, {kGuessed}}},
      {"English: the stem after the explanation's last sentence", Breaks::LF,
       {u"Which planet is closest to the Sun?", u"A. Venus", u"B. Mercury", u"C. Mars",
        u"Correct answer: B", u"Explanation: Mercury orbits the Sun", u"every 88 days.",
        u"Which planet is known", u"as the Red Planet?", u"A. Mars", u"B. Jupiter",
        u"Correct answer: A"},
       {u"Which planet is closest to the Sun?", u"A、Venus", u"B、Mercury", u"C、Mars", u"D、无",
        u"Correct answer: B", u"Explanation: Mercury orbits the Sun every 88 days.", u"",
        u"Which planet is known as the Red Planet?", u"A、Mars", u"B、Jupiter", u"C、无",
        u"D、无", u"Correct answer: A"},
       {{}, {kGuessed}}},
  });
}

// With no answer line the guess has to search from the last option on. After the badge option "深圳"
// no sentence ends, so the one line above the next A is the stem. In the second row the last
// option wraps onto "氧气。", which ends a sentence, so that line goes to option B and the two lines
// below it become the stem.
TEST(SeveralQuestions, GuessedAfterAQuestionWithoutAnswerLine) {
  // Fillers depend on the answer line as well. The unanswered question of the second row keeps its
  // two options and gets no "C、无" or "D、无", while the answered one after it, also with two
  // options, is filled up to D.
  expectSeveral({
      {"badges, the first question unanswered", Breaks::LF,
       {u"下列城市中，是我国首都的是（ ）", u"A", u"上海", u"B", u"北京", u"C", u"广州", u"D",
        u"深圳", u"下列城市中，位于海南岛的是（ ）", u"A", u"海口", u"B", u"厦门", u"C", u"青岛",
        u"D", u"大连", u"正确答案：A"},
       {u"下列城市中，是我国首都的是（ ）", u"A、上海", u"B、北京", u"C、广州", u"D、深圳", u"",
        u"下列城市中，位于海南岛的是（ ）", u"A、海口", u"B、厦门", u"C、青岛", u"D、大连",
        u"正确答案：A"},
       {{kNoAnswerLine}, {kGuessed}}},
      {"inline labels, a wrapped last option that ends a sentence", Breaks::CRLF,
       {u"关于光合作用，下列说法正确的是（ ）", u"A. 只在夜间进行", u"B. 需要光照，并释放",
        u"氧气。", u"我国的国球", u"是（ ）", u"A. 足球", u"B. 乒乓球", u"正确答案：B"},
       {u"关于光合作用，下列说法正确的是（ ）", u"A、只在夜间进行", u"B、需要光照，并释放氧气。",
        u"", u"我国的国球是（ ）", u"A、足球", u"B、乒乓球", u"C、无", u"D、无",
        u"正确答案：B"},
       {{kNoAnswerLine}, {kGuessed}}},
  });
}

// --- Runs that are no question of their own --------------------------------------------

TEST(SeveralQuestions, AnExplanationThroughTheOptionsStaysTheExplanation) {
  // A second run from A to D does not make a second question here: no stem stands above it, just
  // the heading of the explanation. The four lines are joined into one, and their labels stay as
  // typed, "A. " and not "A、", because they are text now and not options. The heading alone on its
  // line is dropped, and one empty list of findings confirms a single question.
  expectSeveral({
      {"A.…正确； B.…错误。 under a heading alone", Breaks::LF,
       {u"下列关于细胞的说法，正确的是（ ）", u"A. 细胞都有细胞壁", u"B. 细胞是生命活动的基本单位",
        u"C. 病毒由细胞构成", u"D. 细胞核内没有遗传物质", u"正确答案：B", u"【解析】",
        u"A. 动物细胞没有细胞壁，错误；", u"B. 细胞是生命活动的基本单位，正确；",
        u"C. 病毒没有细胞结构，错误；", u"D. 细胞核内有遗传物质，错误。"},
       {u"下列关于细胞的说法，正确的是（ ）", u"A、细胞都有细胞壁", u"B、细胞是生命活动的基本单位",
        u"C、病毒由细胞构成", u"D、细胞核内没有遗传物质", u"正确答案：B",
        u"A. 动物细胞没有细胞壁，错误；B. 细胞是生命活动的基本单位，正确；C. 病毒没有细胞结构，错误；D. "
        u"细胞核内有遗传物质，错误。"},
       {{}}},
  });
}

// A row of options cut where a later marker stands in its own letter's place is
// undone; the next question's markers are no later markers of this row.
TEST(SeveralQuestions, ARowOfOptionsStaysCutBeforeTheNextQuestion) {
  // The row "A. 7    B. 5" has to come out as the two options 7 and 5. A "B." on a line of its own
  // further down would speak against that cut, and each case puts one there: "B. 4" of the next
  // question in the first two, "B. 5也是质数" of the explanation in the third. The search for later
  // markers therefore has to stop at the answer line or, without one, at the next "A.".
  expectSeveral({
      {"the answer line ends the row's question before the next one's B.", Breaks::LF,
       {u"下列数中，最大的质数是（ ）", u"A. 7    B. 5", u"正确答案：A", u"下列数中，是偶数的是（ ）",
        u"A. 3", u"B. 4", u"正确答案：B"},
       {u"下列数中，最大的质数是（ ）", u"A、7", u"B、5", u"C、无", u"D、无", u"正确答案：A", u"",
        u"下列数中，是偶数的是（ ）", u"A、3", u"B、4", u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}}},
      {"the next question's A. ends the row's run, no answer line between", Breaks::CRLF,
       {u"下列数中，最大的质数是（ ）", u"A. 7    B. 5", u"下列数中，是偶数的是（ ）", u"A. 3",
        u"B. 4", u"正确答案：B"},
       {u"下列数中，最大的质数是（ ）", u"A、7", u"B、5", u"", u"下列数中，是偶数的是（ ）",
        u"A、3", u"B、4", u"C、无", u"D、无", u"正确答案：B"},
       {{kNoAnswerLine}, {kGuessed}}},
      {"a B. in the explanation after the answer line", Breaks::LF,
       {u"下列数中，最大的质数是（ ）", u"A. 7    B. 5", u"正确答案：A", u"【解析】",
        u"B. 5也是质数，但比7小。", u"下列数中，是偶数的是（ ）", u"A. 3", u"B. 4",
        u"正确答案：B"},
       {u"下列数中，最大的质数是（ ）", u"A、7", u"B、5", u"C、无", u"D、无", u"正确答案：A",
        u"B. 5也是质数，但比7小。", u"", u"下列数中，是偶数的是（ ）", u"A、3", u"B、4", u"C、无",
        u"D、无", u"正确答案：B"},
       {{}, {kGuessed}}},
  });
}

// --- Signs beside a boundary: the screen above a stem, the panel read first ---------

TEST(SeveralQuestions, SignsBesideABoundary) {
  // Whether a row expects kGuessed follows from what stands between the two questions. A statistic
  // such as "难度：" or "得分率：", a following number, or an answer line with no explanation makes the
  // boundary sure. An explanation with none of these after it leaves a guess, even where it ends
  // neatly with a period, as "北京是我国的首都。" does. The fillers are the same in both cases, so the
  // findings alone tell the two apart.
  expectSeveral({
      // The screen's own lines right above a stem are the next question's,
      // and dropped, whatever sign tells where it begins.
      {"the status bar and a heading above a numbered stem", Breaks::LF,
       {u"1.我国的首都是（ ）", u"A、上海", u"B、北京", u"正确答案：B", u"解析：北京是首都",
        u"10:07", u"5G 72%", u"第三章 地球的运动", u"2.地球自转的方向是（ ）", u"A、自东向西",
        u"B、自西向东", u"正确答案：B"},
       {u"1.我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"解析：北京是首都", u"", u"2.地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东",
        u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}}},
      {"a page title right below the status bar above a later stem", Breaks::CRLF,
       {u"1.我国的首都是（ ）", u"A、上海", u"B、北京", u"正确答案：B", u"解析：北京是首都",
        u"10:07", u"5G 72%", u"历史-真题", u"2.地球自转的方向是（ ）", u"A、自东向西",
        u"B、自西向东", u"正确答案：B"},
       {u"1.我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"解析：北京是首都", u"", u"2.地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东",
        u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}}},
      // A score under the next stem is the screen's, inside that question:
      // the sign before the stem has already said where it begins.
      {"a score under the next stem, after an answer line alone", Breaks::LF,
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"正确答案：B", u"地球自转的方向是（ ）",
        u"（3分）", u"A、自东向西", u"B、自西向东", u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B", u"",
        u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东", u"C、无", u"D、无",
        u"正确答案：B"},
       {{}, {}}},
      {"a score under the next stem, after a statistic of the review panel", Breaks::CRLF,
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"正确答案：B", u"解析：北京是首都",
        u"难度：★☆☆☆☆", u"地球自转的方向是（ ）", u"（3分）", u"A、自东向西", u"B、自西向东",
        u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"解析：北京是首都", u"", u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东",
        u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}}},
      // A mark with nothing after it takes the next line: that line is the
      // answer's, not the next stem's.
      {"an answer mark alone, its letter on the next line, an explanation", Breaks::LF,
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"正确答案：", u"B", u"解题思路",
        u"北京是我国的首都。", u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东",
        u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"北京是我国的首都。", u"", u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东",
        u"C、无", u"D、无", u"正确答案：B"},
       {{}, {kGuessed}}},
      // The lines after the options are read as the panel first: a button
      // line does not end the question before its answer.
      {"a button line between the last option and the answer", Breaks::CRLF,
       {u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、蒸馏水", u"查看解析", u"正确答案：B",
        u"解析：蒸馏水只含一种物质", u"难度：★★☆☆☆", u"下列气体中，能供给呼吸的是（ ）",
        u"A、氮气", u"B、氧气", u"正确答案：B"},
       {u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、蒸馏水", u"C、无", u"D、无",
        u"正确答案：B", u"解析：蒸馏水只含一种物质", u"", u"下列气体中，能供给呼吸的是（ ）",
        u"A、氮气", u"B、氧气", u"C、无", u"D、无", u"正确答案：B"},
       {{}, {}}},
      // The explanation's own line counts among the lines that end a sentence.
      {"an explanation of one line that ends its sentence, the stem over two", Breaks::LF,
       {u"下列属于哺乳动物的是（ ）", u"A. 鲸", u"B. 鲨鱼", u"正确答案：A",
        u"解析：鲸用肺呼吸，是哺乳动物。", u"下列属于两栖", u"动物的是（ ）", u"A. 青蛙", u"B. 蛇",
        u"正确答案：A"},
       {u"下列属于哺乳动物的是（ ）", u"A、鲸", u"B、鲨鱼", u"C、无", u"D、无", u"正确答案：A",
        u"解析：鲸用肺呼吸，是哺乳动物。", u"", u"下列属于两栖动物的是（ ）", u"A、青蛙", u"B、蛇",
        u"C、无", u"D、无", u"正确答案：A"},
       {{}, {kGuessed}}},
      // "得分率：" is a statistic of the review panel, not the student's score:
      // a sure boundary.
      {"得分率 after the explanation is the review panel's", Breaks::CRLF,
       {u"下列城市中，是我国首都的是（ ）", u"A、上海", u"B、北京", u"正确答案：B",
        u"解析：北京是首都", u"得分率：76%", u"下列城市中，被称为", u"“春城”的是（ ）", u"A、昆明",
        u"B、拉萨", u"正确答案：A"},
       {u"下列城市中，是我国首都的是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无",
        u"正确答案：B", u"解析：北京是首都", u"", u"下列城市中，被称为“春城”的是（ ）", u"A、昆明",
        u"B、拉萨", u"C、无", u"D、无", u"正确答案：A"},
       {{}, {}}},
      // A run inside the explanation is the explanation's text, and its lines
      // count among the lines that end a sentence.
      {"the explanation's options, then a question of its own", Breaks::CRLF,
       {u"下列说法正确的是（ ）", u"A、水是单质", u"B、氧气能助燃", u"正确答案：B",
        u"解析：逐项分析：", u"A、水是化合物，错误；", u"B、氧气能支持燃烧，正确。",
        u"下列物质属于", u"单质的是（ ）", u"A、水", u"B、铁", u"正确答案：B"},
       {u"下列说法正确的是（ ）", u"A、水是单质", u"B、氧气能助燃", u"C、无", u"D、无",
        u"正确答案：B", u"解析：逐项分析：A、水是化合物，错误；B、氧气能支持燃烧，正确。", u"",
        u"下列物质属于单质的是（ ）", u"A、水", u"B、铁", u"C、无", u"D、无", u"正确答案：B"},
       {{}, {kGuessed}}},
  });
}

// Guards against splitting too eagerly. The type line at the top and "难度：中等" at the end would each
// mark a boundary between two questions, and the explanation ends in a period, but no further
// options follow. The result must have no blank line at its end and no second list of findings.
TEST(SeveralQuestions, OneQuestionGivesWhatItGivesOnItsOwn) {
  expectSeveral({
      {"one question with its explanation and review panel", Breaks::LF,
       {u"单选题", u"我国最大的淡水湖是（ ）", u"A", u"洞庭湖", u"B", u"鄱阳湖", u"C", u"太湖",
        u"D", u"青海湖", u"正确答案：B", u"解析：鄱阳湖是我国最大的淡水湖。", u"难度：中等"},
       {u"我国最大的淡水湖是（ ）", u"A、洞庭湖", u"B、鄱阳湖", u"C、太湖", u"D、青海湖",
        u"正确答案：B", u"解析：鄱阳湖是我国最大的淡水湖。"},
       {{}}},
  });
}

// Each question of a text comes out as the text of that question alone
// would: its lines, its fillers, its findings.
TEST(SeveralQuestions, EachQuestionAsItComesOutAlone) {
  // Has no expected text, unlike the tables above: the converter's own result for each question
  // alone is the reference. A fault that changes both results alike passes here and has to be
  // caught by the rows with written-out text.
  struct Row {
    const char* name;
    Breaks breaks;
    std::vector<Text> questions;  // each one's lines, in the order they stand
  };
  // The boundaries in these rows have to be sure ones: numbers that follow each other in the
  // first, a review panel line and a question type in the second. A guessed boundary would add a
  // finding to the later question that it does not have when converted alone, and the comparison
  // would fail though the text was right.
  const Row rows[] = {
      {"numbered, badges and labels, with and without explanations", Breaks::LF,
       {{u"1.下列物质中，属于纯净物的是（ ）", u"A", u"空气", u"B", u"蒸馏水", u"正确答案：B",
         u"解析：蒸馏水只含一种物质"},
        {u"2.下列气体中，", u"能供给呼吸的是（ ）", u"A. 氮气", u"B. 氧气", u"C. 氦气",
         u"正确答案：B"},
        {u"3.声音在真空中传播得最快。", u"A、对", u"B、错", u"正确答案：B"}}},
      {"screen lines above each stem, the next question after a review panel", Breaks::CRLF,
       {{u"10:07", u"5G 72%", u"单选题", u"下列行星中，离太阳最近的是（ ）", u"A. 金星",
         u"B. 水星", u"C. 地球", u"D. 火星", u"正确答案：B", u"解析：水星离太阳最近",
         u"全站正确率：58%"},
        {u"多选题", u"下列属于哺乳动物的有（ ）", u"A. 海豚", u"B. 蝙蝠", u"C. 企鹅", u"D. 鸭嘴兽",
         u"正确答案：ABD"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Holds views, not copies of the text. They point at string literals, so they stay valid for
    // the whole test.
    Text all;
    std::u16string expected;
    Findings findings;
    for (const Text& question : row.questions) {
      // Nothing is put between two questions, neither a blank line nor a mark, so the converter
      // has to find each boundary from the lines themselves.
      all.insert(all.end(), question.begin(), question.end());
      const ConversionResult alone =
          convertChoiceQuestion(joined(question, lineEndOf(row.breaks)), {});
      // The comparison needs one list per question: a lone question that was split in two would
      // shift the lists after it, and front() on an empty vector is undefined. ASSERT ends the
      // whole test at once, so the rows after a failing one are not run.
      ASSERT_EQ(alone.findings.size(), 1u);
      // The first break ends the last line of the question before and the second makes the blank
      // line. Both are CRLF even for the row whose input uses LF, since the result does not take
      // over the line breaks of the input. The check for an empty text keeps the separator from
      // standing above the first question.
      if (!expected.empty()) expected.append(u"\r\n\r\n");
      expected.append(alone.outputText);
      findings.push_back(alone.findings.front());
    }
    // Uses the same default settings as the single conversions; with other settings the two
    // results could differ for reasons unrelated to the splitting.
    const ConversionResult result = convertChoiceQuestion(joined(all, lineEndOf(row.breaks)), {});
    // Compares inside EXPECT_TRUE so that a failure prints both texts through readable. Being an
    // EXPECT, it lets the findings be checked even when the text differs.
    EXPECT_TRUE(result.outputText == expected) << "actual\n  " << readable(result.outputText)
                                               << "\nexpected\n  " << readable(expected);
    // Ranges are left out on both sides because a later question stands further down in the whole
    // text than it does alone, so positions could not agree. Kind, text and order of the findings
    // still have to.
    EXPECT_EQ(testing::withoutRanges(result.findings), testing::withoutRanges(findings));
  }
}

}  // namespace
}  // namespace quiztidy
