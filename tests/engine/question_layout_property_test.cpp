// A sequence of one to five questions built at random, each laid out at
// random as the quiz app's screenshots and the picture-text recognition give
// it (letter badges or one of the label
// forms, the mark changing from line to line, wrapped stems and options, the
// phone's status bar, the app's title bar, timers, counters and headings above
// the stem and between its lines, header, footer and button lines, ticks and
// crosses by the options, a paper's page lines between two options or two
// lines of one and a watermark at the end of an option's line,
// every answer mark and explanation heading, the review panel with its
// statistics and its 考点, LF or CRLF), one question's text giving way to the
// next one's at a random sign (their numbers, the screen's own lines, a review
// panel, an answer line with no explanation after it, or nothing after an
// explanation that ends its last sentence), must come out as the tidy forms
// built from the questions themselves, a blank line between two, with a
// finding for each question whose stem's start was guessed. Letters that recognition misread
// are left out: what comes of them is said by a finding, and is not certain.
//
// The texts are chosen so that the property holds whatever the layout: Latin
// text wraps only at a space between two non-space units that the joining
// rule puts a space between again, CJK text only next to an ideograph or a
// full-width mark and never at a space, and no word of the vocabulary lets a
// text line open an option letter, begin with a word of the answer panel, hold
// an answer mark or be one of the app's own lines (none holds 题, 分, 交, 藏,
// 答, 解, 得, an ASCII ":" or "/", or a capital A to H standing alone), nor a
// tick or a cross, nor a line that recognition's twins of a letter could be.
//
// The questions after the first are laid out so that the sign chosen is the
// one that tells where each begins: the app's lines inside their stems hold no
// question's number, a typed "|" only in the first, no number that is a twin
// of B ("8.", "13.") on a stem after the first, and after nothing but an
// explanation a stem with no number, no app lines above it or inside it and
// no wrapped line that ends a sentence before its last.
//
// Each case has its own seed, printed with the case when it fails, so that one
// case can be run again alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::readable;
using Lines = std::vector<std::u16string>;

// --- The vocabulary ----------------------------------------------------------

// Stems whose "①" to "④" are blanks, which the default row 7 fills in.
constexpr std::u16string_view kBlankStems[] = {
    u"中国的首都是①，最大的城市是②。",
    u"光合作用需要①和②，并释放③。",
    u"Mr. Smith ______ to work by bus every day, and his son ① to school.",
    u"在横线①处填入最恰当的词语：春眠不觉晓，处处闻啼鸟。",
};

// Stems that number their statements with circled numbers; their options are
// circled numbers alone, so the numbers stay.
constexpr std::u16string_view kStatementStems[] = {
    u"关于血液循环，下列说法正确的有（ ）①动脉中流的都是动脉血；②心脏是血液循环的动力器官；③静脉中都有静脉瓣；④肺循环起于右心室。",
    u"下列做法符合安全用电的是：①用湿手拔插头②更换灯泡前断开开关③在电线上晾衣服④使用绝缘良好的电器",
};
constexpr std::u16string_view kCircledOptions[] = {u"①", u"②", u"③", u"④", u"①②",
                                                   u"②④", u"①③", u"②③④"};

constexpr std::u16string_view kStems[] = {
    u"下列关于长江的说法，正确的是：长江是我国第一长河，流经的省级行政区有（ ）",
    u"4.下列诗句中，描写春天的是（ ）",
    u"Which value is closest to the square root of 2? Choose the best answer.",
    u"（2）下列物质属于混合物的是（ ）。",
    u"月球是地球唯一的天然卫星。",
    u"某地最低气温是-3℃，最高气温是5℃，温差是（ ）",
    u"Which planet is known as the Red Planet? It is the fourth planet from the Sun.",
    u"The well-known saying about an apple a day is about what?",
    u"约63 00千米的路程，汽车每小时行驶80千米，需要多少小时？",
    u"下列属于哺乳动物的有（ ）",
    u"3.关于安全生产，下列说法正确的是（ ）。",
    u"Mr. Li and Dr. Wang went to No. 5 street; which of these did they see there?",
    u"下列词语中，没有错别字的一项是",
};

constexpr std::u16string_view kOptions[] = {
    u"11个",
    u"12个",
    u"海豚",
    u"蝙蝠",
    u"企鹅",
    u"鸭嘴兽",
    u"春眠不觉晓，处处闻啼鸟",
    u"接天莲叶无穷碧，映日荷花别样红",
    u"1.41",
    u"1.73",
    u"2.00",
    u"3.14",
    u"go",
    u"goes",
    u"an apple a day keeps the doctor away",
    u"well-known",
    u"Venus, the second planet",
    u"Mars",
    u"Jupiter and its moons",
    u"只在夜间进行",
    u"需要光照和二氧化碳",
    u"氧气",
    u"海水",
    u"最低气温是-3℃",
    u"8℃",
    u"the square root of two is about 1.41",
    u"安全第一，预防为主",
    u"Mr. Smith",
};

// Texts that the line right after a badge holds as the option's text,
// whatever they would be on a line of their own.
constexpr std::u16string_view kBadgeOnlyTexts[] = {u"B", u"90分", u"12:30", u"提交",
                                                   u"解析几何", u"正确", u"第3题"};

constexpr std::u16string_view kExplanations[] = {
    u"企鹅是鸟类，鳄鱼是爬行动物，它们都不是哺乳动物。",
    u"Mars looks red because of the iron oxide on its surface.",
    u"温差等于最高气温减去最低气温，即5-(-3)=8。",
    u"春天的景物有花、鸟和春雨，其余三句写的是夏、秋、冬。",
    // Several sentences, so that a wrapped line may end one.
    u"企鹅是鸟类。鳄鱼是爬行动物！它们都不是哺乳动物。",
    u"你知道为什么吗？温差等于最高气温减去最低气温。",
    u"Mars looks red. Why? Its surface holds iron oxide.",
};

constexpr std::u16string_view kHeaderLines[] = {
    u"单选题", u"多选题", u"判断题", u"3/20", u"第3题", u"第5题/共20题", u"12:03", u"9:30",
    u"【单选题】", u"[多选题]", u"（2分）", u"(2分)", u"2分", u"分值：2分", u"单选题（分值：2分）",
    u"第3题 判断题", u"0.5分", u"不定项选择题", u"单项选择题 （分值：0.5分）",
};
// A paper's page lines, which fall anywhere: between two options or two lines
// of one.
constexpr std::u16string_view kPageFooters[] = {
    u"第3页/共10页", u"高一生物 第2页 共6页", u"— 4 —", u"- 7 -", u"第 2 页",
};
// A copy's watermark at the end of an option's line.
constexpr std::u16string_view kWatermarks[] = {u"   @学霸题库", u"  @生物百分百", u" ＠刷题君"};

constexpr std::u16string_view kFooterLines[] = {u"上一题 下一题", u"上一题", u"下一题", u"交卷",
                                                u"提交", u"收藏", u"12:30", u"3/20"};
// The app's lines that end an option's text wherever they stand: its buttons.
// Among the options a counter or a clock that the next marker follows may be
// the screen's or the option's, so none stands there.
constexpr std::u16string_view kOptionEndLines[] = {u"上一题 下一题", u"上一题", u"下一题",
                                                   u"交卷", u"提交", u"收藏",
                                                   u"上一题 答题卡 下一题", u"收藏本页 · 纠错 · 笔记"};
// The phone's status bar: the first lines of the screenshot.
constexpr std::u16string_view kStatusLines[] = {
    u"10:07", u"5G 72%", u"9:41 5G 100%", u"中国移动 4G 下午3:25 67%", u"21:07 ⊙ 5G 58%",
    u"9:30 Wi-Fi 100%", u"上午8:15 4G+ 90%", u"ıl 令 LTE 12:45 35%",
    // By their shape: a clock, short items, one of them a status item.
    u"21:36 1.5M/s ✆ 5G 44", u"10:24 ⓝ .ıll 4G 72", u"下午3:18 ⊙ 0.4K/s HD 5G ▮ 54",
    u"中国移动 4G  11:52  ⏰ 80% ▭",
};
// The app's title bar, right below the status bar: with a navigation word, or
// a page title alone, which counts only as the first line below the status bar.
constexpr std::u16string_view kTitleLines[] = {
    u"‹ 返回 章节练习", u"< 模拟考试 交卷", u"返回", u"〈 每日一练", u"× 错题本 更多",
    u"关闭 收藏夹",
    // A navigation sign and a short title of words the tables lack.
    u"〈  精选题库      2/30      ⏱ 06:45", u"×  初级会计实务 · 冲刺卷（二）    交卷",
    u"‹ Back  World Geography Quiz", u"〈   每日一练 2024-05-16",
};
constexpr std::u16string_view kPageTitleLines[] = {u"地理 · 每日一练", u"顺序练习", u"历史-真题",
                                                   u"考点突破", u"闯关模式 02:15", u"冲刺卷 交卷"};
// Timers, counters and headings: the screen's own above the stem only.
constexpr std::u16string_view kAboveStemLines[] = {
    u"剩余 08:41", u"剩余时间 00:12:30", u"倒计时 5:00", u"用时 02:15", u"第 7 题 / 共 40 题",
    u"7 / 40", u"(7/40)", u"共40题", u"Question 5 of 20", u"第三章 地球的运动", u"第2单元 人体的营养",
    u"二、多项选择题（本大题共10小题，每小题2分，共20分）", u"三.判断题", u"第一节",
    u"Ⅱ. 阅读理解", u"第一部分 听力", u"2023-2024学年第一学期期末考试", u"七年级数学期中测试卷",
    u"（多选题，3分）", u"[判断] (1.0分)", u"Single Choice (1 point)", u"B1型题 (1分)", u"多选",
    u"Question 5", u"⏱ 00:17  第 3 题",
};
// Button lines: whole lines of button words, the short ones beside another
// word or with a count. One ends the option it follows.
constexpr std::u16string_view kButtonLines[] = {
    u"查看解析", u"显示答案", u"收起解析", u"加入错题本", u"纠错 笔记 评论", u"评论 12",
    u"笔记(3)", u"讨论 5  分享", u"Report an error", u"Next", u"Previous  Next", u"Submit",
    u"上一题 答题卡 下一题", u"收藏本页 · 纠错 · 笔记", u"< 上一题    下一题 >", u"查看答案解析",
};
// The review panel's statistics: dropped, and each ends the explanation.
constexpr std::u16string_view kStatistics[] = {
    u"难度：★★★☆☆", u"全站正确率：58%", u"易错项：B", u"作答人数：1024", u"本题得分：2",
    u"得分率：76%", u"正确率:91%", u"难度：中等", u"Difficulty: Easy", u"Accuracy: 64%",
    u"难度 ★★☆☆☆", u"作答人数 326", u"全站正确率 91%  ·  易错项 D",
};
// The question's 考点 as the review panel shows it, and as the result writes it
// after the explanation.
struct KeyPoint {
  std::vector<std::u16string_view> laidOut;
  std::u16string_view tidy;
};
const KeyPoint kKeyPoints[] = {
    {{u"考点：唐代诗人"}, u"考点：唐代诗人"},
    {{u"【考点】分子的性质，分子运动与宏观", u"物体运动的区别"},
     u"【考点】分子的性质，分子运动与宏观物体运动的区别"},
    {{u"知识点：中国的湖泊"}, u"知识点：中国的湖泊"},
    {{u"【知识点】光合作用的条件"}, u"【知识点】光合作用的条件"},
};
// Ticks, which name the answer, and crosses.
constexpr std::u16string_view kTicks[] = {u"√", u"✓", u"✔"};
constexpr std::u16string_view kCrosses[] = {u"×", u"✗", u"✘"};
// Type words that open the stem's first line and are dropped with it.
constexpr std::u16string_view kStemPrefixes[] = {u"【单选题】", u"单选题 ", u"[多选题]",
                                                 u"判断题  ", u"【多项选择题】", u"（多选题，3分）",
                                                 u"B1型题 ", u"[判断] (1.0分) "};
// The student's attempt: dropped wherever it stands after the options.
constexpr std::u16string_view kAttemptLines[] = {u"你的答案：B", u"我的答案：A", u"回答正确",
                                                 u"回答错误", u"未作答", u"得分：0",
                                                 u"学员答案：C", u"考生答案：B"};
constexpr std::u16string_view kVerdicts[] = {u"未作答", u"正确", u"错误", u"对", u"错",
                                             u"B", u"A、C"};

// The option labels as the forms write them: {before the letter, after it}.
struct LabelForm {
  std::u16string_view before;
  std::u16string_view after;
};
constexpr LabelForm kInlineForms[] = {
    {u"", u"、"}, {u"", u"."},  {u"", u". "}, {u"", u"．"}, {u"", u"，"}, {u"", u":"},
    {u"", u"："}, {u"", u")"},  {u"", u"）"}, {u"", u" "},  {u"", u"  "}, {u"(", u")"},
    {u"(", u") "}, {u"（", u"）"},
};
constexpr LabelForm kBadgeForms[] = {{u"", u""},  {u"", u"."}, {u"", u"、"},  {u"", u"．"},
                                     {u"", u":"}, {u"", u"）"}, {u"(", u")"}, {u"（", u"）"}};

constexpr std::u16string_view kTidyLabels[] = {u"A、", u"B、", u"C、", u"D、",
                                               u"E、", u"F、", u"G、", u"H、"};

// --- The question and its tidy form -----------------------------------------

struct Answer {
  std::vector<std::u16string> laidOut;  // the lines as the panel shows them
  std::u16string tidy;
};

struct Explanation {
  std::u16string mark;  // "解析：" and the like, on the first line and kept
  bool heading = false;  // a mark on a line of its own, dropped
  std::u16string text;
};

// What stands by an option: nothing, a tick or a cross.
enum class Mark { None, Tick, Cross };

struct Question {
  std::u16string stem;
  bool blanks = false;  // whether "①" to "④" of the stem become "_____"
  std::vector<std::u16string> options;
  std::vector<bool> unwrapped;  // options that stand on the one line after a badge
  std::vector<Mark> marks;      // by each option, dropped
  std::optional<Answer> answer;
  std::optional<Explanation> explanation;
  const KeyPoint* keyPoint = nullptr;
};

// The sign between one question's text and the next one's.
enum class Boundary {
  None,         // before the first question, after the last
  Numbering,    // every stem opens its number, one more than the one before
  ScreenLines,  // the screen's own lines: buttons, counters, the status bar, headings
  ReviewPanel,  // a statistic of the review panel
  AnswerOnly,   // an answer line with no explanation after it
  Nothing,      // an explanation of one sentence, then the next stem: a guess
};

// Where a question stands in its sequence.
struct Place {
  bool first = true;
  Boundary before = Boundary::None;
  Boundary after = Boundary::None;
};

// The forms a stem opens its number with.
struct NumberForm {
  std::u16string_view before;
  std::u16string_view after;
};
constexpr NumberForm kNumberForms[] = {
    {u"", u"."}, {u"", u"、"}, {u"", u"．"}, {u"（", u"）"}, {u"(", u")"}, {u"第", u"题 "},
};

struct Layout {
  std::u16string text;
  // Each question's stem as it was wrapped, type word and app lines left out.
  std::vector<Lines> stemLines;
};

// The marks a sentence ends with, and what may close after them.
bool endsSentence(std::u16string_view line) {
  constexpr std::u16string_view kEnds = u"。！？.!?";
  constexpr std::u16string_view kClosers = u"”’」』）)】]\"'";
  while (!line.empty() && kClosers.find(line.back()) != std::u16string_view::npos) {
    line.remove_suffix(1);
  }
  return !line.empty() && kEnds.find(line.back()) != std::u16string_view::npos;
}

// Whether a stem opens a number of its own ("4.", "（2）").
bool opensNumber(std::u16string_view stem) {
  return !stem.empty() && ((stem[0] >= u'0' && stem[0] <= u'9') || stem[0] == u'（');
}

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  template <typename T, std::size_t N>
  const T& pick(const T (&table)[N]) {
    return table[below(N)];
  }

  Question question() {
    Question q;
    const std::size_t count = 2 + below(7);
    const std::size_t kind = below(6);
    if (kind == 0) {
      q.stem = pick(kStatementStems);
      for (std::size_t k = 0; k < count; ++k) q.options.emplace_back(pick(kCircledOptions));
    } else {
      q.stem = kind == 1 ? pick(kBlankStems) : pick(kStems);
      q.blanks = true;
      for (std::size_t k = 0; k < count; ++k) q.options.emplace_back(pick(kOptions));
    }
    q.unwrapped.assign(count, false);
    if (chance(0.15)) {
      const std::size_t k = below(count);
      q.options[k] = pick(kBadgeOnlyTexts);
      q.unwrapped[k] = true;
    }
    if (chance(0.85)) q.answer = answer(count);
    q.marks.assign(count, Mark::None);
    if (chance(0.25)) {
      // With an answer line the ticks name nothing; without one they name the
      // answer.
      for (std::size_t k = 0; k < count; ++k) {
        if (chance(0.3)) q.marks[k] = chance(0.5) ? Mark::Tick : Mark::Cross;
      }
    }
    if (chance(0.4)) q.explanation = explanation();
    // The 考点 belongs to the review panel, after an answer line or an explanation.
    if ((q.answer || q.explanation) && chance(0.2)) q.keyPoint = &pick(kKeyPoints);
    return q;
  }

  // One to five questions, the sign between each two chosen at random; the
  // questions changed where the sign asks for it.
  std::vector<Question> sequence(std::vector<Boundary>& boundaries) {
    std::vector<Question> questions(1 + below(5));
    for (Question& q : questions) q = question();
    boundaries.assign(questions.size() + 1, Boundary::None);
    const bool numbered = questions.size() > 1 && chance(0.3);
    if (numbered) {
      const NumberForm& form = pick(kNumberForms);
      // A later stem's number is no twin of B ("8.", "13."): after the
      // verdict "A、C" of the question before, such a line is option B's.
      std::size_t start = 1 + below(30);
      while ((start < 8 && start + questions.size() > 8) ||
             (start < 13 && start + questions.size() > 13)) {
        start = 1 + below(30);
      }
      for (std::size_t i = 0; i < questions.size(); ++i) {
        Question& q = questions[i];
        q.stem = std::u16string(form.before) + toText(start + i) + std::u16string(form.after) +
                 unnumbered(q.stem);
        if (i > 0) boundaries[i] = Boundary::Numbering;
      }
      return questions;
    }
    for (std::size_t i = 1; i < questions.size(); ++i) {
      Question& before = questions[i - 1];
      Question& q = questions[i];
      constexpr Boundary kSigns[] = {Boundary::ScreenLines, Boundary::ReviewPanel,
                                     Boundary::AnswerOnly, Boundary::Nothing};
      const Boundary sign = pick(kSigns);
      boundaries[i] = sign;
      switch (sign) {
        case Boundary::ReviewPanel:
          if (!before.answer && !before.explanation) before.answer = answer(before.options.size());
          break;
        case Boundary::AnswerOnly:
          if (!before.answer) before.answer = answer(before.options.size());
          before.explanation.reset();
          before.keyPoint = nullptr;
          break;
        case Boundary::Nothing:
          // Its last sentence ended, nothing after it; the next question's own
          // answer panel says its options are no part of the explanation.
          before.explanation = explanation();
          before.keyPoint = nullptr;
          if (!q.answer) q.answer = answer(q.options.size());
          q.stem = unnumbered(q.stem);
          break;
        default: break;
      }
    }
    return questions;
  }

  Layout layOut(const std::vector<Question>& questions, const std::vector<Boundary>& boundaries,
                std::u16string_view lineBreak) {
    Lines lines;
    Layout layout;
    for (std::size_t i = 0; i < questions.size(); ++i) {
      layout.stemLines.push_back(
          layOut(questions[i], {i == 0, boundaries[i], boundaries[i + 1]}, lines));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) layout.text += lineBreak;
      if (chance(0.05)) layout.text += padding() + std::u16string(lineBreak);  // a blank line
      layout.text += padding() + lines[i] + padding();
    }
    if (chance(0.5)) layout.text += lineBreak;
    return layout;
  }

  // One of the app's lines that stands inside a stem. Inside a later stem it
  // holds no question's number ("第5题"), which would say where a question begins.
  std::u16string_view headerInStem(const Place& place) {
    for (;;) {
      const std::u16string_view line = pick(kHeaderLines);
      if (place.first || !line.starts_with(u"第")) return line;
    }
  }

  // Lays out one question after `lines`; gives its stem as it was wrapped.
  Lines layOut(const Question& q, const Place& place, Lines& lines) {
    // The phone's status bar, the app's title bar right below it, then the
    // app's lines above the stem; between two questions, only where the sign
    // allows them, and at least one where they are the sign.
    const bool above = place.before != Boundary::AnswerOnly && place.before != Boundary::Nothing;
    if (above) {
      const std::size_t status = below(3);
      for (std::size_t n = status; n > 0; --n) lines.emplace_back(pick(kStatusLines));
      // A page title alone is the title bar only right below the status bar
      // on the text's first lines.
      if (chance(0.3)) {
        const bool page = place.first && chance(0.3);
        lines.emplace_back(page ? pick(kPageTitleLines) : pick(kTitleLines));
      }
      for (std::size_t n = below(4); n > 0; --n) {
        lines.emplace_back(chance(0.5) ? pick(kHeaderLines) : pick(kAboveStemLines));
      }
    }
    // The stem, wrapped, with app lines between its lines and under its last
    // now and then; after an explanation alone, one there is read as the sign
    // that the stem begins after it, so none stands there.
    const bool numbered =
        place.before == Boundary::Numbering || place.after == Boundary::Numbering;
    Lines stem = stemWrapped(q.stem, numbered);
    if (place.before == Boundary::Nothing) {
      // Only the stem's last line may end a sentence: the guess begins it
      // after the explanation's last sentence.
      while (std::any_of(stem.begin(), stem.end() - 1, endsSentence)) stem = stemWrapped(q.stem, numbered);
    }
    std::u16string prefix;
    if (!numbered && chance(0.2)) {
      prefix = pick(kStemPrefixes);
    }
    const bool appLinesInStem = place.before != Boundary::Nothing;
    for (std::size_t i = 0; i < stem.size(); ++i) {
      if (appLinesInStem && i > 0 && chance(0.1)) lines.emplace_back(headerInStem(place));
      lines.push_back(i == 0 ? prefix + stem[i] : stem[i]);
    }
    const std::size_t bar = place.first ? below(8) : 8;  // where a typed "|" goes, if anywhere
    if (bar == 0) lines.back() += u"|";
    if (bar == 1) lines.emplace_back(u"|");
    // A typed bar that ends the stem's line is followed by option A itself.
    if (appLinesInStem && bar > 1 && chance(0.1)) lines.emplace_back(headerInStem(place));

    const bool badges =
        chance(0.45) || std::find(q.unwrapped.begin(), q.unwrapped.end(), true) != q.unwrapped.end();
    const LabelForm inlineForm = pick(kInlineForms);
    // Within the inline form, or the bracketed one, the mark may change from
    // line to line.
    const bool marksChange = chance(0.3);
    for (std::size_t k = 0; k < q.options.size(); ++k) {
      const LabelForm form = badges        ? pick(kBadgeForms)
                             : marksChange ? inlineFormLike(inlineForm)
                                           : inlineForm;
      const std::u16string letter = this->letter(k, form);
      Lines text = q.unwrapped[k] ? Lines{q.options[k]} : wrapped(q.options[k], false);
      // A tick or a cross after the text and a space, or alone on a line of
      // its own after the text.
      if (q.marks[k] != Mark::None) {
        const std::u16string mark(q.marks[k] == Mark::Tick ? pick(kTicks) : pick(kCrosses));
        if (q.unwrapped[k] || chance(0.5)) {
          text.push_back(mark);
        } else {
          text.back() += u" " + mark;
        }
      }
      if (chance(0.04)) text.back() += pick(kWatermarks);
      if (text.size() >= 2 && chance(0.05)) {
        text.insert(text.begin() + 1 + static_cast<std::ptrdiff_t>(below(text.size() - 1)),
                    std::u16string(pick(kPageFooters)));
      }
      const std::size_t markerLine = lines.size();
      if (badges) {
        lines.push_back(letter);
        for (const std::u16string& line : text) lines.push_back(line);
      } else {
        lines.push_back(letter + text[0]);
        for (std::size_t i = 1; i < text.size(); ++i) lines.push_back(text[i]);
      }
      if (bar == 2 && k == 0) lines[markerLine].insert(0, u"|");
      // An app line or a button line ends an option's text; the next marker
      // follows right after.
      if (chance(0.05)) lines.emplace_back(pick(kOptionEndLines));
      if (chance(0.05)) lines.emplace_back(pick(kButtonLines));
      if (chance(0.04)) lines.emplace_back(pick(kPageFooters));
    }

    Lines panel;
    if (chance(0.3)) {
      panel.emplace_back(u"答题结果");
      if (chance(0.7)) panel.emplace_back(pick(kVerdicts));
    }
    if (chance(0.2)) panel.emplace_back(pick(kAttemptLines));
    if (q.answer) {
      for (const std::u16string& line : q.answer->laidOut) panel.push_back(line);
    }
    if (chance(0.15)) panel.emplace_back(pick(kAttemptLines));
    for (const std::u16string& line : panel) lines.push_back(line);
    // The 考点 stands before the explanation or after it.
    const bool keyPointFirst = q.keyPoint != nullptr && chance(0.5);
    if (keyPointFirst) {
      for (const std::u16string_view line : q.keyPoint->laidOut) lines.emplace_back(line);
    }
    if (q.explanation) {
      Lines text = wrapped(q.explanation->text, false);
      if (q.explanation->heading) {
        lines.push_back(q.explanation->mark);
      } else {
        text[0].insert(0, q.explanation->mark);
      }
      for (const std::u16string& line : text) lines.push_back(line);
    }
    if (q.keyPoint != nullptr && !keyPointFirst) {
      for (const std::u16string_view line : q.keyPoint->laidOut) lines.emplace_back(line);
    }
    // After an answer line alone, or an explanation alone, the next stem follows.
    if (place.after == Boundary::AnswerOnly || place.after == Boundary::Nothing) return stem;
    const bool panelShown = q.answer || q.explanation;
    const std::size_t statistics = panelShown ? below(3) : 0;
    for (std::size_t n = statistics; n > 0; --n) lines.emplace_back(pick(kStatistics));
    if (place.after == Boundary::ReviewPanel && statistics == 0) {
      lines.emplace_back(pick(kStatistics));
    }
    // Without an answer line or an explanation the options run to the end, and
    // a counter or a clock there is the last option's text: only buttons end it.
    const std::size_t footers = below(3);
    for (std::size_t n = footers; n > 0; --n) {
      lines.emplace_back(chance(0.5) ? (panelShown ? pick(kFooterLines) : pick(kOptionEndLines))
                                     : pick(kButtonLines));
    }
    if (place.after == Boundary::ScreenLines && statistics + footers == 0) {
      lines.emplace_back(panelShown ? pick(kFooterLines) : pick(kOptionEndLines));
    }
    return stem;
  }

 private:
  static bool isWide(char16_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
  }
  static bool isGraphicAscii(char16_t c) { return c > 0x20 && c < 0x7F; }
  static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
  static bool isLatinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

  // A text cut into lines where a wrap keeps it what it is once joined again:
  // at a space between Latin units that the joining rule spaces again (not
  // between two digits, not after a hyphen); between two units, neither a
  // space, one of which is CJK; between two digits; and in the stem after the
  // hyphen of a word ("well-" "known"), which on the options side the default
  // row 6 would join.
  //
  // No line is one that recognition's twins of a letter could be ("8" of
  // "80", "0" of "00"): in a badge's place it is that letter, and a layout that
  // holds one says the same as a badge.
  Lines wrapped(std::u16string_view text, bool hyphens) {
    for (;;) {
      Lines lines = wrappedOnce(text, hyphens);
      if (std::none_of(lines.begin(), lines.end(), isTwinLine)) return lines;
    }
  }

  static bool isTwinLine(std::u16string_view line) {
    constexpr std::u16string_view kTwins[] = {u"8", u"13", u"c", u"(", u"G", u"0", u"O", u"Q", u"F"};
    if (line.size() == 1 && line[0] >= u'a' && line[0] <= u'h') return true;
    return std::find(std::begin(kTwins), std::end(kTwins), line) != std::end(kTwins);
  }

  Lines wrappedOnce(std::u16string_view text, bool hyphens) {
    const double density = chance(0.3) ? 0.0 : 0.15;
    Lines lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (i > 0 && i + 1 < text.size() && c == u' ' && isGraphicAscii(text[i - 1]) &&
          isGraphicAscii(text[i + 1]) && !(isDigit(text[i - 1]) && isDigit(text[i + 1])) &&
          text[i - 1] != u'-' && chance(density)) {
        lines.emplace_back();
        continue;
      }
      const bool space = c == u' ' || c == u'\u3000';
      const bool spaceBefore = i > 0 && (text[i - 1] == u' ' || text[i - 1] == u'\u3000');
      const bool wide = i > 0 && (isWide(c) || isWide(text[i - 1]));
      // A lone "0" is a twin of D: "2.00" is not cut before its last digit.
      const bool digits =
          i > 0 && isDigit(c) && isDigit(text[i - 1]) && text.substr(i) != u"0";
      const bool hyphen = hyphens && i > 1 && text[i - 1] == u'-' && isLatinLetter(text[i - 2]);
      if (i > 0 && !space && !spaceBefore && (wide || digits || hyphen) && chance(density)) {
        lines.emplace_back();
      }
      lines.back() += c;
    }
    return lines;
  }

  // An inline form of the same kind as `form`: bracketed for bracketed, a
  // mark or spaces for a mark or spaces.
  LabelForm inlineFormLike(LabelForm form) {
    for (;;) {
      const LabelForm other = pick(kInlineForms);
      if (other.before.empty() == form.before.empty()) return other;
    }
  }

  std::u16string letter(std::size_t k, LabelForm form) {
    std::u16string out(form.before);
    out += chance(0.15) ? static_cast<char16_t>(u'Ａ' + k) : static_cast<char16_t>(u'A' + k);
    out += form.after;
    return out;
  }

  std::u16string padding() {
    constexpr std::u16string_view kPads[] = {u" ", u"\u3000", u"\t", u"  "};
    return chance(0.1) ? std::u16string(pick(kPads)) : std::u16string();
  }

  std::u16string letters(std::size_t count) {
    std::u16string out;
    for (std::size_t k = 0; k < count; ++k) {
      if (chance(0.4)) out += static_cast<char16_t>(u'A' + k);
    }
    if (out.empty()) out += static_cast<char16_t>(u'A' + below(count));
    return out;
  }

  Answer answer(std::size_t count) {
    const std::u16string l = letters(count);
    switch (below(23)) {
      case 0: return {{u"正确答案：" + l}, u"正确答案：" + l};
      case 1: return {{u"正确 答案：" + l}, u"正确答案：" + l};
      case 2: return {{u"正 确 答 案：" + l}, u"正确答案：" + l};
      case 3: return {{u"参考答案：" + l}, u"参考答案：" + l};
      case 4: return {{u"【答案】" + l}, u"【答案】" + l};
      case 5: return {{u"答案：" + l}, u"答案：" + l};
      case 6: return {{u"答案:" + l}, u"答案:" + l};
      case 7: return {{u"正确答案：" + l + u"　你的答案：" + letters(count)}, u"正确答案：" + l};
      case 8: return {{u"正确答案", l}, u"正确答案" + l};
      case 9: return {{u"正确答案：", l}, u"正确答案：" + l};
      case 10: return {{u"标准答案：" + l}, u"标准答案：" + l};
      case 11: return {{u"【正确答案】" + l}, u"【正确答案】" + l};
      case 12: return {{u"本题答案为" + l}, u"本题答案为" + l};
      case 13: return {{u"正确选项：" + l}, u"正确选项：" + l};
      case 14: return {{u"答案 " + l}, u"答案 " + l};
      case 15: return {{u"Correct answer: " + l}, u"Correct answer: " + l};
      case 16: return {{u"The answer is " + l}, u"The answer is " + l};
      case 17:
        return {{u"Your answer: " + letters(count) + u"   Correct answer: " + l},
                u"Correct answer: " + l};
      case 18:
        return {{u"学员答案：" + letters(count) + u"　正确答案：" + l}, u"正确答案：" + l};
      case 19: return {{u"CORRECT ANSWER: " + l}, u"CORRECT ANSWER: " + l};
      case 20: return {{u"Key: " + l}, u"Key: " + l};
      case 21: return {{u"Correct answers: " + l}, u"Correct answers: " + l};
      default: return {{u"[答案]" + l}, u"[答案]" + l};
    }
  }

  Explanation explanation() {
    constexpr std::u16string_view kMarks[] = {
        u"解析：", u"解析:", u"【解析】", u"答案解析：", u"答案解析:", u"试题解析：",
        u"【分析】", u"[解析]", u"【详解】", u"题目解析：", u"Explanation: ", u"【名师解析】",
        u"参考解释：", u"Solution: ", u"Answer explanation: "};
    constexpr std::u16string_view kHeadings[] = {u"解析", u"答案解析", u"试题解析", u"【分析】",
                                                 u"【详解】", u"[解析]", u"解题思路", u"官方解释",
                                                 u"【名师解析】", u"Answer explanation"};
    const bool heading = chance(0.3);
    return {std::u16string(heading ? pick(kHeadings) : pick(kMarks)), heading,
            std::u16string(pick(kExplanations))};
  }

  // The stem without a number of its own: another when it opens one.
  std::u16string unnumbered(std::u16string stem) {
    while (opensNumber(stem)) stem = pick(kStems);
    return stem;
  }

  static std::u16string toText(std::size_t number) {
    std::u16string out;
    for (const char c : std::to_string(number)) out += static_cast<char16_t>(c);
    return out;
  }

  // The stem wrapped; in a numbered sequence the number it opens with stays
  // whole on its first line.
  Lines stemWrapped(std::u16string_view stem, bool numbered) {
    std::size_t number = 0;
    for (const NumberForm& form : kNumberForms) {
      if (!numbered) break;
      if (!stem.starts_with(form.before)) continue;
      std::size_t at = form.before.size();
      while (at < stem.size() && stem[at] >= u'0' && stem[at] <= u'9') ++at;
      if (at == form.before.size() || !stem.substr(at).starts_with(form.after)) continue;
      number = at + form.after.size();
      break;
    }
    Lines lines = wrapped(stem.substr(number), true);
    lines.front().insert(0, stem.substr(0, number));
    return lines;
  }

  std::mt19937 rng_;
};

std::u16string filledBlanks(std::u16string text) {
  for (const char16_t circled : {u'①', u'②', u'③', u'④'}) {
    for (std::size_t at = text.find(circled); at != std::u16string::npos; at = text.find(circled)) {
      text.replace(at, 1, u"_____");
    }
  }
  return text;
}

// The question as the conversion must write it.
std::u16string tidyForm(const Question& q, const Lines& stemLines, const ConversionSettings& s) {
  Lines out;
  const auto blanks = [&](std::u16string text) { return q.blanks ? filledBlanks(text) : text; };
  if (s.flattenStem) {
    out.push_back(blanks(q.stem));
  } else {
    for (const std::u16string& line : stemLines) out.push_back(blanks(line));
  }
  for (std::size_t k = 0; k < q.options.size(); ++k) {
    out.push_back((s.labelOptions ? std::u16string(kTidyLabels[k]) : u"") + q.options[k]);
  }
  // Without an answer line the ticks by the options name the answer.
  std::optional<std::u16string> answer;
  if (q.answer) answer = q.answer->tidy;
  std::u16string ticked;
  for (std::size_t k = 0; k < q.marks.size(); ++k) {
    if (q.marks[k] == Mark::Tick) ticked += static_cast<char16_t>(u'A' + k);
  }
  if (!answer && !ticked.empty()) answer = u"正确答案：" + ticked;
  if (answer) {
    if (s.labelOptions) {
      for (std::size_t k = q.options.size(); k < 4; ++k) out.push_back(std::u16string(kTidyLabels[k]) + u"无");
    }
    out.push_back(*answer);
  }
  if (q.explanation) {
    out.push_back(q.explanation->heading ? q.explanation->text
                                         : q.explanation->mark + q.explanation->text);
  }
  if (q.keyPoint != nullptr) out.emplace_back(q.keyPoint->tidy);
  std::u16string text;
  for (std::size_t i = 0; i < out.size(); ++i) text += (i > 0 ? u"\r\n" : u"") + out[i];
  return text;
}

// The input one line a row, its line breaks by name, for the failure message.
std::string shown(std::u16string_view text) {
  std::string out = "    ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      out += "<CR>";
      if (i + 1 == text.size() || text[i + 1] != u'\n') out += "\n    ";
    } else if (text[i] == u'\n') {
      out += "<LF>\n    ";
    } else {
      out += readable(text.substr(i, 1));
    }
  }
  return out;
}

// The questions as the conversion must write them, a blank line between two.
std::u16string tidyForms(const std::vector<Question>& questions, const Layout& layout,
                         const ConversionSettings& s) {
  std::u16string text;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (i > 0) text += u"\r\n\r\n";
    text += tidyForm(questions[i], layout.stemLines[i], s);
  }
  return text;
}

// Whether each question's findings open with the guessed stem start exactly
// where the sign before it was a guess, and hold it nowhere else.
bool guessesFound(const ConversionResult& result, const std::vector<Boundary>& boundaries) {
  if (result.findings.size() + 1 != boundaries.size()) return false;
  for (std::size_t i = 0; i < result.findings.size(); ++i) {
    const std::vector<Finding>& findings = result.findings[i];
    const bool guessed = boundaries[i] == Boundary::Nothing;
    const bool opens = !findings.empty() && findings.front().kind == FindingKind::GuessedStemStart;
    const auto held = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
      return f.kind == FindingKind::GuessedStemStart;
    });
    if (opens != guessed || held != (guessed ? 1 : 0)) return false;
  }
  return true;
}

// The findings' kinds by number, one question a group, for the failure message.
std::string shownKinds(const ConversionResult& result) {
  std::string out;
  for (const std::vector<Finding>& findings : result.findings) {
    out += "{";
    for (const Finding& f : findings) out += " " + std::to_string(static_cast<int>(f.kind));
    out += " }";
  }
  return out;
}

std::string shownSigns(const std::vector<Boundary>& boundaries) {
  constexpr const char* kNames[] = {"none", "numbering", "screen lines", "review panel",
                                    "answer only", "nothing"};
  std::string out;
  for (std::size_t i = 1; i + 1 < boundaries.size(); ++i) {
    out += (i > 1 ? ", " : "") + std::string(kNames[static_cast<int>(boundaries[i])]);
  }
  return out.empty() ? "one question" : out;
}

constexpr std::uint32_t kCases = 4000;
constexpr std::size_t kCasesShownInFull = 8;

TEST(QuestionLayoutProperty, RandomQuestionsInARandomLayoutComeOutTidy) {
  std::size_t failures = 0;
  for (std::uint32_t seed = 1; seed <= kCases; ++seed) {
    Generator g(seed);
    std::vector<Boundary> boundaries;
    const std::vector<Question> questions = g.sequence(boundaries);
    constexpr std::u16string_view kBreaks[] = {u"\n", u"\r\n", u"\r\n", u"\r"};
    const Layout layout = g.layOut(questions, boundaries, g.pick(kBreaks));
    ConversionSettings settings;
    if (g.chance(0.15)) settings.flattenStem = false;
    if (g.chance(0.15)) settings.labelOptions = false;

    const ConversionResult result = convertChoiceQuestion(layout.text, settings);
    const std::u16string expected = tidyForms(questions, layout, settings);
    if (result.outcome == ConversionOutcome::Converted && result.outputText == expected &&
        guessesFound(result, boundaries)) {
      continue;
    }
    ++failures;
    if (failures > kCasesShownInFull) continue;
    ADD_FAILURE() << "seed " << seed << ", " << shownSigns(boundaries)
                  << (settings.flattenStem ? "" : ", Check1 unticked")
                  << (settings.labelOptions ? "" : ", Check2 unticked") << "\n  input:\n"
                  << shown(layout.text) << "\n  expected: " << readable(expected)
                  << "\n  actual:   "
                  << (result.outcome == ConversionOutcome::Converted ? readable(result.outputText)
                                                                     : "(no stem end)")
                  << "\n  findings' kinds: " << shownKinds(result);
  }
  EXPECT_EQ(failures, 0u) << "of " << kCases << " cases; the first " << kCasesShownInFull
                          << " are shown above";
}

}  // namespace
}  // namespace quiztidy
