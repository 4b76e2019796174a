// The screen's own lines: what the phone and the quiz app show around a
// question, each family read where the screen puts it and nowhere else.
#include "engine/screen_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "engine/line_record.h"
#include "engine/line_roles.h"
#include "engine/units.h"
#include "tests/engine/u16.h"

namespace quiztidy {

void PrintTo(ScreenLine kind, std::ostream* out) {
  constexpr const char* kNames[] = {"None", "StatusBar", "Buttons", "Statistic", "Figures", "Other"};
  *out << kNames[static_cast<int>(kind)];
}

namespace {

using testing::readable;
using enum ScreenPlace;
using enum ScreenLine;

using ScreenContext = PlaceContext;

// The screen's own line that a line is where the reading asks: above the stem,
// outside the options (the stem's later lines), or among them. A line the
// panel's words or a marker claim first is none of the screen's.
ScreenLine screenLineOf(std::u16string_view line, ScreenPlace place, ScreenContext context) {
  line = trimSpaces(line);
  if (line.empty()) return ScreenLine::None;
  constexpr Place kPlaces[] = {Place::AboveStem, Place::Stem, Place::Options};
  switch (roleAt(recordOf(line), kPlaces[static_cast<int>(place)], context)) {
    case Role::StatusBar: return ScreenLine::StatusBar;
    case Role::Buttons: return ScreenLine::Buttons;
    case Role::Statistic: return ScreenLine::Statistic;
    case Role::Figures: return ScreenLine::Figures;
    case Role::Screen: return ScreenLine::Other;
    default: return ScreenLine::None;
  }
}

bool isAppLine(std::u16string_view line) {
  return screenLineOf(line, ScreenPlace::Outside, {}) != ScreenLine::None;
}

constexpr ScreenContext kNoContext{};
// The first line above the stem that is not a status line.
constexpr ScreenContext kFirstBelowStatusBar{.firstBelowStatusBar = true};
constexpr ScreenContext kAfterButtonLine{.afterButtonLine = true};

struct Row {
  std::u16string_view line;
  ScreenPlace place;
  ScreenContext context;
  ScreenLine expected;
};

std::string placeName(ScreenPlace place) {
  constexpr const char* kNames[] = {"above the stem", "outside", "among the options"};
  return kNames[static_cast<int>(place)];
}

void expectRows(std::span<const Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(readable(row.line) + " " + placeName(row.place) +
                 (row.context.firstBelowStatusBar ? ", first below the status bar" : "") +
                 (row.context.afterButtonLine ? ", after a button line" : ""));
    EXPECT_EQ(screenLineOf(row.line, row.place, row.context), row.expected);
  }
}

TEST(ScreenLines, StatusBar) {
  const Row rows[] = {
      // A clock, a network word or a battery percentage makes the line.
      {u"10:07", AboveStem, kNoContext, StatusBar},
      {u"21:07", AboveStem, kNoContext, StatusBar},
      {u"上午9:41", AboveStem, kNoContext, StatusBar},
      {u"下午 9:41", AboveStem, kNoContext, StatusBar},
      {u"5G 72%", AboveStem, kNoContext, StatusBar},
      {u"4G+", AboveStem, kNoContext, StatusBar},
      {u"VoLTE HD LTE", AboveStem, kNoContext, StatusBar},
      {u"Wi-Fi 100%", AboveStem, kNoContext, StatusBar},
      {u"WiFi 3G 2G", AboveStem, kNoContext, StatusBar},
      {u"86％", AboveStem, kNoContext, StatusBar},
      // The other items beside them: carriers, short numbers, icons; spaces or none.
      {u"中国移动 ıl 4G 21:07 令 86%", AboveStem, kNoContext, StatusBar},
      {u"中国联通 4G+ 奈", AboveStem, kNoContext, StatusBar},
      {u"China Mobile ııl 5G ⊙ 12:30", AboveStem, kNoContext, StatusBar},
      {u"ıl5G72%", AboveStem, kNoContext, StatusBar},
      {u"9:41 46 5G", AboveStem, kNoContext, StatusBar},
      {u"\u3000 10:07 \t", AboveStem, kNoContext, StatusBar},
      // A lone network word at the top of the screen is the status bar, not a stem.
      {u"5G", AboveStem, kNoContext, StatusBar},
      // Items without a clock, a network word or a battery percentage.
      {u"中国移动", AboveStem, kNoContext, None},
      {u"令 ⊙", AboveStem, kNoContext, None},
      {u"72", AboveStem, kNoContext, None},
      // Never a letter, a digit run or a punctuation mark by itself.
      {u"A. 9:41", AboveStem, kNoContext, None},
      {u"A 5G", AboveStem, kNoContext, None},
      {u"5G A", AboveStem, kNoContext, None},
      {u"9:41 。", AboveStem, kNoContext, None},
      {u"9:41 -", AboveStem, kNoContext, None},
      {u"9:41 1234", AboveStem, kNoContext, None},
      {u"1000%", AboveStem, kNoContext, None},
      {u"12:345", AboveStem, kNoContext, None},
      {u"5G网络的特点是", AboveStem, kNoContext, None},
      {u"上午", AboveStem, kNoContext, None},
      // Above the stem only: the stem and the options keep them.
      {u"5G", Outside, kNoContext, None},
      {u"5G", Options, kNoContext, None},
      {u"72%", Outside, kNoContext, None},
      {u"5G 72%", Outside, kNoContext, None},
      {u"10:07", Outside, kNoContext, Other},
      {u"10:07", Options, kNoContext, Figures},
  };
  expectRows(rows);
}

TEST(ScreenLines, TitleBar) {
  const Row rows[] = {
      // Navigation words, then a page title and the bar's buttons.
      {u"‹ 返回 章节练习", AboveStem, kNoContext, Other},
      {u"‹返回章节练习", AboveStem, kNoContext, Other},
      {u"< 返回", AboveStem, kNoContext, Other},
      {u"返回", AboveStem, kNoContext, Other},
      {u"×", AboveStem, kNoContext, Other},
      {u"关闭", AboveStem, kNoContext, Other},
      {u"〈 模拟考试 交卷", AboveStem, kNoContext, Other},
      {u"× 每日一练 提交 …", AboveStem, kNoContext, Other},
      {u"返回 提交 更多", AboveStem, kNoContext, Other},
      // After a navigation word the page name may end the title's own words.
      {u"‹ 地理章节练习", AboveStem, kNoContext, Other},
      {u"< 2024年真题 ...", AboveStem, kNoContext, Other},
      // A title after a navigation word is a page title all the same.
      {u"‹ 2024年一级建造师", AboveStem, kNoContext, None},
      {u"返回值为多少", AboveStem, kNoContext, None},
      {u"×××公司2023年利润", AboveStem, kNoContext, None},
      // A page title alone, on the first line that is not a status line.
      {u"章节练习", AboveStem, kFirstBelowStatusBar, Other},
      {u"练习", AboveStem, kFirstBelowStatusBar, Other},
      {u"高中地理 · 章节练习", AboveStem, kFirstBelowStatusBar, Other},
      {u"高中地理-每日一练", AboveStem, kFirstBelowStatusBar, Other},
      {u"《地球概论》真题", AboveStem, kFirstBelowStatusBar, Other},
      {u"地理 我的收藏", AboveStem, kFirstBelowStatusBar, Other},
      {u"顺序练习 交卷", AboveStem, kFirstBelowStatusBar, Other},
      {u"Mock Exam", AboveStem, kFirstBelowStatusBar, Other},
      {u"章节练习", AboveStem, kNoContext, None},
      {u"高中地理 · 章节练习", AboveStem, kNoContext, None},
      // Alone, its page name stands after a space, "·", "-" or "》".
      {u"地理章节练习", AboveStem, kFirstBelowStatusBar, None},
      {u"下列哪项属于有氧练习", AboveStem, kFirstBelowStatusBar, None},
      // Short and without a sentence mark.
      {u"做完了？ 练习", AboveStem, kFirstBelowStatusBar, None},
      {u"二〇二四年高考地理全国卷 真题", AboveStem, kFirstBelowStatusBar, None},
      {u"更多", AboveStem, kFirstBelowStatusBar, None},
      // Above the stem only.
      {u"‹ 返回 章节练习", Outside, kNoContext, None},
      {u"章节练习", Outside, kFirstBelowStatusBar, None},
      {u"返回", Options, kNoContext, None},
  };
  expectRows(rows);
}

TEST(ScreenLines, TimersAndCounters) {
  const Row rows[] = {
      {u"剩余 08:41", AboveStem, kNoContext, Other},
      {u"剩余时间 00:12:30", AboveStem, kNoContext, Other},
      {u"倒计时 5:00", AboveStem, kNoContext, Other},
      {u"倒计时：5:00", AboveStem, kNoContext, Other},
      {u"用时 02:15", AboveStem, kNoContext, Other},
      {u"Time left 04:59", AboveStem, kNoContext, Other},
      {u"剩余 08:41 第 7 题 / 共 40 题", AboveStem, kNoContext, Other},
      {u"剩余时间", AboveStem, kNoContext, None},
      {u"剩余 8:4", AboveStem, kNoContext, None},
      {u"剩余 08:411", AboveStem, kNoContext, None},
      {u"剩余08:41元", AboveStem, kNoContext, None},
      // Counters, with spaces between their parts or without.
      {u"第 7 题 / 共 40 题", AboveStem, kNoContext, Other},
      {u"第 7 题 / 共 40 题", Outside, kNoContext, Other},
      {u"7 / 40", Outside, kNoContext, Other},
      {u"(7/40)", Outside, kNoContext, Other},
      {u"（ 7 / 40 ）", Outside, kNoContext, Other},
      {u"共40题", Outside, kNoContext, Other},
      {u"共 40 题", AboveStem, kNoContext, Other},
      {u"Question 5 of 20", AboveStem, kNoContext, Other},
      {u"Question 5 of 20", Outside, kNoContext, Other},
      {u"第5题/共20题", Outside, kNoContext, Other},
      {u"单选题 第 3 题 (2分)", Outside, kNoContext, Other},
      {u"7 /", Outside, kNoContext, None},
      {u"(7/40", Outside, kNoContext, None},
      {u"共40", Outside, kNoContext, None},
      // "Question N" alone on its line is the counter; with words after it, the stem's.
      {u"Question 5", Outside, kNoContext, Other},
      {u"Question 5", AboveStem, kNoContext, Other},
      {u"Question 5 Which planet is red?", AboveStem, kNoContext, None},
      {u"Question", AboveStem, kNoContext, None},
      // A bracketed counter never counts more done than there are.
      {u"(3/20)", AboveStem, kNoContext, Other},
      {u"（20/20）", AboveStem, kNoContext, Other},
      {u"(21/20)", AboveStem, kNoContext, None},
      {u"（5/3）", Outside, kNoContext, None},
      {u"第7题目", Outside, kNoContext, None},
      // Outside the options a timer and a percentage are the stem's.
      {u"剩余 08:41", Outside, kNoContext, None},
      {u"58%", Outside, kNoContext, None},
      {u"约58%的人", Outside, kNoContext, None},
      // Among the options the figures alone are left to the reading of the options:
      // a wrapped option's line "1/16" or "9:30".
      {u"1/16", Options, kNoContext, Figures},
      {u"9:30", Options, kNoContext, Figures},
      {u"7 / 40", Options, kNoContext, Figures},
      {u"2分", Options, kNoContext, Figures},
      {u"58%", Options, kNoContext, Figures},
      {u"剩余 08:41", Options, kNoContext, Figures},
      {u"Question 5 of 20", Options, kNoContext, Figures},
      {u"1/16 58%", Options, kNoContext, Figures},
      // After the options they are the screen's own, wherever they stand.
      {u"(2分)", Outside, kNoContext, Other},
  };
  expectRows(rows);
}

TEST(ScreenLines, Headings) {
  const Row rows[] = {
      // Chapters: 第, a number, a unit, then nothing or a space and a short title.
      {u"第三章 地球的运动", AboveStem, kNoContext, Other},
      {u"第3章 地球的运动", AboveStem, kNoContext, Other},
      {u"第十二节", AboveStem, kNoContext, Other},
      {u"第一单元\u3000走进化学世界", AboveStem, kNoContext, Other},
      {u"第二部分 阅读理解", AboveStem, kNoContext, Other},
      {u"第一部分", AboveStem, kNoContext, Other},
      {u"第二部分内容主要讲述了", AboveStem, kNoContext, None},
      {u"第三章地球的运动", AboveStem, kNoContext, None},
      {u"第三章 地球的运动是怎样形成的，请说明", AboveStem, kNoContext, None},
      {u"第三章 一个远远超过十二个字的很长的标题", AboveStem, kNoContext, None},
      {u"第章 标题", AboveStem, kNoContext, None},
      // Exam sections: a Chinese numeral, "、" or ".", a question type, a note in brackets.
      {u"二、多项选择题（本大题共10小题，每小题2分，共20分）", AboveStem, kNoContext, Other},
      {u"一、单项选择题", AboveStem, kNoContext, Other},
      {u"三.判断题", AboveStem, kNoContext, Other},
      {u"一、选择题 (每小题3分)", AboveStem, kNoContext, Other},
      {u"二、多项选择题的特点是", AboveStem, kNoContext, None},
      {u"二、下列说法正确的是", AboveStem, kNoContext, None},
      // A note in a bracket left open goes on to the next line.
      {u"一、多选题（本大题共10小题", AboveStem, kNoContext, Other},
      {u"一、多选题（下列各题", AboveStem, kNoContext, None},
      {u"2、单选题", AboveStem, kNoContext, None},
      // Above the stem only.
      {u"第三章 地球的运动", Outside, kNoContext, None},
      {u"第一部分", Options, kNoContext, None},
      {u"二、多项选择题（本大题共10小题）", Outside, kNoContext, None},
  };
  expectRows(rows);
}

TEST(ScreenLines, QuestionTypes) {
  const Row rows[] = {
      // Anywhere.
      {u"单选题", AboveStem, kNoContext, Other},
      {u"单选题", Outside, kNoContext, Other},
      {u"单选题", Options, kNoContext, Other},
      {u"单选题", Outside, kNoContext, Other},
      {u"【多选题】", Options, kNoContext, Other},
      {u"[判断题]", Outside, kNoContext, Other},
      {u"Single choice", Outside, kNoContext, Other},
      {u"Multiple choice", Options, kNoContext, Other},
      {u"True or False", AboveStem, kNoContext, Other},
      {u"[Single choice]", Outside, kNoContext, Other},
      // With figures beside them, at every place.
      {u"单项选择题 （分值：0.5分）", Outside, kNoContext, Other},
      {u"单选题 （2分）", Options, kNoContext, Other},
      {u"多选题 3/20", Outside, kNoContext, Other},
      // A stem's words.
      {u"单选题下列", Outside, kNoContext, None},
      {u"True or False?", Outside, kNoContext, None},
      {u"Single", Outside, kNoContext, None},
  };
  expectRows(rows);
}

TEST(ScreenLines, Buttons) {
  const Row rows[] = {
      // A word that makes a button line by itself, at every place.
      {u"查看解析", Options, kNoContext, Buttons},
      {u"显示答案", Options, kNoContext, Buttons},
      {u"收起解析", Outside, kNoContext, Buttons},
      {u"加入错题本", Options, kNoContext, Buttons},
      {u"收藏", Outside, kNoContext, Buttons},
      {u"上一题 下一题", Outside, kNoContext, Buttons},
      {u"交卷", AboveStem, kNoContext, Buttons},
      {u"Next", Options, kNoContext, Buttons},
      {u"Previous  Next", Outside, kNoContext, Buttons},
      {u"Submit", Outside, kNoContext, Buttons},
      {u"Report an error", Outside, kNoContext, Buttons},
      // The short words: beside another button word, with a count, or after a button line.
      {u"纠错 笔记 评论", Outside, kNoContext, Buttons},
      {u"纠错笔记", Options, kNoContext, Buttons},
      {u"查看解析 分享", Options, kNoContext, Buttons},
      {u"评论 12", Options, kNoContext, Buttons},
      {u"评论12", Outside, kNoContext, Buttons},
      {u"笔记(3)", Options, kNoContext, Buttons},
      {u"笔记（3） 讨论（15）", Outside, kNoContext, Buttons},
      {u"分享", Options, kAfterButtonLine, Buttons},
      {u"标记", Outside, kAfterButtonLine, Buttons},
      {u"分享", Options, kNoContext, None},
      {u"反馈", Outside, kNoContext, None},
      {u"学会与他人", Options, kNoContext, None},
      {u"分享快乐", Options, kAfterButtonLine, None},
      {u"笔记(3", Options, kNoContext, None},
      // A count belongs to a button.
      {u"12", Options, kAfterButtonLine, None},
      {u"提交 12", Outside, kNoContext, Buttons},
      // With the place's figures: the footer under the options.
      {u"上一题 7 / 40 下一题", Outside, kNoContext, Buttons},
      {u"上一题 7 / 40 下一题", Options, kNoContext, Buttons},
      {u"上一题 7 / 40 下一题", Outside, kNoContext, Buttons},
      {u"上一题7/40下一题", Options, kNoContext, Buttons},
      {u"分享 3/20", Options, kNoContext, None},
      {u"Next question", Options, kNoContext, None},
      {u"Nextdoor", Options, kNoContext, None},
      // Tokens apart by spaces, "|", "·", "丨" or the arrows beside them; 答题卡 is a button word.
      {u"上一题 答题卡 下一题", Options, kNoContext, Buttons},
      {u"收藏本页 · 纠错 · 笔记", Options, kNoContext, Buttons},
      {u"上一题 | 下一题", Outside, kNoContext, Buttons},
      {u"纠错丨笔记", Options, kNoContext, Buttons},
      {u"< 上一题          下一题 >", Outside, kNoContext, Buttons},
      {u"收藏本题", Options, kNoContext, Buttons},
      {u"查看答案", Options, kNoContext, Buttons},
      {u"查看答案解析 · 收藏", Outside, kNoContext, Buttons},
      {u"答题卡", Options, kNoContext, Buttons},
      // A word beside a button word only from the list; a short word alone keeps its word.
      {u"收藏本书", Options, kNoContext, None},
      {u"学会 · 分享", Options, kNoContext, None},
      {u"分享 | 快乐", Options, kNoContext, None},
      {u"|", Options, kNoContext, None},
      {u"· 分享", Options, kNoContext, None},
  };
  expectRows(rows);
}

// In the panel, a short label and a figure are a statistic whatever the
// label; its labels' words confirm it when each is a word of the table.
TEST(ScreenLines, StatisticsByShapeInThePanel) {
  enum class Is { None, ByWords, ByShape, Other };
  const struct {
    std::u16string_view line;
    Is expected;
  } rows[] = {
      {u"平均用时：48秒", Is::ByShape},
      {u"答题次数 326", Is::ByShape},
      {u"通过率：71%", Is::ByShape},
      {u"本题错误率 21%", Is::ByShape},
      {u"平均用时 1分钟", Is::ByShape},
      {u"用时 48s", Is::ByShape},
      {u"作答人数 1.2万", Is::ByWords},
      {u"难度 ★★☆☆☆", Is::ByWords},
      {u"通过率：71%　难度 ★★☆☆☆", Is::ByShape},
      {u"正确率 62%        易错项 C", Is::ByWords},
      {u"全站正确率 91%  ·  易错项 D", Is::ByWords},
      // A word as the value only after a label of its endings.
      {u"来源 2019年高考", Is::ByShape},
      {u"题型 单选题", Is::ByShape},
      {u"本题难度 中等", Is::ByShape},
      {u"地点：北京", Is::None},
      {u"作者 鲁迅", Is::None},
      // Not a statistic: another label, a sentence, the question's content.
      // After a space, a figure only after a label of the endings: a sentence's words.
      {u"等于 1", Is::None},
      {u"或小于 0.05", Is::None},
      {u"大约 100s", Is::None},
      {u"只有 2", Is::None},
      {u"甲：30人", Is::None},
      {u"第一季度销售额：30万元", Is::None},
      {u"入学年龄 6岁", Is::None},
      {u"平均用时：48秒，较长", Is::None},
      {u"通过率 71% 左右", Is::None},
      {u"何种运动属于静力性力量训练", Is::None},
      {u"13．5万亿", Is::None},
      {u"E=h v", Is::None},
      {u"IP地址@域名", Is::None},
      {u"·", Is::None},
      // A key point, a button line and the attempt's word rank above it.
      {u"考点：电磁感应", Is::Other},
      {u"评论 12", Is::Other},
      {u"得分率：58%", Is::ByWords},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(readable(row.line));
    const LineRecord record = recordOf(row.line);
    const Role role = roleAt(record, Place::Panel);
    const Is is = role == Role::Text        ? Is::None
                  : role != Role::Statistic ? Is::Other
                  : record.screen.statistic ? Is::ByWords
                                            : Is::ByShape;
    EXPECT_EQ(is, row.expected);
  }
}

TEST(ScreenLines, Statistics) {
  const Row rows[] = {
      // A word, a colon, and a number, a percentage, stars or a short word.
      {u"难度：★★★☆☆", Outside, kNoContext, Statistic},
      {u"全站正确率：58%", Outside, kNoContext, Statistic},
      {u"易错项：B", Outside, kNoContext, Statistic},
      {u"Difficulty: Easy", Outside, kNoContext, Statistic},
      {u"作答人数：1.2万", Outside, kNoContext, Statistic},
      {u"本题得分：2分", Outside, kNoContext, Statistic},
      {u"得分率 ：75%", Outside, kNoContext, Statistic},
      {u"正确率:80％", Outside, kNoContext, Statistic},
      {u"Accuracy: 58%", Outside, kNoContext, Statistic},
      {u"难度系数：0.65", Outside, kNoContext, Statistic},
      {u"全站正确率：58%  易错项：B", Outside, kNoContext, Statistic},
      // At every place.
      {u"难度：★★★☆☆", AboveStem, kNoContext, Statistic},
      {u"难度：★★★☆☆", Outside, kNoContext, Statistic},
      {u"全站正确率：58%", Options, kNoContext, Statistic},
      // Not a statistic: the word alone, a sentence, the question's content.
      {u"难度", Outside, kNoContext, None},
      {u"难度：", Outside, kNoContext, None},
      {u"难度较大", Outside, kNoContext, None},
      {u"难度：中等，因为计算较多", Outside, kNoContext, None},
      {u"正确率：58%，较低", Outside, kNoContext, None},
      {u"作答人数：非常非常非常多的同学", Outside, kNoContext, None},
      {u"考点：地球的运动", Outside, kNoContext, None},
      {u"知识点：光合作用", Outside, kNoContext, None},
      {u"【考点】地球的运动", Outside, kNoContext, None},
  };
  expectRows(rows);
}

// Outside the options, what the reading knew before: isAppLine.
TEST(ScreenLines, AppLineIsTheOutsidePlace) {
  const struct {
    std::u16string_view line;
    bool expected;
  } cases[] = {
      {u"上一题 7 / 40 下一题", true},
      {u"难度：★★★☆☆", true},
      {u"Question 5 of 20", true},
      {u"查看解析", true},
      {u"5G 72%", false},
      {u"‹ 返回 章节练习", false},
      {u"分享", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(readable(c.line));
    EXPECT_EQ(isAppLine(c.line), c.expected);
  }
}

TEST(WithoutQuestionType, Table) {
  const struct {
    std::u16string_view line;
    std::u16string_view expected;
  } cases[] = {
      {u"【单选题】下列说法正确的是", u"下列说法正确的是"},
      {u"[多选题] 下列说法正确的是", u"下列说法正确的是"},
      {u"单选题 下列说法正确的是", u"下列说法正确的是"},
      {u"判断题\u3000地球是圆的", u"地球是圆的"},
      {u"[Single choice] Which planet is red?", u"Which planet is red?"},
      {u"Multiple choice Which are planets?", u"Which are planets?"},
      // A badge read on the stem's line, glued to its first ideograph.
      {u"单选题下列说法正确的是", u"下列说法正确的是"},
      {u"多项选择题关于长江", u"关于长江"},
      // A stem whose first word begins with a question type keeps it.
      {u"判断题目中的说法是否正确", u"判断题目中的说法是否正确"},
      {u"选择题的答案是唯一的吗", u"选择题的答案是唯一的吗"},
      {u"单选题1+1等于几", u"单选题1+1等于几"},
      {u"Single choiceWhich", u"Single choiceWhich"},
      // A tag with its score, in brackets or after the type word.
      {u"（多选题，3分）下列各项中", u"下列各项中"},
      {u"(单选题, 2分) 下列说法正确的是", u"下列说法正确的是"},
      {u"单选题 (2分) 下列说法正确的是", u"下列说法正确的是"},
      {u"B1型题 下列激素中", u"下列激素中"},
      {u"【判断】地球是圆的", u"地球是圆的"},
      // After the question's number only a tag or a score in brackets goes.
      {u"3.（多选题，3分）下列各项中", u"3.下列各项中"},
      {u"3.【判断】“七月流火”是指", u"3.“七月流火”是指"},
      {u"8.（1分）根据《建设工程施工合同（示范文本）》", u"8.根据《建设工程施工合同（示范文本）》"},
      {u"3.单选题 下列说法", u"3.单选题 下列说法"},
      {u"8.（示范文本）的规定", u"8.（示范文本）的规定"},
      // A bare short form opens a stem's words.
      {u"判断 下列说法是否正确", u"判断 下列说法是否正确"},
      {u"多选下列各项", u"多选下列各项"},
      // A type word alone is the app's line, not a stem.
      {u"单选题", u"单选题"},
      {u"下列说法正确的是", u"下列说法正确的是"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(readable(c.line));
    EXPECT_EQ(withoutQuestionType(c.line), c.expected) << readable(withoutQuestionType(c.line));
  }
}

}  // namespace
}  // namespace quiztidy
