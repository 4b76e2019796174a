// Questions copied from whole screenshots of quiz apps: the phone's status bar
// and the app's title bar, counters, timers and headings above the stem; the
// buttons under the options; badges that recognition misread or read together
// with their text; marks that change from line to line; several options on
// one row; lower-case labels; judgment questions without letters; ticks by
// the options; every answer mark and explanation heading; the review panel;
// a "|" that belongs to mathematics; English apps. Each row gives the whole
// result the student pastes and what the checks find in it; the rows under
// "where a family must not reach" hold real content that looks like the
// screen's own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "engine/lines.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::expectScreen;
using testing::expectScreens;
using testing::readable;
using testing::ScreenCase;
using Text = std::vector<std::u16string_view>;
using More = std::initializer_list<std::u16string_view>;


// The lines of `first`, then those of `more`.
Text operator+(Text first, More more) {
  // `first` is taken by value, so the question that many rows share stays as it was and only the
  // copy grows. The added views point at string literals, which live for the whole program, so
  // they outlast the temporary list that carried them. Both operand types are names for std
  // templates, so argument lookup would not find this operator; it is found because the tests
  // stand in the same namespace.
  first.insert(first.end(), more);
  return first;
}

// Expected where no line of the screen gives an answer and no option carries a tick. It also comes
// after AnswerInStem and AnswerInOption, because a mark buried in other text is reported but does
// not count as an answer line. The second value is empty here; other findings name a letter in it,
// as LetterFromTwin names B.
const Finding kNoAnswerLine = {FindingKind::NoAnswerLine, u""};
// Goes with a result whose last line, such as 正确答案：B, was built from the ticks and stands nowhere
// on the screen, so the finding marks the letter as inferred. Where the screen has an answer line
// as well, the ticks are dropped and this finding is not expected.
const Finding kAnswerFromTicks = {FindingKind::AnswerFromTicks, u""};

// --- The screen's own lines above the stem ----------------------------------

TEST(ScreenQuestions, StatusBarTitleBarCountersAndHeadingsAboveTheStem) {
  // The lines above the stem must vanish, or they would be joined to its front as wrapped text.
  // Options are expected as a letter and 、 whatever mark followed the letter, and a badge alone
  // takes the next line: A then 黄河 gives A、黄河. Fewer than four options are filled up to D: 心脏, 皮肤
  // and 肝脏 make A to C, so D、无 follows. The answer line keeps the app's wording, 答案：B staying
  // 答案：B, and a question number such as 1. stays with its stem.
  expectScreens({
      {"the status bar over two lines, a title bar, badges", Breaks::LF,
       {u"10:07", u"5G 72%", u"‹ 返回 章节练习", u"下列河流中，注入太平洋的是（ ）", u"A", u"黄河",
        u"B", u"塔里木河", u"C", u"额尔齐斯河", u"D", u"雅鲁藏布江", u"正确答案：A"},
       {u"下列河流中，注入太平洋的是（ ）", u"A、黄河", u"B、塔里木河", u"C、额尔齐斯河",
        u"D、雅鲁藏布江", u"正确答案：A"}},
      {"carrier, icons, an afternoon clock; a title bar with its button", Breaks::CRLF,
       {u"中国移动 ıl 令 下午3:25 4G 67%", u"< 模拟考试 交卷",
        u"1.下列关于地球自转的说法，正确的是（ ）", u"A. 方向自东向西", u"B. 周期约为24小时",
        u"C. 产生了四季变化", u"D. 绕太阳旋转", u"正确答案：B"},
       {u"1.下列关于地球自转的说法，正确的是（ ）", u"A、方向自东向西", u"B、周期约为24小时",
        u"C、产生了四季变化", u"D、绕太阳旋转", u"正确答案：B"}},
      {"a page title without a navigation word, first below the status bar", Breaks::LF,
       {u"21:07 ⊙ 5G 58%", u"地理 · 每日一练", u"地球公转产生的现象是（ ）", u"A、昼夜交替",
        u"B、四季变化", u"C、日月升落", u"D、潮起潮落", u"答案：B"},
       {u"地球公转产生的现象是（ ）", u"A、昼夜交替", u"B、四季变化", u"C、日月升落",
        u"D、潮起潮落", u"答案：B"}},
      {"Wi-Fi, a battery, the close button and a page title", Breaks::CRLF,
       {u"9:30 Wi-Fi 100%", u"× 错题本 更多", u"人体最大的器官是（ ）", u"A", u"心脏", u"B",
        u"皮肤", u"C", u"肝脏", u"正确答案：B"},
       {u"人体最大的器官是（ ）", u"A、心脏", u"B、皮肤", u"C、肝脏", u"D、无", u"正确答案：B"}},
      {"a chapter heading, a timer, a counter with spaces", Breaks::LF,
       {u"第三章 地球的运动", u"剩余 08:41", u"第 7 题 / 共 40 题", u"地球自转的方向是（ ）",
        u"A", u"自东向西", u"B", u"自西向东", u"C", u"自南向北", u"D", u"自北向南",
        u"正确答案：B"},
       {u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东", u"C、自南向北", u"D、自北向南",
        u"正确答案：B"}},
      {"an exam-section heading with its note, a bracketed counter, a long timer", Breaks::CRLF,
       {u"二、多项选择题（本大题共10小题，每小题2分，共20分）", u"(7/40)", u"剩余时间 00:12:30",
        u"下列能源中，属于可再生能源的有（ ）", u"A、太阳能", u"B、风能", u"C、石油", u"D、水能",
        u"正确答案：ABD"},
       {u"下列能源中，属于可再生能源的有（ ）", u"A、太阳能", u"B、风能", u"C、石油",
        u"D、水能", u"正确答案：ABD"}},
      {"a unit heading, a countdown, the questions' count, a spaced counter", Breaks::LF,
       {u"第2单元 人体的营养", u"倒计时 5:00", u"用时 02:15", u"共40题", u"7 / 40",
        u"人体最主要的供能物质是（ ）", u"A. 糖类", u"B. 脂肪", u"C. 蛋白质", u"D. 维生素",
        u"正确答案：A"},
       {u"人体最主要的供能物质是（ ）", u"A、糖类", u"B、脂肪", u"C、蛋白质", u"D、维生素",
        u"正确答案：A"}},
      {"a statistic before the stem", Breaks::CRLF,
       {u"全站正确率：58%", u"难度：★★☆☆☆", u"下列行星中，离太阳最近的是（ ）", u"A. 金星", u"B. 水星",
        u"C. 地球", u"D. 火星", u"正确答案：B"},
       {u"下列行星中，离太阳最近的是（ ）", u"A、金星", u"B、水星", u"C、地球", u"D、火星",
        u"正确答案：B"}},
      {"an exam-section heading with a period and no note, a section heading", Breaks::LF,
       {u"三.判断题", u"第一节", u"声音在真空中传播得最快。", u"A", u"对", u"B", u"错",
        u"正确答案：B"},
       {u"声音在真空中传播得最快。", u"A、对", u"B、错", u"C、无", u"D、无", u"正确答案：B"}},
  });
}

// --- The buttons under the options -------------------------------------------

TEST(ScreenQuestions, ButtonsUnderTheOptions) {
  // These words must neither be joined to the option above them nor become options. In the first
  // row D would otherwise read 石灰石查看解析显示答案. A count goes with its button, so 评论 12 between A and B
  // disappears and B is still the next letter due. The counters 12/40 and 7 / 40 go too when they
  // stand by buttons. Under WhereAFamilyMustNotReach, 1/16 and 分享 have the same shapes but finish
  // a wrapped option, so a rule widened here has to hold against that table as well.
  expectScreens({
      {"查看解析 and 显示答案 end the last option, 收起解析 after the answer", Breaks::LF,
       {u"单选题", u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、海水", u"C、蒸馏水",
        u"D、石灰石", u"查看解析", u"显示答案", u"正确答案：C", u"收起解析"},
       {u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、海水", u"C、蒸馏水", u"D、石灰石",
        u"正确答案：C"}},
      {"加入错题本 after a badge's text, buttons with counts after the answer", Breaks::CRLF,
       {u"多选题", u"下列属于哺乳动物的有（ ）", u"A", u"海豚", u"B", u"蝙蝠", u"C", u"企鹅",
        u"加入错题本", u"正确答案：AB", u"讨论 5  分享"},
       {u"下列属于哺乳动物的有（ ）", u"A、海豚", u"B、蝙蝠", u"C、企鹅", u"D、无",
        u"正确答案：AB"}},
      {"a counter after 查看解析 under the last option", Breaks::CRLF,
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河", u"查看解析",
        u"12/40", u"正确答案：B"},
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河", u"正确答案：B"}},
      {"a counter between the previous and next buttons after the answer", Breaks::LF,
       {u"下列哪个是偶数？", u"A. 3", u"B. 4", u"C. 5", u"正确答案：B", u"上一题 7 / 40 下一题"},
       {u"下列哪个是偶数？", u"A、3", u"B、4", u"C、5", u"D、无", u"正确答案：B"}},
      {"a button with its count between two options", Breaks::CRLF,
       {u"下列动物中，会飞的是（ ）", u"A、企鹅", u"评论 12", u"B、蝙蝠", u"正确答案：B"},
       {u"下列动物中，会飞的是（ ）", u"A、企鹅", u"B、蝙蝠", u"C、无", u"D、无", u"正确答案：B"}},
      {"short button words one a line after a longer one", Breaks::LF,
       {u"我国的国球是（ ）", u"A. 足球", u"B. 乒乓球", u"C. 篮球", u"D. 排球", u"加入错题本",
        u"笔记", u"反馈", u"正确答案：B"},
       {u"我国的国球是（ ）", u"A、足球", u"B、乒乓球", u"C、篮球", u"D、排球", u"正确答案：B"}},
  });
}

// --- The review panel after the explanation ----------------------------------

TEST(ScreenQuestions, TheReviewPanel) {
  // The result has a fixed order: answer, explanation, then 考点 or 知识点, even where the app shows
  // 【考点】 before 【解析】. A heading alone, such as 解析, is dropped and its text stays; a heading with
  // text on its line is kept. The A in 易错项：A must not count as the answer. With 难度 between B and
  // C, only A and B are options, C and D are filled with 无, and the lines of 珠江 and 淮河 follow the
  // answer line; UnnamedLine then quotes just the first of those two.
  expectScreens({
      {"考点, stars, rates, the likely wrong option, the toolbar", Breaks::LF,
       {u"下列诗人中，被称为“诗圣”的是（ ）", u"A", u"李白", u"B", u"杜甫", u"C", u"白居易", u"D",
        u"王维", u"回答正确", u"正确答案：B", u"解析：杜甫被后人称为“诗圣”，他的诗被称为",
        u"“诗史”。", u"考点：唐代诗人", u"难度：★★★☆☆", u"全站正确率：58%", u"易错项：A",
        u"纠错 笔记 评论"},
       {u"下列诗人中，被称为“诗圣”的是（ ）", u"A、李白", u"B、杜甫", u"C、白居易", u"D、王维",
        u"正确答案：B", u"解析：杜甫被后人称为“诗圣”，他的诗被称为“诗史”。", u"考点：唐代诗人"}},
      {"【考点】 wrapped, before the explanation; counts; a line no rule names", Breaks::CRLF,
       {u"3/20", u"下列现象中，能说明分子在不停运动的是（ ）", u"A、扫地时尘土飞扬", u"B、花香四溢",
        u"C、雪花飘飘", u"D、柳絮飞舞", u"正确答案：B", u"【考点】分子的性质，分子运动与宏观",
        u"物体运动的区别", u"【解析】尘土、雪花和柳絮都是宏观物体。", u"本题得分：2",
        u"作答人数：1024", u"得分率：76%", u"笔记(3)  评论 12", u"相关推荐"},
       {u"下列现象中，能说明分子在不停运动的是（ ）", u"A、扫地时尘土飞扬", u"B、花香四溢",
        u"C、雪花飘飘", u"D、柳絮飞舞", u"正确答案：B", u"【解析】尘土、雪花和柳絮都是宏观物体。",
        u"【考点】分子的性质，分子运动与宏观物体运动的区别", u"相关推荐"},
       {{FindingKind::UnnamedLine, u"", u"相关推荐"}}},
      {"知识点 after a heading alone, a word statistic, buttons one a line", Breaks::LF,
       {u"单选题", u"我国最大的淡水湖是（ ）", u"A", u"洞庭湖", u"B", u"鄱阳湖", u"C", u"太湖",
        u"D", u"青海湖", u"正确答案：B", u"解析", u"鄱阳湖是我国最大的淡水湖，青海湖是咸水湖。",
        u"知识点：中国的湖泊", u"难度：中等", u"加入错题本", u"笔记", u"分享"},
       {u"我国最大的淡水湖是（ ）", u"A、洞庭湖", u"B、鄱阳湖", u"C、太湖", u"D、青海湖",
        u"正确答案：B", u"鄱阳湖是我国最大的淡水湖，青海湖是咸水湖。", u"知识点：中国的湖泊"}},
      {"a statistic ends the options", Breaks::LF,
       {u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、海水", u"C、蒸馏水", u"D、石灰石",
        u"难度：★★☆☆☆", u"正确答案：C"},
       {u"下列物质中，属于纯净物的是（ ）", u"A、空气", u"B、海水", u"C、蒸馏水", u"D、石灰石",
        u"正确答案：C"}},
      // The options end before the panel's statistic, also one that stands
      // between two of them: what follows it is kept, and said.
      {"a statistic between B and C ends the options", Breaks::LF,
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"难度：★★☆☆☆", u"C、珠江", u"D、淮河",
        u"正确答案：B"},
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、无", u"D、无", u"正确答案：B",
        u"C、珠江", u"D、淮河"},
       {{FindingKind::UnnamedLine, u"", u"C、珠江"}}},
      {"a statistic ends the explanation, with no 考点", Breaks::CRLF,
       {u"下列气体中，能供给呼吸的是（ ）", u"A. 氮气", u"B. 氧气", u"C. 二氧化碳", u"D. 氦气",
        u"正确答案：B", u"解析：氧气能供给呼吸。", u"正确率:91%", u"评论 3"},
       {u"下列气体中，能供给呼吸的是（ ）", u"A、氮气", u"B、氧气", u"C、二氧化碳", u"D、氦气",
        u"正确答案：B", u"解析：氧气能供给呼吸。"}},
  });
}

// --- Badges misread by recognition -------------------------------------------

TEST(ScreenQuestions, MisreadBadges) {
  // A twin is judged by the letter due at its place: after A that is B, so a line of 8 gives B、西安
  // and a finding that holds both B and 8. The sign ※ resembles no letter and is C only through
  // the D after it. The last rows show the limits. In 0.2千克 the 0 belongs to a number, and an 8
  // before the line B. ends option A, giving 每组人数不超过8. With 㐁 kept as text, D comes straight after
  // B, hence LetterOutOfTurn with BD.
  expectScreens({
      {"8 for B", Breaks::LF,
       {u"下列城市中，位于长江沿岸的是（ ）", u"A", u"武汉", u"8", u"西安", u"C", u"兰州", u"D",
        u"太原", u"正确答案：A"},
       {u"下列城市中，位于长江沿岸的是（ ）", u"A、武汉", u"B、西安", u"C、兰州", u"D、太原",
        u"正确答案：A"},
       {{FindingKind::LetterFromTwin, u"B", u"8"}}},
      {"0 for D on an inline label", Breaks::CRLF,
       {u"下列金属中，活动性最弱的是（ ）", u"A. 铁", u"B. 铜", u"C. 铝", u"0. 金",
        u"正确答案：D"},
       {u"下列金属中，活动性最弱的是（ ）", u"A、铁", u"B、铜", u"C、铝", u"D、金",
        u"正确答案：D"},
       {{FindingKind::LetterFromTwin, u"D", u"0"}}},
      {"O for D", Breaks::LF,
       {u"1个标准大气压下，水的沸点是（ ）", u"A", u"90℃", u"B", u"100℃", u"C", u"80℃", u"O",
        u"120℃", u"正确答案：B"},
       {u"1个标准大气压下，水的沸点是（ ）", u"A、90℃", u"B、100℃", u"C、80℃", u"D、120℃",
        u"正确答案：B"},
       {{FindingKind::LetterFromTwin, u"D", u"O"}}},
      {"c for C", Breaks::CRLF,
       {u"下列动物中，属于鸟类的是（ ）", u"A", u"蝙蝠", u"B", u"鲸", u"c", u"企鹅", u"D", u"鳄鱼",
        u"正确答案：C"},
       {u"下列动物中，属于鸟类的是（ ）", u"A、蝙蝠", u"B、鲸", u"C、企鹅", u"D、鳄鱼",
        u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"c"}}},
      {"( for C", Breaks::LF,
       {u"“海内存知己”的下一句是（ ）", u"A", u"天涯若比邻", u"B", u"无为在歧路", u"(",
        u"儿女共沾巾", u"D", u"城阙辅三秦", u"正确答案：A"},
       {u"“海内存知己”的下一句是（ ）", u"A、天涯若比邻", u"B、无为在歧路", u"C、儿女共沾巾",
        u"D、城阙辅三秦", u"正确答案：A"},
       {{FindingKind::LetterFromTwin, u"C", u"("}}},
      {"※ is C by its place: the next option opens D", Breaks::CRLF,
       {u"下列单位中，属于长度单位的是（ ）", u"A", u"千克", u"B", u"秒", u"※", u"米", u"D",
        u"安培", u"正确答案：C"},
       {u"下列单位中，属于长度单位的是（ ）", u"A、千克", u"B、秒", u"C、米", u"D、安培",
        u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"※"}}},
      {"13 for B and Q for D in an English app", Breaks::LF,
       {u"Which gas do plants take in for photosynthesis?", u"A", u"Oxygen", u"13",
        u"Carbon dioxide", u"C", u"Nitrogen", u"Q", u"Helium", u"Correct answer: B"},
       {u"Which gas do plants take in for photosynthesis?", u"A、Oxygen", u"B、Carbon dioxide",
        u"C、Nitrogen", u"D、Helium", u"Correct answer: B"},
       {{FindingKind::LetterFromTwin, u"B", u"13"}, {FindingKind::LetterFromTwin, u"D", u"Q"}}},
      {"G for C, the answer naming C", Breaks::LF,
       {u"下列是质数的是（ ）", u"A.", u"4", u"B.", u"6", u"G.", u"7", u"正确答案：C"},
       {u"下列是质数的是（ ）", u"A、4", u"B、6", u"C、7", u"D、无", u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"G"}}},
      {"c for C on inline labels", Breaks::CRLF,
       {u"下列动物中，属于鸟类的是（ ）", u"A、蝙蝠", u"B、鲸", u"c、企鹅", u"D、鳄鱼",
        u"正确答案：C"},
       {u"下列动物中，属于鸟类的是（ ）", u"A、蝙蝠", u"B、鲸", u"C、企鹅", u"D、鳄鱼",
        u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"c"}}},
      // Twins in brackets.
      {"c for C in brackets", Breaks::LF,
       {u"下列动物中，属于鸟类的是（ ）", u"(A) 蝙蝠", u"(B) 鲸", u"(c) 企鹅", u"(D) 鳄鱼",
        u"正确答案：C"},
       {u"下列动物中，属于鸟类的是（ ）", u"A、蝙蝠", u"B、鲸", u"C、企鹅", u"D、鳄鱼",
        u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"c"}}},
      {"0 for D in full-width brackets", Breaks::CRLF,
       {u"下列金属中，活动性最弱的是（ ）", u"（A）铁", u"（B）铜", u"（C）铝", u"（0）金",
        u"正确答案：D"},
       {u"下列金属中，活动性最弱的是（ ）", u"A、铁", u"B、铜", u"C、铝", u"D、金",
        u"正确答案：D"},
       {{FindingKind::LetterFromTwin, u"D", u"0"}}},
      {"8 for B in brackets", Breaks::LF,
       {u"下列城市中，位于长江沿岸的是（ ）", u"(A) 武汉", u"(8) 西安", u"(C) 兰州",
        u"正确答案：A"},
       {u"下列城市中，位于长江沿岸的是（ ）", u"A、武汉", u"B、西安", u"C、兰州", u"D、无",
        u"正确答案：A"},
       {{FindingKind::LetterFromTwin, u"B", u"8"}}},
      // Where a twin is not a letter.
      {"a decimal that opens a wrapped line is no twin of D", Breaks::LF,
       {u"一个苹果大约重（ ）", u"A. 2千克", u"B. 20千克", u"C. 约为", u"0.2千克",
        u"正确答案：C"},
       {u"一个苹果大约重（ ）", u"A、2千克", u"B、20千克", u"C、约为0.2千克", u"D、无",
        u"正确答案：C"}},
      {"an ideograph of extension A in C's place is the option's text", Breaks::CRLF,
       {u"下列汉字中，读音为qiū的是（ ）", u"A", u"丘", u"B", u"秋", u"㐁", u"D", u"邱",
        u"正确答案：A"},
       {u"下列汉字中，读音为qiū的是（ ）", u"A、丘", u"B、秋㐁邱", u"C、无", u"D、无",
        u"正确答案：A"},
       {{FindingKind::LetterOutOfTurn, u"BD"}}},
      {"a twin is no letter when the due letter opens a line before the next marker",
       Breaks::LF,
       {u"下列说法符合规定的是（ ）", u"A.", u"每组人数不超过", u"8", u"B.", u"每组人数超过",
        u"10", u"正确答案：A"},
       {u"下列说法符合规定的是（ ）", u"A、每组人数不超过8", u"B、每组人数超过10", u"C、无",
        u"D、无", u"正确答案：A"}},
  });
}

// --- A badge read together with its text -------------------------------------

TEST(ScreenQuestions, GluedBadges) {
  // With no mark after the letter, a run of letters in order is what shows that these are labels.
  // The letters are split from digits as from words, so A1840年 gives A、1840年. Three in order are
  // enough: C算盘和珠 takes 算 from the next line, and D is filled with 无. In the last row A北京 and B上海
  // go into the stem and the options come from 对 and 错; reading the two letters as options would
  // cut the sentence about 卡片A off from its stem.
  expectScreens({
      {"badge and word as one", Breaks::LF,
       {u"下列建筑中，不在北京的是（ ）", u"A长城", u"B故宫", u"C布达拉宫", u"D颐和园",
        u"正确答案：C"},
       {u"下列建筑中，不在北京的是（ ）", u"A、长城", u"B、故宫", u"C、布达拉宫", u"D、颐和园",
        u"正确答案：C"}},
      {"badge and year as one", Breaks::CRLF,
       {u"第一次鸦片战争爆发于（ ）", u"A1840年", u"B1842年", u"C1856年", u"D1860年",
        u"正确答案：A"},
       {u"第一次鸦片战争爆发于（ ）", u"A、1840年", u"B、1842年", u"C、1856年", u"D、1860年",
        u"正确答案：A"}},
      {"three glued badges, one option wrapped", Breaks::LF,
       {u"下列属于我国古代四大发明的是（ ）", u"A造纸术", u"B地动仪", u"C算盘和珠", u"算",
        u"答案：A"},
       {u"下列属于我国古代四大发明的是（ ）", u"A、造纸术", u"B、地动仪", u"C、算盘和珠算",
        u"D、无", u"答案：A"}},
      // Two are no run: a stem's own lines open "A" and "B" before a word.
      {"two glued badges in a stem are its text", Breaks::CRLF,
       {u"小明在两张卡片上写了城市名：", u"A北京", u"B上海", u"卡片A上写的是我国的首都。", u"对",
        u"错", u"正确答案：对"},
       {u"小明在两张卡片上写了城市名：A北京B上海卡片A上写的是我国的首都。", u"A、对", u"B、错",
        u"C、无", u"D、无", u"正确答案：对"}},
  });
}

// --- The mark changing from line to line -------------------------------------

TEST(ScreenQuestions, MarksChangingLineToLine) {
  // The mark has to be read afresh on each line. If option A fixed it for the rest, B．故宫 after
  // A.长城 would be taken for more of A's text. The forms all end as the letter and 、, and the space
  // behind a mark or bracket is not carried over: C 天坛, C: 7 and (C) 冰水 become C、天坛, C、7 and C、冰水.
  // In the row with the lost mark, the letter stands in turn between B、 and D、.
  expectScreens({
      {"A. B． C、 D.", Breaks::LF,
       {u"明清两代皇帝祭天的场所是（ ）", u"A.长城", u"B．故宫", u"C、天坛", u"D.颐和园",
        u"正确答案：C"},
       {u"明清两代皇帝祭天的场所是（ ）", u"A、长城", u"B、故宫", u"C、天坛", u"D、颐和园",
        u"正确答案：C"}},
      {"a lost mark: C 天坛", Breaks::CRLF,
       {u"明清两代皇帝祭天的场所是（ ）", u"A、长城", u"B、故宫", u"C 天坛", u"D、颐和园",
        u"正确答案：C"},
       {u"明清两代皇帝祭天的场所是（ ）", u"A、长城", u"B、故宫", u"C、天坛", u"D、颐和园",
        u"正确答案：C"}},
      {"English labels A) B. C: D)", Breaks::LF,
       {u"Which is a prime number?", u"A) 4", u"B. 6", u"C: 7", u"D) 9", u"Answer: C"},
       {u"Which is a prime number?", u"A、4", u"B、6", u"C、7", u"D、9", u"Answer: C"}},
      {"brackets of both widths", Breaks::CRLF,
       {u"下列物质属于混合物的是（ ）", u"(A) 氧气", u"（B）海水", u"(C) 冰水", u"（D）铜",
        u"正确答案：B"},
       {u"下列物质属于混合物的是（ ）", u"A、氧气", u"B、海水", u"C、冰水", u"D、铜",
        u"正确答案：B"}},
  });
}

// --- Several options on one row ----------------------------------------------

TEST(ScreenQuestions, SeveralOptionsOnOneRow) {
  // A row is cut before each further letter in order, and the gap is dropped: A. 4 and B. 6 on one
  // line give A、4 and B、6. The gap may be several spaces, a tab, an ideographic space or one plain
  // space, as in A:北京 B:上海. One space alone proves little, which the last two rows show. After 维生素
  // B、蛋白质 the next line opens B, and after Tom D.Lee it opens D; a cut there would give the same
  // letter twice, so the text stays whole.
  expectScreens({
      {"two to a row after spaces", Breaks::LF,
       {u"下列数中，是质数的是（ ）", u"A. 4    B. 6", u"C. 7    D. 9", u"正确答案：C"},
       {u"下列数中，是质数的是（ ）", u"A、4", u"B、6", u"C、7", u"D、9", u"正确答案：C"}},
      {"four to a row, one space before a mark and an ideograph", Breaks::CRLF,
       {u"我国的首都是（ ）", u"A:北京 B:上海 C:广州 D:深圳", u"正确答案：A"},
       {u"我国的首都是（ ）", u"A、北京", u"B、上海", u"C、广州", u"D、深圳", u"正确答案：A"}},
      {"tabs between English options", Breaks::LF,
       {u"Which word is a noun?", u"A. run\tB. happy", u"C. table\tD. quickly", u"Answer: C"},
       {u"Which word is a noun?", u"A、run", u"B、happy", u"C、table", u"D、quickly",
        u"Answer: C"}},
      {"an ideographic space between two options", Breaks::CRLF,
       {u"“春眠不觉晓”的作者是（ ）", u"A．孟浩然　B．李白", u"C．杜甫　D．王维", u"正确答案：A"},
       {u"“春眠不觉晓”的作者是（ ）", u"A、孟浩然", u"B、李白", u"C、杜甫", u"D、王维",
        u"正确答案：A"}},
      // Not a row of options.
      {"a vitamin's letter, when the next line opens B", Breaks::LF,
       {u"关于鸡蛋的营养，下列说法正确的是（ ）", u"A、富含维生素 B、蛋白质", u"B、不含任何脂肪",
        u"C、蛋黄没有营养", u"D、生吃比熟吃好", u"正确答案：A"},
       {u"关于鸡蛋的营养，下列说法正确的是（ ）", u"A、富含维生素 B、蛋白质", u"B、不含任何脂肪",
        u"C、蛋黄没有营养", u"D、生吃比熟吃好", u"正确答案：A"}},
      {"a middle initial: Tom D.Lee", Breaks::CRLF,
       {u"Who signed the letter?", u"A. Ann Smith", u"B. Bob Brown", u"C. Tom D.Lee",
        u"D. Nobody", u"Answer: C"},
       {u"Who signed the letter?", u"A、Ann Smith", u"B、Bob Brown", u"C、Tom D.Lee",
        u"D、Nobody", u"Answer: C"}},
  });
}

// --- Lower-case labels -------------------------------------------------------

TEST(ScreenQuestions, LowerCaseLabels) {
  // Labels are raised to capitals in the result, which lets the answer line's capital name an
  // option: Answer: B points at b. dog, now B、dog. In the last row both cases appear. The capitals
  // A. to D. are the options, so the four lines a. to d. belong to the stem and are joined to it
  // with nothing between, their letters and periods left as they were. Taking the first run of
  // letters as the options would turn the statements into A to D and leave the real choices over.
  expectScreens({
      {"a. b. c. d.", Breaks::LF,
       {u"Choose the animal that barks.", u"a. cat", u"b. dog", u"c. bird", u"d. fish",
        u"Answer: B"},
       {u"Choose the animal that barks.", u"A、cat", u"B、dog", u"C、bird", u"D、fish",
        u"Answer: B"}},
      {"(a) (b) (c) (d)", Breaks::CRLF,
       {u"下列单词中，表示颜色的是（ ）", u"(a) red", u"(b) run", u"(c) rice", u"(d) read",
        u"正确答案：A"},
       {u"下列单词中，表示颜色的是（ ）", u"A、red", u"B、run", u"C、rice", u"D、read",
        u"正确答案：A"}},
      {"a) b) c)", Breaks::LF,
       {u"Which of these is a fruit?", u"a) carrot", u"b) apple", u"c) potato",
        u"Correct answer: B"},
       {u"Which of these is a fruit?", u"A、carrot", u"B、apple", u"C、potato", u"D、无",
        u"Correct answer: B"}},
      // Statements a to d in the stem, chosen among by capital options.
      {"a stem listing statements a to d", Breaks::CRLF,
       {u"下列说法中正确的是（ ）", u"a.水由氢、氧两种元素组成", u"b.分子是保持物质化学性质的最小粒子",
        u"c.原子不可再分", u"d.空气是纯净物", u"A. ab", u"B. bcd", u"C. ac", u"D. abd",
        u"正确答案：A"},
       {u"下列说法中正确的是（ ）a.水由氢、氧两种元素组成b.分子是保持物质化学性质的最小粒子c.原子不可再分d.空气是纯净物",
        u"A、ab", u"B、bcd", u"C、ac", u"D、abd", u"正确答案：A"}},
  });
}

// --- A judgment question without letters -------------------------------------

TEST(ScreenQuestions, JudgmentPairsWithoutLetters) {
  // Two bare lines of opposite words close the stem and become A and B in the order they stand.
  // The answer keeps its word, so 正确答案：正确 is not turned into 正确答案：A. In the English row the line
  // True or False is the question's type and goes, while the separate lines True and False are the
  // options. The row of √ and × has no answer line: the signs are the options' own text, so no
  // answer is built from √, and the result there has no fillers for C and D.
  expectScreens({
      {"正确 and 错误", Breaks::LF,
       {u"判断题", u"光在真空中的传播速度约为3×10^8 m/s。", u"正确", u"错误", u"正确答案：正确"},
       {u"光在真空中的传播速度约为3×10^8 m/s。", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"正确答案：正确"}},
      {"对 and 错, the student's wrong attempt after them", Breaks::CRLF,
       {u"【判断题】", u"水在标准大气压下100℃沸腾。", u"对", u"错", u"回答错误", u"你的答案：错",
        u"正确答案：对"},
       {u"水在标准大气压下100℃沸腾。", u"A、对", u"B、错", u"C、无", u"D、无", u"正确答案：对"}},
      {"True and False in an English app", Breaks::LF,
       {u"True or False", u"The Pacific is the largest ocean on Earth.", u"True", u"False",
        u"Correct answer: True"},
       {u"The Pacific is the largest ocean on Earth.", u"A、True", u"B、False", u"C、无", u"D、无",
        u"Correct answer: True"}},
      {"√ and × at the end, no answer line: no tick by an option", Breaks::CRLF,
       {u"判断题", u"月球本身会发光。", u"√", u"×"},
       {u"月球本身会发光。", u"A、√", u"B、×"},
       {kNoAnswerLine}},
      {"a stem over two lines", Breaks::LF,
       {u"单选题 （2分）", u"植物的光合作用只在白天进行，夜间", u"只进行呼吸作用。", u"对", u"错",
        u"正确答案：对"},
       {u"植物的光合作用只在白天进行，夜间只进行呼吸作用。", u"A、对", u"B、错", u"C、无",
        u"D、无", u"正确答案：对"}},
  });
}

// --- Ticks by the options -----------------------------------------------------

TEST(ScreenQuestions, Ticks) {
  // Where a sign stands decides what it means. After an option's text, on the same line or the
  // next, it marks that option: A, 鲸, ✓ gives A、鲸 and the answer A. Straight after a bare badge it
  // is the option's text: A, √ gives A、√, and a following （打勾） joins it. Crosses are removed and
  // add no letter, so ✔ on A and C with ✗ and ✘ on B and D gives 正确答案：AC. The built line comes
  // after the fillers. Where 正确答案：B is on the screen, it decides, and 你的答案：A is dropped.
  expectScreens({
      {"a tick after the option's text, no answer line", Breaks::LF,
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河 √", u"C、珠江", u"D、淮河"},
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河", u"正确答案：B"},
       {kAnswerFromTicks}},
      {"a tick alone on a line after a badge's text", Breaks::CRLF,
       {u"下列属于哺乳动物的是（ ）", u"A", u"鲸", u"✓", u"B", u"鲨鱼", u"C", u"海龟", u"D",
        u"企鹅"},
       {u"下列属于哺乳动物的是（ ）", u"A、鲸", u"B、鲨鱼", u"C、海龟", u"D、企鹅", u"正确答案：A"},
       {kAnswerFromTicks}},
      {"two ticks and two crosses", Breaks::LF,
       {u"多选题", u"下列属于可再生能源的有（ ）", u"A. 太阳能 ✔", u"B. 煤炭 ✗", u"C. 风能 ✔",
        u"D. 石油 ✘"},
       {u"下列属于可再生能源的有（ ）", u"A、太阳能", u"B、煤炭", u"C、风能", u"D、石油",
        u"正确答案：AC"},
       {kAnswerFromTicks}},
      {"a tick of two options with fillers after them", Breaks::CRLF,
       {u"地球的天然卫星是（ ）", u"A. 月球 √", u"B. 火星"},
       {u"地球的天然卫星是（ ）", u"A、月球", u"B、火星", u"C、无", u"D、无", u"正确答案：A"},
       {kAnswerFromTicks}},
      {"ticks and crosses dropped, the answer line is the answer", Breaks::LF,
       {u"我国第二长河是（ ）", u"A、长江 ×", u"B、黄河 √", u"C、珠江", u"D、淮河",
        u"你的答案：A", u"正确答案：B"},
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河", u"正确答案：B"}},
      {"a tick alone after a badge is that option's text", Breaks::CRLF,
       {u"下列符号中，表示“正确”的是（ ）", u"A", u"√", u"B", u"×", u"正确答案：A"},
       {u"下列符号中，表示“正确”的是（ ）", u"A、√", u"B、×", u"C、无", u"D、无",
        u"正确答案：A"}},
      {"a tick and a cross as the badges' text, each with more of it after", Breaks::LF,
       {u"下列符号中，读作“对号”的是（ ）", u"A", u"√", u"（打勾）", u"B", u"×", u"（打叉）",
        u"正确答案：A"},
       {u"下列符号中，读作“对号”的是（ ）", u"A、√（打勾）", u"B、×（打叉）", u"C、无", u"D、无",
        u"正确答案：A"}},
  });
}

// --- The answer marks ----------------------------------------------------------

const Text kCapitalQuestion = {u"下列城市中，是我国首都的是（ ）", u"A、上海", u"B、北京",
                               u"C、广州", u"D、深圳"};

// Each row puts one form of the answer mark behind a question that is otherwise the same, so a
// failure points at the mark and not at the stem or the options.
TEST(ScreenQuestions, AnswerMarks) {
  // This question already has 、 after its letters, so the same lines serve as input and as
  // expected result, and a row differs only in what is added. Binding by reference makes no copy;
  // the copies are made when a row adds its lines.
  const Text& q = kCapitalQuestion;
  // Two options are right in this question, for the answer BC. The letters have periods here, so
  // the expected lines need a list of their own.
  const Text cities = {u"下列城市中，属于直辖市的有（ ）", u"A. 南京", u"B. 天津", u"C. 重庆",
                       u"D. 苏州"};
  // The expected form of `cities`: the same stem and options in the same order, with 、 in place of
  // the period and space. The two lists have to be changed together.
  const Text tidyCities = {u"下列城市中，属于直辖市的有（ ）", u"A、南京", u"B、天津", u"C、重庆",
                           u"D、苏州"};
  // An English stem and English options for the English marks, so that those rows hold no Chinese
  // text on the input side.
  const Text planets = {u"Which planet is the largest?", u"A. Mars", u"B. Venus",
                        u"C. Jupiter", u"D. Mercury"};
  // The expected form of `planets`. The letter is followed by the Chinese mark 、 even in an
  // English question: A. Mars becomes A、Mars.
  const Text tidyPlanets = {u"Which planet is the largest?", u"A、Mars", u"B、Venus",
                            u"C、Jupiter", u"D、Mercury"};
  // The mark is kept as the app wrote it, brackets, colon or space included, and is not turned
  // into one standard form. A mark without its letter takes the next line, 标准答案 and B giving
  // 标准答案B. An explanation on the answer's line moves to a line of its own: the ideographic space
  // at the cut is dropped, but the 。 in 正确答案：B。 stays. An attempt on the same line goes as well,
  // so Your answer: A before Correct answer: C leaves only the second part.
  expectScreens({
      {"答案：", Breaks::LF, q + More{u"答案：B"},
       q + More{u"答案：B"}},
      {"答案 and a space", Breaks::CRLF, cities + More{u"答案 BC"},
       tidyCities + More{u"答案 BC"}},
      {"标准答案：", Breaks::LF, q + More{u"标准答案：B"},
       q + More{u"标准答案：B"}},
      {"【正确答案】", Breaks::CRLF, q + More{u"【正确答案】B"},
       q + More{u"【正确答案】B"}},
      {"[答案]", Breaks::LF, q + More{u"[答案]B"},
       q + More{u"[答案]B"}},
      {"本题答案为", Breaks::LF, q + More{u"本题答案为B"},
       q + More{u"本题答案为B"}},
      {"正确答案是：", Breaks::CRLF, q + More{u"正确答案是：B"},
       q + More{u"正确答案是：B"}},
      {"正确选项：", Breaks::LF, q + More{u"正确选项：B"},
       q + More{u"正确选项：B"}},
      {"a mark alone, its letter on the next line", Breaks::CRLF,
       q + More{u"标准答案", u"B"},
       q + More{u"标准答案B"}},
      {"the answer and the explanation on one line", Breaks::LF,
       q + More{u"答案：B　解析：北京是我国的首都。"},
       q + More{u"答案：B", u"解析：北京是我国的首都。"}},
      {"the answer and 【解析】 on one line after a sentence mark", Breaks::CRLF,
       q + More{u"正确答案：B。【解析】北京是我国的首都。"},
       q + More{u"正确答案：B。", u"【解析】北京是我国的首都。"}},
      {"参考答案为：", Breaks::CRLF, q + More{u"参考答案为：B"}, q + More{u"参考答案为：B"}},
      {"the answer and a bracketed heading on one line after an ideographic space", Breaks::LF,
       q + More{u"答案：B　【解析】北京是我国的首都。"},
       q + More{u"答案：B", u"【解析】北京是我国的首都。"}},
      {"a word for an answer", Breaks::LF, q + More{u"参考答案：北京"},
       q + More{u"参考答案：北京"}},
      {"Correct answer:", Breaks::LF, planets + More{u"Correct answer: C"},
       tidyPlanets + More{u"Correct answer: C"}},
      {"The answer is, a letter ending the line", Breaks::CRLF,
       planets + More{u"The answer is C"},
       tidyPlanets + More{u"The answer is C"}},
      {"Your answer is an attempt word", Breaks::LF,
       planets + More{u"Your answer: A   Correct answer: C"},
       tidyPlanets + More{u"Correct answer: C"}},
      {"the attempt on its own line before the answer", Breaks::CRLF,
       planets + More{u"Your answer: B", u"Answer: C"},
       tidyPlanets + More{u"Answer: C"}},
  });
}

// --- Explanations ----------------------------------------------------------------

TEST(ScreenQuestions, Explanations) {
  // The same question as in AnswerMarks, used where only the lines after the options matter.
  const Text& q = kCapitalQuestion;
  // The answer line comes before the explanation in the result, even when the app shows it after.
  // In the first row 正确答案是B opens a line but its sentence runs on, so it stays in the explanation,
  // and the later 正确答案：A is the answer. Likewise 答案解析: and 答案与解析： open with 答案 but head an
  // explanation, and 答案见课本第3页。 joins the text before it. A heading alone is dropped, a heading
  // with text is kept. Wrapped Chinese lines join with nothing between, English ones with a space:
  // all the other planets.
  expectScreens({
      {"the explanation names an answer in passing before the real answer line", Breaks::LF,
       {u"黄河注入的海是（ ）", u"A. 渤海", u"B. 黄海", u"C. 东海", u"D. 南海",
        u"解析：黄河流经山东，在东营注入渤海。有同学认为", u"正确答案是B，这是把黄海当成了渤海。",
        u"正确答案：A"},
       {u"黄河注入的海是（ ）", u"A、渤海", u"B、黄海", u"C、东海", u"D、南海", u"正确答案：A",
        u"解析：黄河流经山东，在东营注入渤海。有同学认为正确答案是B，这是把黄海当成了渤海。"}},
      {"the answer line after the explanation names it", Breaks::CRLF,
       {u"黄河注入的海是（ ）", u"A. 渤海", u"B. 黄海", u"C. 东海", u"D. 南海",
        u"【解析】黄河在山东东营注入渤海，所以", u"正确答案是A，不是黄海。", u"正确答案：A"},
       {u"黄河注入的海是（ ）", u"A、渤海", u"B、黄海", u"C、东海", u"D、南海", u"正确答案：A",
        u"【解析】黄河在山东东营注入渤海，所以正确答案是A，不是黄海。"}},
      {"试题解析 alone", Breaks::LF, q + More{u"正确答案：B", u"试题解析", u"北京是中华人民共和国的首都。"},
       q + More{u"正确答案：B", u"北京是中华人民共和国的首都。"}},
      {"【分析】 with its text", Breaks::CRLF,
       q + More{u"正确答案：B", u"【分析】北京是中华人民共和国的首都，", u"上海是直辖市。"},
       q + More{u"正确答案：B", u"【分析】北京是中华人民共和国的首都，上海是直辖市。"}},
      {"【详解】 alone", Breaks::LF, q + More{u"正确答案：B", u"【详解】", u"北京是我国的首都。"},
       q + More{u"正确答案：B", u"北京是我国的首都。"}},
      {"[解析] with its text", Breaks::CRLF, q + More{u"正确答案：B", u"[解析]北京是我国的首都。"},
       q + More{u"正确答案：B", u"[解析]北京是我国的首都。"}},
      {"题目解析：", Breaks::LF, q + More{u"正确答案：B", u"题目解析：北京是我国的首都。"},
       q + More{u"正确答案：B", u"题目解析：北京是我国的首都。"}},
      {"解题思路 alone", Breaks::CRLF, q + More{u"正确答案：B", u"解题思路", u"首都是北京。"},
       q + More{u"正确答案：B", u"首都是北京。"}},
      {"解答 alone", Breaks::LF, q + More{u"正确答案：B", u"解答", u"首都是北京。"},
       q + More{u"正确答案：B", u"首都是北京。"}},
      {"答案与解析： with its text", Breaks::CRLF,
       q + More{u"正确答案：B", u"答案与解析：首都是北京。"},
       q + More{u"正确答案：B", u"答案与解析：首都是北京。"}},
      {"点评： with its text", Breaks::LF, q + More{u"正确答案：B", u"点评：首都是北京。"},
       q + More{u"正确答案：B", u"点评：首都是北京。"}},
      {"the answer inside the explanation before the student's attempt", Breaks::LF,
       q + More{u"解析：上海不是首都。", u"正确答案：B 你的答案：A"},
       q + More{u"正确答案：B", u"解析：上海不是首都。"}},
      {"答案解析: with an ASCII colon after the answer", Breaks::LF,
       q + More{u"正确答案：B", u"答案解析:北京是我国的首都。"},
       q + More{u"正确答案：B", u"答案解析:北京是我国的首都。"}},
      {"答案解析: before the answer line", Breaks::CRLF,
       q + More{u"答案解析:北京是我国的首都。", u"正确答案：B"},
       q + More{u"正确答案：B", u"答案解析:北京是我国的首都。"}},
      {"答案 in a sentence of the explanation", Breaks::CRLF,
       q + More{u"正确答案：B", u"解析：北京是我国的首都。", u"答案见课本第3页。"},
       q + More{u"正确答案：B", u"解析：北京是我国的首都。答案见课本第3页。"}},
      {"Explanation: in an English app", Breaks::LF,
       {u"Which planet is the largest?", u"A. Mars", u"B. Jupiter", u"Correct answer: B",
        u"Explanation: Jupiter is more than twice as massive as all", u"the other planets together."},
       {u"Which planet is the largest?", u"A、Mars", u"B、Jupiter", u"C、无", u"D、无",
        u"Correct answer: B",
        u"Explanation: Jupiter is more than twice as massive as all the other planets together."}},
  });
}

// --- A "|" that belongs to mathematics -------------------------------------------

TEST(ScreenQuestions, BarsOfMathematics) {
  // A bar typed after the stem separates it from the options and is not part of the result, while
  // bars of mathematics must all come through. In 求|x|的值| the first two enclose x and the third is
  // the typed one, so the result is 求|x|的值. In 求|a-b| the bar at the line's end closes the pair
  // and stays, although option A follows it directly. The bar in P(A|B) has letters on both sides
  // that could pass for labels, and it must not cut the stem or option C.
  expectScreens({
      {"set-builder braces in the stem and the options", Breaks::LF,
       {u"已知集合A={x|x>2}，B={x|x<5}，则A∩B=（ ）", u"A. {x|2<x<5}", u"B. {x|x>2}",
        u"C. {x|x<5}", u"D. ∅", u"正确答案：A"},
       {u"已知集合A={x|x>2}，B={x|x<5}，则A∩B=（ ）", u"A、{x|2<x<5}", u"B、{x|x>2}",
        u"C、{x|x<5}", u"D、∅", u"正确答案：A"}},
      {"absolute values in the stem", Breaks::CRLF,
       {u"若|a|=3，|b|=4，且a、b同号，则|a|+|b|=（ ）", u"A、7", u"B、1", u"C、-7", u"D、12",
        u"正确答案：A"},
       {u"若|a|=3，|b|=4，且a、b同号，则|a|+|b|=（ ）", u"A、7", u"B、1", u"C、-7", u"D、12",
        u"正确答案：A"}},
      {"a conditional probability in the stem and an option", Breaks::LF,
       {u"If P(A|B) = 0.5 and P(B) = 0.4, then P(A and B) is", u"A. 0.2", u"B. 0.9",
        u"C. P(A|B)", u"D. P(B|A)", u"Answer: A"},
       {u"If P(A|B) = 0.5 and P(B) = 0.4, then P(A and B) is", u"A、0.2", u"B、0.9", u"C、P(A|B)",
        u"D、P(B|A)", u"Answer: A"}},
      {"an absolute value that ends the stem's line before option A", Breaks::CRLF,
       {u"已知a=5，b=2，求|a-b|", u"A. 3", u"B. 7", u"C. -3", u"D. 10", u"正确答案：A"},
       {u"已知a=5，b=2，求|a-b|", u"A、3", u"B、7", u"C、-3", u"D、10", u"正确答案：A"}},
      {"a typed bar followed on its line by option A", Breaks::CRLF,
       {u"下列哪个是偶数？|A、3", u"B、4", u"C、5", u"正确答案：B"},
       {u"下列哪个是偶数？", u"A、3", u"B、4", u"C、5", u"D、无", u"正确答案：B"}},
      {"a typed bar after an absolute value on the same line", Breaks::CRLF,
       {u"已知x=-2，求|x|的值|", u"A. 2", u"B. -2", u"正确答案：A"},
       {u"已知x=-2，求|x|的值", u"A、2", u"B、-2", u"C、无", u"D、无", u"正确答案：A"}},
      {"a typed bar before bracketed labels", Breaks::LF,
       {u"下列物质属于混合物的是|", u"(A) 氧气", u"(B) 海水", u"正确答案：B"},
       {u"下列物质属于混合物的是", u"A、氧气", u"B、海水", u"C、无", u"D、无", u"正确答案：B"}},
      {"a typed bar after the stem, a bar of mathematics before it", Breaks::LF,
       {u"若|x|=2，则x的值是", u"（ ）|", u"A. 2", u"B. -2", u"C. ±2", u"正确答案：C"},
       {u"若|x|=2，则x的值是（ ）", u"A、2", u"B、-2", u"C、±2", u"D、无", u"正确答案：C"}},
  });
}

// --- English apps ------------------------------------------------------------------

TEST(ScreenQuestions, EnglishApps) {
  // The rules for the Chinese screens have to hold for English words too: counter, question type,
  // buttons, rates and the attempt go, and Correct answer: AC stays although Your answer: A comes
  // first. The two breaks in the x-ray stem differ. Between through and x- a space is put in,
  // since Latin letters meet there; after x- nothing is added. A space at both breaks would give
  // x- ray, and none at either would give throughx-ray.
  expectScreens({
      {"counter, type, buttons, answer, statistics", Breaks::LF,
       {u"9:41 5G 100%", u"Question 5 of 20", u"Single choice", u"Which planet is closest to the Sun?",
        u"A. Venus", u"B. Mercury", u"C. Earth", u"D. Mars", u"Report an error",
        u"Correct answer: B", u"Difficulty: Easy", u"Accuracy: 64%", u"Next"},
       {u"Which planet is closest to the Sun?", u"A、Venus", u"B、Mercury", u"C、Earth",
        u"D、Mars", u"Correct answer: B"}},
      {"badges, an attempt, an explanation, buttons on one row", Breaks::CRLF,
       {u"Question 12 of 40", u"Multiple choice", u"Which of these are mammals?", u"A",
        u"Dolphin", u"B", u"Shark", u"C", u"Bat", u"D", u"Trout", u"Submit", u"Your answer: A",
        u"Correct answer: AC", u"Explanation: Dolphins and bats feed their", u"young with milk.",
        u"Previous  Next"},
       {u"Which of these are mammals?", u"A、Dolphin", u"B、Shark", u"C、Bat", u"D、Trout",
        u"Correct answer: AC", u"Explanation: Dolphins and bats feed their young with milk."}},
      // A Latin letter and its hyphen end the line: the word goes on with
      // nothing between.
      {"a stem wrapped after x-", Breaks::CRLF,
       {u"Which of these can see through", u"x-", u"ray film?", u"A. a doctor", u"B. a machine",
        u"Answer: B"},
       {u"Which of these can see through x-ray film?", u"A、a doctor", u"B、a machine", u"C、无",
        u"D、无", u"Answer: B"}},
  });
}

// --- Where a family must not reach -------------------------------------------------

TEST(ScreenQuestions, WhereAFamilyMustNotReach) {
  // These rows hold the other rules back. A fraction, a time or a percentage looks like the
  // counter, clock and battery of the status bar, but after an unfinished option it is text: 概率为
  // and 1/16 give D、概率为1/16. Headings are judged by the whole line, so 一、下列加点字注音正确的是（ ） and
  // 第3节课上，老师讲的是（ ） remain stems. Lines such as A项正确 are never options: under 解析： they join the
  // explanation, and without a heading each stays on a line of its own after the answer, the first
  // of them quoted by UnnamedLine.
  expectScreens({
      {"a fraction that ends a wrapped option before the panel", Breaks::LF,
       {u"掷一枚硬币4次，全部正面朝上的概率是（ ）", u"A. 1/2", u"B. 1/4", u"C. 1/8",
        u"D. 概率为", u"1/16", u"正确答案：D"},
       {u"掷一枚硬币4次，全部正面朝上的概率是（ ）", u"A、1/2", u"B、1/4", u"C、1/8",
        u"D、概率为1/16", u"正确答案：D"}},
      {"times that wrap options with more of the option after them", Breaks::CRLF,
       {u"会议通知中，开会的时间是（ ）", u"A、上午", u"9:30", u"开始", u"B、下午", u"2:00",
        u"开始", u"C、晚上7点开始", u"正确答案：A"},
       {u"会议通知中，开会的时间是（ ）", u"A、上午9:30开始", u"B、下午2:00开始", u"C、晚上7点开始",
        u"D、无", u"正确答案：A"}},
      {"percentages that wrap options, the last before the panel", Breaks::LF,
       {u"我国森林覆盖率大约是（ ）", u"A. 约为", u"12%", u"左右", u"B. 约为", u"24%",
        u"正确答案：B"},
       {u"我国森林覆盖率大约是（ ）", u"A、约为12%左右", u"B、约为24%", u"C、无", u"D、无",
        u"正确答案：B"}},
      {"A项错误 in an explanation", Breaks::CRLF,
       {u"下列说法正确的是（ ）", u"A. 铁在潮湿空气中易生锈", u"B. 铝比铁更易被腐蚀",
        u"C. 铜不与任何酸反应", u"正确答案：A", u"解析：", u"A项正确，铁生锈需要水和氧气；",
        u"B项错误，铝表面有致密的氧化膜；", u"C项错误，铜能与硝酸反应。"},
       {u"下列说法正确的是（ ）", u"A、铁在潮湿空气中易生锈", u"B、铝比铁更易被腐蚀",
        u"C、铜不与任何酸反应", u"D、无", u"正确答案：A",
        u"解析：A项正确，铁生锈需要水和氧气；B项错误，铝表面有致密的氧化膜；C项错误，铜能与硝酸反应。"}},
      {"A项 lines without a heading are kept, not options", Breaks::LF,
       {u"下列说法正确的是（ ）", u"A. 铁在潮湿空气中易生锈", u"B. 铝比铁更易被腐蚀",
        u"C. 铜不与任何酸反应", u"正确答案：A", u"A项正确，铁生锈需要水和氧气；",
        u"B项错误，铝表面有致密的氧化膜；", u"C项错误，铜能与硝酸反应。"},
       {u"下列说法正确的是（ ）", u"A、铁在潮湿空气中易生锈", u"B、铝比铁更易被腐蚀",
        u"C、铜不与任何酸反应", u"D、无", u"正确答案：A", u"A项正确，铁生锈需要水和氧气；",
        u"B项错误，铝表面有致密的氧化膜；", u"C项错误，铜能与硝酸反应。"},
       {{FindingKind::UnnamedLine, u"", u"A项正确，铁生锈需要水和氧气；"}}},
      {"an option wrapped before 分享", Breaks::CRLF,
       {u"小明遇到烦恼时，下列做法可取的是（ ）", u"A、独自闷在心里", u"B、对同学发脾气",
        u"C、沉迷网络游戏", u"D、学会与他人", u"分享", u"正确答案：D"},
       {u"小明遇到烦恼时，下列做法可取的是（ ）", u"A、独自闷在心里", u"B、对同学发脾气",
        u"C、沉迷网络游戏", u"D、学会与他人分享", u"正确答案：D"},
       // A short line after a short line of the last option is shaped like a
       // button: kept, and said so.
       {{FindingKind::UnnamedLine, u"", u"分享"}}},
      {"a stem wrapped before 评论", Breaks::LF,
       {u"小明在网上发表", u"评论", u"时应该（ ）", u"A. 文明用语", u"B. 随意辱骂",
        u"正确答案：A"},
       {u"小明在网上发表评论时应该（ ）", u"A、文明用语", u"B、随意辱骂", u"C、无", u"D、无",
        u"正确答案：A"}},
      {"a stem numbered like an exam section", Breaks::LF,
       {u"一、下列加点字注音正确的是（ ）", u"A. 瞭望", u"B. 惆怅", u"C. 蹒跚", u"D. 踌躇",
        u"正确答案：B"},
       {u"一、下列加点字注音正确的是（ ）", u"A、瞭望", u"B、惆怅", u"C、蹒跚", u"D、踌躇",
        u"正确答案：B"}},
      {"a stem that opens like a section heading, then a count of questions", Breaks::LF,
       {u"第3节课上，老师讲的是（ ）", u"A、圆的面积", u"B、圆的周长", u"正确答案：A"},
       {u"第3节课上，老师讲的是（ ）", u"A、圆的面积", u"B、圆的周长", u"C、无", u"D、无",
        u"正确答案：A"}},
      {"a stem that opens with a count of questions", Breaks::CRLF,
       {u"共有40题的试卷，小明做对了", u"30题，他的正确率是（ ）", u"A、75%", u"B、80%",
        u"正确答案：A"},
       {u"共有40题的试卷，小明做对了30题，他的正确率是（ ）", u"A、75%", u"B、80%", u"C、无",
        u"D、无", u"正确答案：A"}},
      {"a stem line that opens like a chapter heading", Breaks::CRLF,
       {u"第二部分内容主要讲述了", u"什么？", u"A. 父亲买橘子的情景", u"B. 作者求学的经历",
        u"C. 祖母去世的消息", u"D. 父子分别的地点", u"正确答案：A"},
       {u"第二部分内容主要讲述了什么？", u"A、父亲买橘子的情景", u"B、作者求学的经历",
        u"C、祖母去世的消息", u"D、父子分别的地点", u"正确答案：A"}},
  });
}

// --- What the checks say of a question read from its layout ---------------------

TEST(ScreenQuestions, TheChecksSayWhenTheResultIsNotSure) {
  // Used for the row whose answer mark has no letter, where the question itself plays no part.
  const Text& q = kCapitalQuestion;
  // Doubtful text is kept and reported rather than moved. 正确答案：B inside the stem or option D stays
  // where it is and gives two findings, first the place and then NoAnswerLine. An answer is
  // checked against the options only when it is letters: in pH小于7 the H is part of a word and
  // nothing is reported, while H alone gives AnswerWithoutOption. After a bare 正确答案： the line 下一题
  // is dropped as a button and not taken for the answer. An empty stem leaves no blank line, so
  // the result opens with option A.
  expectScreens({
      {"an answer mark with its letter in the stem", Breaks::LF,
       {u"下列城市中，是我国首都的是（ ）正确答案：B", u"A、上海", u"B、北京", u"C、广州",
        u"D、深圳"},
       {u"下列城市中，是我国首都的是（ ）正确答案：B", u"A、上海", u"B、北京", u"C、广州",
        u"D、深圳"},
       {{FindingKind::AnswerInStem, u""}, kNoAnswerLine}},
      {"an answer mark with its letter in an option", Breaks::CRLF,
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河 正确答案：B"},
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河 正确答案：B"},
       {{FindingKind::AnswerInOption, u"D"}, kNoAnswerLine}},
      {"an answer mark with its letter and a reason in an option", Breaks::LF,
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江",
        u"D、淮河 正确答案：B，因为黄河全长约5464千米"},
       {u"我国第二长河是（ ）", u"A、长江", u"B、黄河", u"C、珠江",
        u"D、淮河 正确答案：B，因为黄河全长约5464千米"},
       {{FindingKind::AnswerInOption, u"D"}, kNoAnswerLine}},
      {"an answer of words that hold a letter: pH", Breaks::LF,
       {u"下列关于酸性溶液的说法正确的是（ ）", u"A. pH大于7", u"B. pH小于7", u"C. pH等于7",
        u"D. 无法确定", u"正确答案：pH小于7"},
       {u"下列关于酸性溶液的说法正确的是（ ）", u"A、pH大于7", u"B、pH小于7", u"C、pH等于7",
        u"D、无法确定", u"正确答案：pH小于7"}},
      {"the same question answered with a letter past the options", Breaks::LF,
       {u"下列关于酸性溶液的说法正确的是（ ）", u"A. pH大于7", u"B. pH小于7", u"C. pH等于7",
        u"D. 无法确定", u"正确答案：H"},
       {u"下列关于酸性溶液的说法正确的是（ ）", u"A、pH大于7", u"B、pH小于7", u"C、pH等于7",
        u"D、无法确定", u"正确答案：H"},
       {{FindingKind::AnswerWithoutOption, u"H"}}},
      // The mark stays as the app wrote it, but it names no answer: said.
      {"an answer mark alone on its line, then one of the app's lines", Breaks::CRLF,
       q + More{u"正确答案：", u"下一题"}, q + More{u"正确答案："},
       {{FindingKind::NoAnswerLine, u""}}},
      {"a question type glued to the stem", Breaks::LF,
       {u"单选题下列说法正确的是（ ）", u"A、地球是平的", u"B、地球绕太阳转", u"正确答案：B"},
       {u"下列说法正确的是（ ）", u"A、地球是平的", u"B、地球绕太阳转", u"C、无", u"D、无",
        u"正确答案：B"}},
      {"a stem of spaces only before the typed bar", Breaks::CRLF,
       {u"　　|", u"A、甲", u"B、乙", u"正确答案：A"},
       {u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：A"},
       {{FindingKind::EmptyStem, u""}}},
      {"a second question after the review panel is kept, said", Breaks::LF,
       {u"1.太阳从哪边升起？", u"A、东", u"B、西", u"正确答案：A", u"难度：★☆☆☆☆",
        u"2.一年有几个季节？"},
       {u"1.太阳从哪边升起？", u"A、东", u"B、西", u"C、无", u"D、无", u"正确答案：A",
        u"2.一年有几个季节？"},
       {{FindingKind::UnnamedLine, u"", u"2.一年有几个季节？"}}},
  });
}

// Settings of the user's own that leave options or the stem empty.
TEST(ScreenQuestions, RowsThatEmptyPartsOfTheQuestion) {
  // Starts from the default settings, and only one row is changed below, so the other rows work as
  // they do in the tables above.
  ConversionSettings pictures;
  // The first text is what is looked for and the second what replaces it. With an empty second
  // text, each [图片] is deleted.
  pictures.rows[4] = {u"[图片]", u""};
  // Options A and B both lose their whole text and remain as A、 and B、, because dropping them
  // would leave 正方形 and 平行四边形 without their places and 正确答案：C pointing at nothing. No filler 无 is
  // put in, since the letters are there. Two empty texts are equal, yet the checks report each as
  // EmptyOption, A and then B, and not as a repeated option.
  expectScreen({"two options emptied are empty, not the same", Breaks::LF,
                {u"下列图形中，是轴对称图形的是（ ）", u"A、[图片]", u"B、[图片]", u"C、正方形",
                 u"D、平行四边形", u"正确答案：C"},
                {u"下列图形中，是轴对称图形的是（ ）", u"A、", u"B、", u"C、正方形", u"D、平行四边形",
                 u"正确答案：C"},
                {{FindingKind::EmptyOption, u"A"}, {FindingKind::EmptyOption, u"B"}}},
               pictures);
  // A fresh object, so the replacement of [图片] above has no part in the second case.
  ConversionSettings spaces;
  // The replacement is an ideographic space and not an empty text. The stem therefore still holds
  // a character after the rows have run, and a test for zero length alone would not see it as
  // empty.
  spaces.rows[4] = {u"（图）", u"　"};
  expectScreen({"a stem of spaces only after the rows", Breaks::CRLF,
                {u"（图）", u"A、甲", u"B、乙", u"正确答案：A"},
                {u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：A"},
                {{FindingKind::EmptyStem, u""}}},
               spaces);
}

// The joining rule's entries that no other table shows.
TEST(ScreenQuestions, JoiningRuleEntries) {
  // A local type without a name is enough, since the table is read only by the loop below. These
  // rows need just a text and its joined form, not the line breaks and findings of a ScreenCase.
  const struct {
    // A narrow string, so that it can be streamed straight into the trace message.
    const char* name;
    // Holds its line breaks inside the text, because the joining works on one string and not on a
    // list of lines.
    std::u16string text;
    // What decides is the pair of characters on the two sides of the break. A space is put in
    // between Marie and Curie, Latin on both sides. Nothing is added where a middle dot, a dash
    // beside a digit or an ideograph stands at the break. The ideographs 䶮 and 㐀 lie outside the
    // basic CJK block, so a test of that block alone would miss them.
    std::u16string expected;
  } cases[] = {
      {"a middle dot ends the line", u"Marie·\nCurie", u"Marie·Curie"},
      {"a middle dot opens the line", u"Marie\n·Curie", u"Marie·Curie"},
      {"a dash before a digit", u"写于1919—\n1921年", u"写于1919—1921年"},
      {"a dash after a digit", u"1919\n—1921", u"1919—1921"},
      {"an ideograph of extension A before a bracket", u"南汉皇帝刘䶮\n(889年)", u"南汉皇帝刘䶮(889年)"},
      {"an ideograph of extension A after a Latin word", u"DNA\n㐀", u"DNA㐀"},
      {"Latin on both sides keeps its space", u"Marie\nCurie", u"Marie Curie"},
  };
  // By reference, since each entry owns two strings that would otherwise be copied on every pass.
  for (const auto& c : cases) {
    // Adds the entry's name to any failure in this pass. The trace ends with the loop's body, so a
    // name never carries over to the next entry.
    SCOPED_TRACE(c.name);
    // Calls the joining rule directly, without the rest of the conversion, so no rule about stems,
    // options or buttons can change the outcome.
    const std::u16string got = flattenLines(c.text);
    // EXPECT lets the loop go on after a mismatch, so one run shows every entry that fails. The
    // joined text is added to the message through `readable`, which is called only on failure.
    EXPECT_EQ(got, c.expected) << readable(got);
  }
}

}  // namespace
}  // namespace quiztidy
