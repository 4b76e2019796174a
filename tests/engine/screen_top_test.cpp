// The top of the screen by its shapes: the lines above a stem that the
// tables' words do not name, each taken by its shape where the screen puts
// it, and the real lines that look like them. Each role row gives what the
// line is above a stem; each question row, the whole result and what the
// checks find in it: a line dropped by its shape alone is said.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "engine/line_record.h"
#include "engine/line_roles.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::readable;
using Lines = std::vector<std::u16string_view>;
using enum Role;

constexpr PlaceContext kNoContext{};
constexpr PlaceContext kFirstBelowStatusBar{.firstBelowStatusBar = true};
constexpr PlaceContext kAfterOpenSection{.afterOpenSection = true};

struct RoleRow {
  std::u16string_view line;
  PlaceContext context;
  Role expected;
};

void expectRoles(std::span<const RoleRow> rows, Place place = Place::AboveStem) {
  for (const RoleRow& row : rows) {
    SCOPED_TRACE(readable(row.line));
    EXPECT_EQ(static_cast<int>(roleAt(recordOf(row.line), place, row.context)),
              static_cast<int>(row.expected));
  }
}

TEST(ScreenTop, StatusBarByItsShape) {
  const RoleRow rows[] = {
      // A clock, then items of at most 5 characters, one of them a status item.
      {u"21:36 1.5M/s ✆ 5G 44", kNoContext, StatusBarByShape},
      {u"10:24 ⓝ 🔕 .ıll 4G .ıll 5G 72", kNoContext, StatusBarByShape},
      {u"下午3:18 ⊙ 0.4K/s   ᯤ HD 5G  ▮ 54", kNoContext, StatusBarByShape},
      {u"9:41 ..ıl LTE ▭ 62", kNoContext, StatusBarByShape},
      {u"16:20 📶 4G 5.6K/s ⊙ ▭ 68%", kNoContext, StatusBarByShape},
      // A status item with an icon's signs beside it, a battery between its ends.
      {u"10:02 ✈ ◉ ⚡64%", kNoContext, StatusBarByShape},
      {u"9:30 ⌁ ♪ ⓥ      ⁵ᴳ ▮▮▮ 📶 ⊏91⊐", kNoContext, StatusBarByShape},
      {u"12:30 (3) 8", kNoContext, Text},
      // The carrier and the signal may stand before the clock.
      {u"中国移动 4G  11:52         ⏰ 80% ▭", kNoContext, StatusBarByShape},
      // Today's words alone make it without a shape.
      {u"10:07 5G 72%", kNoContext, StatusBar},
      {u"▂▄▆█ 中国移动 ⊿  23:58  62", kNoContext, StatusBar},
      // No status item, a long item, or a word before the clock.
      {u"12:30 小明 出发", kNoContext, Text},
      {u"9:41 到达北京站的时候 5G", kNoContext, Text},
      {u"10:00 WiFi 信号很弱的时候", kNoContext, Text},
      {u"A 5G 10:07", kNoContext, Text},
      {u"上课 8:30 5G", kNoContext, Text},
      {u"9:41", kNoContext, StatusBar},
  };
  expectRoles(rows);
  // Above a stem only.
  const RoleRow inStem[] = {{u"21:36 1.5M/s ✆ 5G 44", kNoContext, Text}};
  expectRoles(inStem, Place::Stem);
}

// Items parted by wide gaps or separators between spaces, nothing of a
// sentence: a bar of the screen's, whatever its words.
TEST(ScreenTop, BarsByTheirShape) {
  const RoleRow rows[] = {
      {u"GRE Quant · Practice Set 3           ⏱ 01:47", kNoContext, ScreenByShape},
      {u"MULTIPLE CHOICE · 2 POINTS", kNoContext, ScreenByShape},
      {u"≡  PMP Exam Simulator       ⏲ 214:37   [End]", kNoContext, ScreenByShape},
      {u"已连续答题 3 天 · 本轮得分 20", kNoContext, ScreenByShape},
      // A stem's line: a name's dot, a blank's spaces, a formula's bar, a
      // sentence's marks, a bracket that goes on, a type before its stem.
      {u"以下哪一项是2018年辞世的理论物理学家斯蒂芬·霍金", kNoContext, Text},
      {u"帕特里克 ·莫迪亚诺", kNoContext, Text},
      {u"7．物体在第3 s内的位移大小为（  ）", kNoContext, Text},
      {u"若假设检验结果为 $|\\mathrm{t}| \\geqslant", kNoContext, Text},
      {u"甲    乙，丙", kNoContext, Text},
      {u"判断题  （2", kNoContext, Text},
      {u"单选题  下列说法正确的是", kNoContext, Text},
  };
  expectRoles(rows);
  // Above a stem only.
  const RoleRow inStem[] = {{u"MULTIPLE CHOICE · 2 POINTS", kNoContext, Text}};
  expectRoles(inStem, Place::Stem);
  // After the options, short items make a button row; comparison signs inside
  // a line part no items ("i > ii", an ordering).
  const RoleRow inPanel[] = {
      {u"最佳解析    官方解析", kNoContext, ButtonsByShape},
      {u"iv > i > ii > iii", {.explaining = true}, Text},
      {u"iv > i > ii > iii", kNoContext, Text},
  };
  expectRoles(inPanel, Place::Panel);
}

TEST(ScreenTop, TitleBarByItsShape) {
  const RoleRow rows[] = {
      // A navigation sign before a space, a short title, the bar's end: no word
      // needed beyond the sign.
      {u"‹ 精选题库", kNoContext, Screen},
      {u"く  科目一 · 顺序练习", kNoContext, Screen},
      {u"〈  模拟考试      ⏱ 43:12      交卷", kNoContext, Screen},
      {u"〈  精选题库      2/30      ⏱ 06:45", kNoContext, Screen},
      {u"×  初级会计实务 · 冲刺卷（二）    交卷", kNoContext, Screen},
      {u"〈   护士资格 · 专业实务        A2型题", kNoContext, Screen},
      {u"返回       事业单位·公基专项        ⋮", kNoContext, Screen},
      {u"く   全部解析               ☆   ⋯", kNoContext, Screen},
      {u"〈   每日一练 2024-05-16", kNoContext, Screen},
      {u"←  TOEIC Part 5 Drill            6 / 30", kNoContext, Screen},
      {u"×   Biology 101 · Unit 3 Review       ⋮", kNoContext, Screen},
      // A stem's lines that open with the sign's units.
      {u"×××公司2023年利润", kNoContext, Text},
      {u"×××公司 的 利润", kNoContext, Text},
      {u"‹ 2024年一级建造师", kNoContext, Text},
      {u"< 5", kNoContext, Text},
      {u"<html>", kNoContext, Text},
      {u"× 下列说法正确的是，", kNoContext, Text},
      {u"← 一个远远超过十四个汉字的很长的页面标题文字", kNoContext, Text},
      {u"返回值为多少", kNoContext, Text},
  };
  expectRoles(rows);
}

TEST(ScreenTop, PageTitleByItsEnding) {
  const RoleRow rows[] = {
      // First below the status bar: words ending in a page word, then the bar's end.
      {u"考点突破", kFirstBelowStatusBar, ScreenByShape},
      {u"闯关模式 02:15", kFirstBelowStatusBar, ScreenByShape},
      {u"冲刺卷 交卷", kFirstBelowStatusBar, ScreenByShape},
      {u"高中地理 · 考点突破", kFirstBelowStatusBar, ScreenByShape},
      {u"精选题库 3/20", kFirstBelowStatusBar, ScreenByShape},
      // Today's page names need no shape.
      {u"章节练习", kFirstBelowStatusBar, Screen},
      // Elsewhere above the stem it is the stem's.
      {u"考点突破", kNoContext, Text},
      // A stem's words: a long word, no page word, a mark, a page word alone.
      {u"何种运动属于静力性力量训练", kFirstBelowStatusBar, Text},
      {u"入学年龄", kFirstBelowStatusBar, Text},
      {u"下列哪项属于有氧练习", kFirstBelowStatusBar, Text},
      {u"以下哪种属于有氧练习？", kFirstBelowStatusBar, Text},
      {u"练", kFirstBelowStatusBar, Text},
      {u"考点突破 下列说法", kFirstBelowStatusBar, Text},
  };
  expectRoles(rows);
}

TEST(ScreenTop, PaperTitlesAndSections) {
  const RoleRow rows[] = {
      {u"2023-2024学年第一学期期末考试", kNoContext, Screen},
      {u"2023~2024学年度高二年级调研", kNoContext, Screen},
      {u"七年级数学期中测试卷", kNoContext, Screen},
      {u"2024年高考全国甲卷数学试题", kNoContext, Screen},
      {u"某校2023-2024学年共招生300人，比上一学年多多少？", kNoContext, Text},
      {u"下列关于试题的说法", kNoContext, Text},
      {u"数学试卷", kNoContext, Text},
      // Sections: a Chinese or Roman numeral, or 第N部分, a mark, a kind, a note.
      {u"Ⅱ. 阅读理解", kNoContext, Screen},
      {u"III. 完形填空", kNoContext, Screen},
      {u"四、填空题", kNoContext, Screen},
      {u"第一部分 听力", kNoContext, Screen},
      {u"一、选择题：本题共12小题，每小题5分，共60分。在每小题给出的四个选项中，只", kNoContext,
       Screen},
      {u"二、单项选择（每小题1分", kNoContext, Screen},
      {u"Ⅱ. 阅读下列材料", kNoContext, Text},
      {u"一、判断下列说法是否正确", kNoContext, Text},
      {u"I. Which of the following", kNoContext, Text},
      {u"一、选择题：下列各题中", kNoContext, Text},
      // A note that goes on takes the next line, unless it opens a question's number.
      {u"有一项是符合题目要求的。", kAfterOpenSection, Screen},
      {u"1．已知集合A={1,2,3}", kAfterOpenSection, Text},
      {u"有一项是符合题目要求的。", kNoContext, Text},
  };
  expectRoles(rows);
}

TEST(ScreenTop, TypeTagsAndCounters) {
  const RoleRow rows[] = {
      {u"（多选题，3分）", kNoContext, Screen},
      {u"[判断] (1.0分)", kNoContext, Screen},
      {u"Single Choice (1 point)", kNoContext, Screen},
      {u"B1型题 (1分)", kNoContext, Screen},
      {u"最佳选择题（每题1分）", kNoContext, Screen},
      {u"多选", kNoContext, Screen},
      {u"【单选】", kNoContext, Screen},
      {u"⏱ 00:17                第 3 题", kNoContext, Screen},
      {u"⏱ 剩余 02:15:33", kNoContext, Screen},
      {u"判断下列说法", kNoContext, Text},
      {u"多选了一个", kNoContext, Text},
      {u"1 point", kNoContext, Screen},
  };
  expectRoles(rows);
  // A short form alone is an option's word among the options ("多项选择").
  const RoleRow inOptions[] = {
      {u"多项选择", kNoContext, Text},
      {u"【多选】", kNoContext, Screen},
  };
  expectRoles(inOptions, Place::Options);
}

TEST(ScreenTop, NumbersBeforeAYear) {
  const struct {
    std::u16string_view line;
    std::uint16_t number;
  } rows[] = {
      {u"22、1852年，路易·波拿巴宣布恢复帝制", 22},
      {u"（3）2019年我国粮食总产量", 3},
      {u"(4)2020年", 4},
      {u"3．下列说法", 3},
      // After "." a digit is a figure's; a year needs its 年.
      {u"3.2019年", LineRecord::kNoNumber},
      {u"2.0cm", LineRecord::kNoNumber},
      {u"22、1852", LineRecord::kNoNumber},
      {u"13．5万亿元", LineRecord::kNoNumber},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(readable(row.line));
    EXPECT_EQ(recordOf(row.line).number, row.number);
  }
}

// --- Whole questions ----------------------------------------------------------

// Each question of a text, its result and its findings.
void expectQuestions(std::span<const testing::SeveralCase> cases) {
  for (const testing::SeveralCase& c : cases) testing::expectSeveral(c);
}

Finding droppedByShape(std::u16string_view line) {
  return {FindingKind::DroppedByShape, u"", std::u16string(line)};
}

TEST(ScreenTop, QuestionsUnderTheTopOfTheScreen) {
  const testing::SeveralCase cases[] = {
      {"a status bar and a page title by their shapes, a tag with its score", Breaks::LF,
       {u"21:36 1.5M/s ✆ 5G 44", u"考点突破", u"（多选题，3分）",
        u"3.下列能源中，属于可再生能源的有（ ）", u"A. 太阳能", u"B. 风能", u"C. 石油",
        u"D. 水能", u"正确答案：ABD"},
       {u"3.下列能源中，属于可再生能源的有（ ）", u"A、太阳能", u"B、风能", u"C、石油",
        u"D、水能", u"正确答案：ABD"},
       {{droppedByShape(u"21:36 1.5M/s ✆ 5G 44")}}},
      {"a page title by its ending with its timer, below today's status bar", Breaks::CRLF,
       {u"10:07 5G 72%", u"闯关模式 02:15", u"地球自转的方向是（ ）", u"A. 自东向西",
        u"B. 自西向东", u"C. 自南向北", u"D. 自北向南", u"正确答案：B"},
       {u"地球自转的方向是（ ）", u"A、自东向西", u"B、自西向东", u"C、自南向北",
        u"D、自北向南", u"正确答案：B"},
       {{droppedByShape(u"闯关模式 02:15")}}},
      {"a title after a navigation sign and a tag: nothing said", Breaks::CRLF,
       {u"10:07 5G 72%", u"〈  精选题库      2/30      ⏱ 06:45", u"[判断] (1.0分)",
        u"15、我国宪法规定，中华人民共和国的一切", u"权力属于人民。", u"A. 正确", u"B. 错误",
        u"参考答案：A"},
       {u"15、我国宪法规定，中华人民共和国的一切权力属于人民。", u"A、正确", u"B、错误",
        u"C、无", u"D、无", u"参考答案：A"}},
      {"the tag between the number and the stem", Breaks::LF,
       {u"10:07 5G 72%", u"3.【判断】“七月流火”是指天气炎热。", u"A. 正确", u"B. 错误",
        u"答案：B"},
       {u"3.“七月流火”是指天气炎热。", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"答案：B"}},
      {"an English app: the status bar by its shape, a Latin title, a tag with points",
       Breaks::LF,
       {u"9:41 ..ıl LTE ▭ 62", u"‹ Back        World Geography Quiz", u"Single Choice (1 point)",
        u"Question 3", u"Which river flows through the most countries?", u"A. Danube",
        u"B. Nile", u"C. Amazon", u"D. Rhine", u"Answer: A"},
       {u"Which river flows through the most countries?", u"A、Danube", u"B、Nile", u"C、Amazon",
        u"D、Rhine", u"Answer: A"},
       {{droppedByShape(u"9:41 ..ıl LTE ▭ 62")}}},
      {"an exam paper's title and a section heading over two lines", Breaks::CRLF,
       {u"2023-2024学年第一学期期末考试",
        u"一、选择题：本题共12小题，每小题5分，共60分。在每小题给出的四个选项中，只",
        u"有一项是符合题目要求的。", u"1．已知集合A={1,2,3}，B={2,3,4}，则A∩B=", u"A．{1}",
        u"B．{2,3}", u"C．{1,2,3,4}", u"D．{4}", u"答案：B"},
       {u"1．已知集合A={1,2,3}，B={2,3,4}，则A∩B=", u"A、{1}", u"B、{2,3}", u"C、{1,2,3,4}",
        u"D、{4}", u"答案：B"}},
      {"Roman numerals before a section", Breaks::LF,
       {u"Ⅱ. 阅读理解", u"5. The author mentions Finland to show that", u"A. it is cold",
        u"B. it is large", u"C. its schools work", u"D. it is far", u"Answer: C"},
       {u"5. The author mentions Finland to show that", u"A、it is cold", u"B、it is large",
        u"C、its schools work", u"D、it is far", u"Answer: C"}},
  };
  expectQuestions(cases);
}

// Above a question's numbered first line, lines that say nothing of a
// sentence are the screen's by their place and shape, and are said; prose, a
// list the stem introduces or numbered statements stay the stem's.
TEST(ScreenTop, LinesAboveTheNumberedStem) {
  const testing::SeveralCase cases[] = {
      {"a status bar and a title of unknown signs", Breaks::LF,
       {u"16:42 ⏰ ⊕ 🔕         ⁵ᴳ ▮▮▮ ⬚ 83", u"<      科目四 顺序练习        ⚙", u"判断题",
        u"237.驾驶机动车在雾天行驶时，应当开启雾灯和", u"危险报警闪光灯。", u"A. 正确", u"B. 错误",
        u"正确答案：A"},
       {u"237.驾驶机动车在雾天行驶时，应当开启雾灯和危险报警闪光灯。", u"A、正确", u"B、错误",
        u"C、无", u"D、无", u"正确答案：A"},
       {{droppedByShape(u"16:42 ⏰ ⊕ 🔕         ⁵ᴳ ▮▮▮ ⬚ 83")}}},
      {"a passage above its question", Breaks::CRLF,
       {u"阅读下面的文字，完成后面的题目。", u"秋天到了，树叶黄了", u"1．这段文字写的是什么季节",
        u"A. 春", u"B. 夏", u"C. 秋", u"D. 冬", u"答案：C"},
       {u"阅读下面的文字，完成后面的题目。秋天到了，树叶黄了1．这段文字写的是什么季节", u"A、春", u"B、夏", u"C、秋", u"D、冬", u"答案：C"},
       {{}}},
      {"numbered statements under the stem's first line", Breaks::LF,
       {u"关于地球的下列说法", u"1．地球是圆的", u"2．地球绕太阳转", u"正确的有",
        u"A. 1", u"B. 2", u"C. 1和2", u"D. 都不对", u"答案：C"},
       {u"关于地球的下列说法1．地球是圆的2．地球绕太阳转正确的有", u"A、1", u"B、2",
        u"C、1和2", u"D、都不对", u"答案：C"},
       {{}}},
      {"a list that the line above introduces", Breaks::LF,
       {u"判断下面的说法是否正确：", u"1．水在零度结冰", u"A. 正确", u"B. 错误", u"答案：A"},
       {u"判断下面的说法是否正确：1．水在零度结冰", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"答案：A"},
       {{}}},
  };
  expectQuestions(cases);
}

TEST(ScreenTop, RealLinesTheShapesMustNotTake) {
  const testing::SeveralCase cases[] = {
      {"a stem ending in a page word, right below the status bar", Breaks::LF,
       {u"10:07 5G 72%", u"何种运动属于静力性力量训练（ ）", u"A. 举重", u"B. 慢跑",
        u"C. 游泳", u"D. 平板支撑", u"答案：D"},
       {u"何种运动属于静力性力量训练（ ）", u"A、举重", u"B、慢跑", u"C、游泳",
        u"D、平板支撑", u"答案：D"}},
      {"a stem of a bare short type word", Breaks::CRLF,
       {u"判断下列说法是否正确：地球是圆的。", u"A. 正确", u"B. 错误", u"答案：A"},
       {u"判断下列说法是否正确：地球是圆的。", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"答案：A"}},
      {"a placeholder company in the stem", Breaks::LF,
       {u"×××公司2023年利润为多少万元（ ）", u"A. 10", u"B. 20", u"C. 30", u"D. 40",
        u"答案：B"},
       {u"×××公司2023年利润为多少万元（ ）", u"A、10", u"B、20", u"C、30", u"D、40",
        u"答案：B"}},
      {"an option of a question type's word", Breaks::CRLF,
       {u"有两个或两个以上正确答案的题是", u"A", u"单项选择", u"B", u"多项选择", u"C", u"判断",
        u"D", u"填空", u"答案：B"},
       {u"有两个或两个以上正确答案的题是", u"A、单项选择", u"B、多项选择", u"C、判断",
        u"D、填空", u"答案：B"}},
  };
  expectQuestions(cases);
}

TEST(ScreenTop, TheNextQuestionsNumberBeforeAYear) {
  const testing::SeveralCase cases[] = {
      {"22、1852年 begins the next question", Breaks::LF,
       {u"21、1840年鸦片战争的直接原因是（ ）", u"A. 林则徐虎门销烟", u"B. 英国要打开中国市场",
        u"C. 清政府腐败", u"D. 中国闭关锁国", u"答案：A", u"解析：虎门销烟是战争的直接原因",
        u"22、1852年，路易·波拿巴宣布恢复帝制，法国由此进入（ ）", u"A. 法兰西第一帝国",
        u"B. 法兰西第二帝国", u"C. 法兰西第二共和国", u"D. 法兰西第三共和国", u"答案：B"},
       {u"21、1840年鸦片战争的直接原因是（ ）", u"A、林则徐虎门销烟", u"B、英国要打开中国市场",
        u"C、清政府腐败", u"D、中国闭关锁国", u"答案：A", u"解析：虎门销烟是战争的直接原因", u"",
        u"22、1852年，路易·波拿巴宣布恢复帝制，法国由此进入（ ）", u"A、法兰西第一帝国",
        u"B、法兰西第二帝国", u"C、法兰西第二共和国", u"D、法兰西第三共和国", u"答案：B"},
       {{}, {}}},
  };
  expectQuestions(cases);
}

}  // namespace
}  // namespace quiztidy
