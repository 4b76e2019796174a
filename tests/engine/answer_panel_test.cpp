// The app's answer panel after a question's options: every answer mark, the
// student's attempt before or after it, the answer in passing inside an
// explanation, the explanation's headings, the review panel's statistics,
// buttons and key points.
#include "engine/answer_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/line_record.h"
#include "engine/lines.h"
#include "engine/panel_words.h"
#include "tests/engine/read_parts.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::crlfJoined;
using testing::readable;

// The panel read from its first line; its parts are views into `text`.


struct PanelCase {
  // Goes to SCOPED_TRACE, so a failure inside the shared loop names the row it came from. It takes
  // no part in the reading itself.
  const char* name;
  // What the reader is given, as one string with its lines parted by "\n". A row may open anywhere
  // in a panel: at the answer, at the student's attempt or at an explanation.
  std::u16string panel;
  // The whole answer line with its mark, such as u"正确答案：B", not the letter by itself. std::nullopt
  // means that no line may be taken for the answer, which is a stronger claim than an empty
  // string.
  std::optional<std::u16string> answer;
  // Left out of a row it is empty, and it is still compared: such a row claims that no line
  // reached the explanation.
  Lines explanation = {};
  // Lines that the reader holds on to although they are neither answer nor explanation. A line
  // meant to be dropped shows up in no field, so an empty list here, beside an explanation without
  // that line, is what proves the drop.
  Lines kept = {};
};

// Compares three parts and leaves key points out. A row whose panel holds one, like u"考点：x",
// therefore shows only how it changes the lines around it; KeyPoints below checks its text.
void expectPanel(const PanelCase& c) {
  SCOPED_TRACE(c.name);
  const testing::ReadParts panel(testing::ReadParts::PanelOnly{}, c.panel);
  // An optional is compared with an optional, so "no answer" on one side only is a failure too.
  // The message looks inside panel.answer only after testing it, and prints "none" for an empty
  // one.
  EXPECT_EQ(panel.answer, c.answer) << (panel.answer ? readable(*panel.answer) : "none");
  EXPECT_EQ(panel.explanation, c.explanation);
  EXPECT_EQ(panel.kept, c.kept);
}

// --- Answer marks -------------------------------------------------------------

// Each member of the family on a line of its own, written from its first unit
// to the end of its line as the app wrote it.
TEST(AnswerPanel, EveryAnswerMark) {
  // Each row that must not match expects its whole line back in `kept`, so a refused mark loses no
  // text. The short marks lean on what follows them: u"Key: B" is an answer and u"Key B" is not;
  // u"Answer A, C" passes without a colon because its letters end the line, while u"Answer A few
  // questions" goes on into a sentence. Spaces inside a mark go (u"正 确答案：A" gives u"正确答案：A"), but
  // the two after the colon in u"答案:  D" stay.
  const PanelCase cases[] = {
      {"正确答案", u"正确答案：B", u"正确答案：B"},
      {"答案 with a colon", u"答案：D", u"答案：D"},
      {"答案 with a space", u"答案 BC", u"答案 BC"},
      {"答案 with nothing after it", u"答案BC", u"答案BC"},
      {"标准答案", u"标准答案：A", u"标准答案：A"},
      {"参考答案, a word for an answer", u"参考答案：北京", u"参考答案：北京"},
      {"【正确答案】", u"【正确答案】C", u"【正确答案】C"},
      {"[答案]", u"[答案] A", u"[答案] A"},
      {"本题答案为", u"本题答案为B", u"本题答案为B"},
      {"正确答案是", u"正确答案是：A、C", u"正确答案是：A、C"},
      {"正确选项", u"正确选项：D", u"正确选项：D"},
      {"Correct answer", u"Correct answer: C", u"Correct answer: C"},
      {"Correct Answer without a colon", u"Correct Answer C", u"Correct Answer C"},
      {"Answer with a colon", u"Answer: B", u"Answer: B"},
      {"Answer with letters that end the line", u"Answer A, C", u"Answer A, C"},
      {"The answer is", u"The answer is B", u"The answer is B"},
      {"spaces inside the mark closed up", u"正 确答案：A", u"正确答案：A"},
      {"spaces after the colon kept", u"答案:  D", u"答案:  D"},
      {"the answer's text kept whole", u"正确答案：pH小于7", u"正确答案：pH小于7"},
      {"a bracketed mark alone takes the next line", u"【答案】\nC", u"【答案】C"},
      {"an English mark alone takes the next line", u"Correct answer:\nC",
       u"Correct answer: C"},
      // English marks whatever their case, and the short marks with their colon.
      {"an English mark in capitals", u"CORRECT ANSWER: D", u"CORRECT ANSWER: D"},
      {"Correct answers", u"Correct answers: A, C", u"Correct answers: A, C"},
      {"The answer is, a full stop after the letter", u"The answer is C.", u"The answer is C."},
      {"The correct answer is", u"The correct answer is B", u"The correct answer is B"},
      {"Key with its colon", u"Key: B", u"Key: B"},
      {"Ans with its colon, a sentence end after the letter", u"Ans: C.", u"Ans: C."},
      {"KEY in capitals", u"KEY: A", u"KEY: A"},
      // Not members: their line is one that no rule names.
      {"Key points", u"Key points: A is the first", std::nullopt, {}, {u"Key points: A is the first"}},
      {"Key without its colon", u"Key B", std::nullopt, {}, {u"Key B"}},
      {"Key before a word", u"Key: Because", std::nullopt, {}, {u"Key: Because"}},
      {"Answer before a sentence that opens with a letter", u"Answer A few questions", std::nullopt, {},
       {u"Answer A few questions"}},
      {"Answers only after Correct", u"The answers: B", std::nullopt, {}, {u"The answers: B"}},
      {"选项 only after 正确", u"选项：B", std::nullopt, {}, {u"选项：B"}},
      {"Answer opening a sentence", u"Answer the question below.", std::nullopt, {},
       {u"Answer the question below."}},
      {"The answer is, then a sentence", u"The answer is simple", std::nullopt, {},
       {u"The answer is simple"}},
      {"a longer word than the mark", u"Answers: B", std::nullopt, {}, {u"Answers: B"}},
      {"a mark after other words", u"以下是正确答案：B", std::nullopt, {},
       {u"以下是正确答案：B"}},
  };
  for (const PanelCase& c : cases) expectPanel(c);
}

// The student's attempt before the mark on its line, or after it, and alone.
TEST(AnswerPanel, TheAttemptAndTheAnswer) {
  const PanelCase cases[] = {
      {"your answer, then the right one", u"你的答案：A　正确答案：B", u"正确答案：B"},
      {"the verdict, then the right one", u"回答错误，正确答案：C", u"正确答案：C"},
      {"in English", u"Your answer: A  Correct answer: B", u"Correct answer: B"},
      {"cut at the English attempt", u"正确答案：A　Your answer: B", u"正确答案：A"},
      {"cut at the score", u"答案：D 得分：0", u"答案：D"},
      {"the English attempt alone is dropped", u"Your answer: B\n正确答案：A", u"正确答案：A"},
      {"the result under its heading is dropped", u"答题结果\n错误\n正确答案：A", u"正确答案：A"},
      {"a tick under the result heading is dropped", u"答题结果\n√\n答案：对", u"答案：对"},
      {"the verdict after the app's tick is dropped", u"参考答案 A\n✔ 回答正确    本题用时 00:38", u"参考答案 A"},
      // Whose answer it is, from one table: the attempt's, before the answer's.
      {"学员答案, then the right one", u"学员答案：C　正确答案：A", u"正确答案：A"},
      {"考生答案 alone is dropped", u"考生答案：B\n正确答案：A", u"正确答案：A"},
      {"您的答案, then the right one", u"您的答案：B 正确答案：A", u"正确答案：A"},
      {"cut at 学生答案", u"正确答案：A　学生答案：B", u"正确答案：A"},
      {"the answer's mark read first, spaces removed", u"正确 答案：A　用户答案：B", u"正确答案：A"},
      // The mark must follow the attempt clause after a space or a sentence mark.
      {"a mark inside the attempt's words", u"你的答案是正确答案：B", std::nullopt},
  };
  for (const PanelCase& c : cases) expectPanel(c);
}

// A wide gap after the answer parts it from the screen's next column, which
// goes by its shape and is said; the student's attempt after the gap goes by
// its word, and a space alone parts nothing.
TEST(AnswerPanel, TheScreensColumnAfterTheAnswer) {
  // Each row is a whole question: name, line breaks, clipboard lines, expected lines and, where
  // given, findings. In the first, the line is cut at its first wide gap, so u"答案：B" stays and
  // u"难度：★★☆   用时：00:51" is reported as one piece with its inner spaces. In the row with 提示, the
  // letter runs on into a sentence, so the line joins option B as wrapped text, and both the
  // answer inside an option and the lack of an answer line are reported; that output has no filler
  // lines for C and D.
  const testing::ReadCase cases[] = {
      {"a statistic after spaces", Breaks::LF,
       {u"地球是什么形状", u"A. 方", u"B. 圆", u"答案：B    难度：★★☆   用时：00:51", u"解析：地球近似球体。"},
       {u"地球是什么形状", u"A、方", u"B、圆", u"C、无", u"D、无", u"答案：B", u"解析：地球近似球体。"},
       {{FindingKind::DroppedByShape, u"", u"难度：★★☆   用时：00:51"}}},
      {"a judgment's sign before a wide space", Breaks::CRLF,
       {u"地球是圆的。", u"A. 对", u"B. 错", u"答案：√　难度 ★★☆☆☆"},
       {u"地球是圆的。", u"A、对", u"B、错", u"C、无", u"D、无", u"答案：√"},
       {{FindingKind::DroppedByShape, u"", u"难度 ★★☆☆☆"}}},
      {"a bar after the letter", Breaks::LF,
       {u"地球是什么形状", u"A. 方", u"B. 圆", u"参考答案 B ｜"},
       {u"地球是什么形状", u"A、方", u"B、圆", u"C、无", u"D、无", u"参考答案 B"}},
      {"the attempt after the gap", Breaks::LF,
       {u"地球是什么形状", u"A. 方", u"B. 圆", u"正确答案：B    你的答案：A"},
       {u"地球是什么形状", u"A、方", u"B、圆", u"C、无", u"D、无", u"正确答案：B"}},
      // The answer in the screen's next column, after the student's result.
      {"a mark after a wide gap", Breaks::CRLF,
       {u"If 3x + 7 = 25, what is x?", u"(A) 6", u"(B) 7", u"✓ Correct!   Correct answer: A"},
       {u"If 3x + 7 = 25, what is x?", u"A、6", u"B、7", u"C、无", u"D、无", u"Correct answer: A"}},
      {"a mark after a wide gap that gives no answer plainly", Breaks::LF,
       {u"地球是什么形状", u"A. 方", u"B. 圆", u"提示    答案是B，因为地球是球体"},
       {u"地球是什么形状", u"A、方", u"B、圆提示    答案是B，因为地球是球体"},
       {{FindingKind::AnswerInOption, u"B"}, {FindingKind::NoAnswerLine, u""}}},
      {"one space before the rest", Breaks::LF,
       {u"地球是什么形状", u"A. 方", u"B. 圆", u"答案：B 圆形"},
       {u"地球是什么形状", u"A、方", u"B、圆", u"C、无", u"D、无", u"答案：B 圆形"}},
  };
  for (const testing::ReadCase& c : cases) testing::expectRead(c);
}

// --- The answer inside an explanation ---------------------------------------

TEST(AnswerPanel, TheAnswerInsideAnExplanation) {
  // Inside an explanation a mark counts only when the answer is given plainly: the letters or
  // judgment word end the line, or a space, the attempt or another heading follows. So u"正确答案：B"
  // leaves the explanation, while u"正确答案是A，黄河更长。" and u"答案：ABC公司" stay in it. The last two rows
  // differ by one line. With u"考点：x" between them, B stands outside the explanation and wins, and
  // A returns to its old place. Without it, A was taken first and B remains explanation text.
  const PanelCase cases[] = {
      {"the answer in passing, then the real one",
       u"解析：黄河流经九个省区，所以正确答案是A，黄河是第二长河。\n正确答案：B", u"正确答案：B",
       {u"解析：黄河流经九个省区，所以正确答案是A，黄河是第二长河。"}},
      {"the real one, then the answer in passing",
       u"正确答案：B\n解析：所以正确答案是A，黄河…", u"正确答案：B", {u"解析：所以正确答案是A，黄河…"}},
      {"a line of its own naming the answer in passing", u"解析：因为\n正确答案是A，黄河更长。",
       std::nullopt, {u"解析：因为", u"正确答案是A，黄河更长。"}},
      {"an answer given plainly in the explanation", u"解析：因为\n正确答案：B",
       u"正确答案：B", {u"解析：因为"}},
      {"letters followed by a space", u"解析\n因为\n正确答案：B 因为如此", u"正确答案：B 因为如此",
       {u"因为"}},
      {"the mark's copula read with it", u"解析：因为\n答案是B", u"答案是B", {u"解析：因为"}},
      {"a judgment word given plainly", u"解析：0℃的水不一定结冰。\n答案：错误", u"答案：错误",
       {u"解析：0℃的水不一定结冰。"}},
      {"letters followed by the attempt", u"解析：因为\n正确答案：B你的答案：A", u"正确答案：B",
       {u"解析：因为"}},
      {"a judgment word opening a longer word", u"解析：因为\n答案：对于此题", std::nullopt,
       {u"解析：因为", u"答案：对于此题"}},
      {"letters inside a word", u"解析：因为\n答案：ABC公司", std::nullopt,
       {u"解析：因为", u"答案：ABC公司"}},
      // A key point ends the explanation: the answer after it is outside, and
      // the one taken inside goes back to the explanation where it stood.
      {"an answer outside after the explanation's", u"解析：因为\n正确答案：A\n考点：x\n正确答案：B",
       u"正确答案：B", {u"解析：因为", u"正确答案：A"}},
      {"a later answer inside stays the explanation's", u"解析：因为\n正确答案：A\n正确答案：B",
       u"正确答案：A", {u"解析：因为", u"正确答案：B"}},
  };
  for (const PanelCase& c : cases) expectPanel(c);
}

// --- The answer and the explanation on one line ------------------------------

TEST(AnswerPanel, TheAnswerAndTheExplanationOnOneLine) {
  // A heading splits the line when it has its colon or brackets and follows a space, a sentence
  // mark or the answer's letters directly. u"正确答案：C。【详解】见课本" becomes u"正确答案：C。" and u"【详解】见课本",
  // the full stop staying with the answer. In u"参考答案：见解析：略" the heading word follows 见, part of
  // the answer's own text, so nothing is split. The split also opens the explanation for the lines
  // below, as 所以 shows.
  const PanelCase cases[] = {
      {"after a full-width space", u"答案：B　解析：黄河更长。", u"答案：B", {u"解析：黄河更长。"}},
      {"after a sentence mark, a bracketed heading", u"正确答案：C。【详解】见课本",
       u"正确答案：C。", {u"【详解】见课本"}},
      {"right after the letters", u"答案：B解析：因为", u"答案：B", {u"解析：因为"}},
      {"in English", u"Answer: B Explanation: because", u"Answer: B",
       {u"Explanation: because"}},
      {"the explanation goes on on the next line", u"答案：A 分析：因为\n所以", u"答案：A",
       {u"分析：因为", u"所以"}},
      {"inside an explanation too", u"解析：先看\n正确答案：B 点评：好题", u"正确答案：B",
       {u"解析：先看", u"点评：好题"}},
      // A heading word without its colon is the answer's text.
      {"a heading word without a colon", u"正确答案：B 分析法", u"正确答案：B 分析法"},
      {"a heading word inside a word", u"参考答案：见解析：略", u"参考答案：见解析：略"},
  };
  for (const PanelCase& c : cases) expectPanel(c);
}

// --- Explanation headings ------------------------------------------------------

// Each heading bare with a colon or in brackets keeps its line; alone on a
// line, bare or bracketed, it is dropped and the explanation starts after it.
TEST(AnswerPanel, EveryExplanationHeading) {
  // The words are bare here; the loop adds colons and brackets. A new heading word goes in this
  // list and is then tried in every form below.
  constexpr std::u16string_view kHeadings[] = {
      u"解析", u"答案解析", u"试题解析", u"题目解析", u"参考解析", u"答案与解析",
      u"解题思路", u"分析", u"解答", u"详解", u"点评", u"Explanation",
      // An ending after a word of the table, and the English words in any case.
      u"名师解析", u"参考解释", u"官方解释", u"考点分析", u"老师点拨", u"详细讲解", u"本题详解",
      u"思路", u"讲解", u"Solution", u"Analysis", u"Answer explanation", u"ANSWER EXPLANATION",
      u"Overall explanation", u"Rationale",
  };
  for (const std::u16string_view word : kHeadings) {
    // A string_view has no operator+ to join it with a literal, so the forms are built from an
    // owned copy.
    const std::u16string w(word);
    // Forms that stay in the explanation as written. The last one, a word with its colon and
    // nothing after it, is kept although it holds no text: in the output the next line is joined
    // to it, as WrittenQuestions shows with u"解析：A项错误，B项正确。".
    for (const std::u16string& line :
         {w + u"：因为", w + u":因为", u"【" + w + u"】因为", u"[" + w + u"]因为", w + u"："}) {
      SCOPED_TRACE(readable(line));
      // The answer line before the heading puts it inside a panel, and 所以 after it shows that an
      // explanation was really opened: after a line that is no heading, the text would not belong
      // to one.
      const std::u16string text = u"正确答案：A\n" + line + u"\n所以";
      const testing::ReadParts panel(testing::ReadParts::PanelOnly{}, text);
      EXPECT_EQ(panel.answer, u"正确答案：A");
      EXPECT_EQ(panel.explanation, (Lines{line, u"所以"}));
      EXPECT_EQ(panel.kept, Lines{});
    }
    // Forms that say nothing but "heading": without a colon, or as a bracketed word alone. They
    // vanish, and the line below becomes the explanation's first.
    for (const std::u16string& line : {w, u"【" + w + u"】", u"[" + w + u"]"}) {
      SCOPED_TRACE(readable(line));
      const std::u16string text = u"正确答案：A\n" + line + u"\n所以";
      EXPECT_EQ(testing::ReadParts(testing::ReadParts::PanelOnly{}, text).explanation, Lines{u"所以"});
    }
  }
}

// The counterpart of EveryExplanationHeading: these lines open with or contain a heading word but
// lack what makes it a heading, so they land in `kept` and open no explanation. The last row is
// about rank. Taken alone, u"答案： C 考查定语从句．" has a letter followed by a space, which elsewhere
// counts as a plain answer; since 【解答】 stands at the line's start, the whole line stays
// explanation.
TEST(AnswerPanel, LinesThatOpenLikeAHeading) {
  const PanelCase cases[] = {
      {"a sentence opening 分析", u"正确答案：A\n分析下列现象的原因", u"正确答案：A", {},
       {u"分析下列现象的原因"}},
      {"a word opening 解析", u"正确答案：A\n解析几何", u"正确答案：A", {}, {u"解析几何"}},
      {"an English sentence", u"正确答案：A\nExplanation of terms", u"正确答案：A", {},
       {u"Explanation of terms"}},
      {"a sentence opening 解释", u"正确答案：A\n解释下列现象", u"正确答案：A", {}, {u"解释下列现象"}},
      {"a word before the ending not of the table", u"正确答案：A\n他的分析", u"正确答案：A", {},
       {u"他的分析"}},
      {"a longer English word", u"正确答案：A\nSolutions: many", u"正确答案：A", {},
       {u"Solutions: many"}},
      // A heading at the line's start ranks above the answer's mark after it.
      {"an answer inside a heading's line", u"正确答案：C\n【解答】 答案： C 考查定语从句．",
       u"正确答案：C", {u"【解答】 答案： C 考查定语从句．"}},
  };
  for (const PanelCase& c : cases) expectPanel(c);
}

// --- The review panel -------------------------------------------------------------

TEST(AnswerPanel, KeyPoints) {
  // There is no answer column because every panel here holds u"正确答案：B", before, after or between
  // the other parts. A key point takes the lines below it as its wrapped text until another panel
  // line comes, so 附注 is kept as a line of its own once an answer or a statistic has ended the key
  // point.
  const struct {
    const char* name;
    std::u16string panel;
    Lines explanation;
    // One entry for each key point, itself a list of the lines it was read from. Two key points in
    // a row give two entries; one that wraps gives a single entry with two lines. In the bare case
    // the added u"：" is a piece of its own between the heading and its text, so that joining them
    // gives u"考点：中国佛教名山".
    std::vector<Lines> keyPoints;
    Lines kept;
  } cases[] = {
      {"after the explanation, wrapped", u"正确答案：B\n解析：因为\n考点：长江\n的流域",
       {u"解析：因为"}, {{u"考点：长江", u"的流域"}}, {}},
      {"before the explanation", u"正确答案：B\n考点：长江\n解析：因为", {u"解析：因为"},
       {{u"考点：长江"}}, {}},
      {"bracketed, and 知识点", u"正确答案：B\n【考点】长江\n知识点:水循环", {},
       {{u"【考点】长江"}, {u"知识点:水循环"}}, {}},
      {"it runs to the next panel line", u"考点：长江\n正确答案：B\n附注", {}, {{u"考点：长江"}},
       {u"附注"}},
      {"it ends the explanation", u"解析：因为\n考点：长江\n正确答案：B\n附注", {u"解析：因为"},
       {{u"考点：长江"}}, {u"附注"}},
      {"it ends at a statistic, the buttons dropped",
       u"正确答案：B\n解析：因为\n考点：长江\n难度：★★★☆☆\n纠错 笔记 评论\n附注", {u"解析：因为"},
       {{u"考点：长江"}}, {u"附注"}},
      {"a key point ranks above a statistic's shape",
       u"正确答案：B\n解析：因为\n考点：电磁感应\n平均用时：48秒", {u"解析：因为"}, {{u"考点：电磁感应"}},
       {}},
      {"bare and last it is no key point", u"正确答案：B\n解析：因为\n考点", {u"解析：因为", u"考点"},
       {}, {}},
      // Bare with its text below, it takes its colon before it.
      {"bare with its text below", u"正确答案：B\n解析：因为\n考点\n中国佛教名山", {u"解析：因为"},
       {{u"考点", u"：", u"中国佛教名山"}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::ReadParts panel(testing::ReadParts::PanelOnly{}, c.panel);
    EXPECT_EQ(panel.answer, u"正确答案：B");
    EXPECT_EQ(panel.explanation, c.explanation);
    // The check that expectPanel does not make, and the reason this test has its own struct and
    // loop.
    EXPECT_EQ(panel.keyPoints, c.keyPoints);
    EXPECT_EQ(panel.kept, c.kept);
  }
}

// Statistics end the explanation and are dropped; so are button lines.
TEST(AnswerPanel, StatisticsAndButtons) {
  // Statistics and buttons are both dropped, but they act differently on what follows. After
  // u"难度：★★★☆☆" the line 附注 is kept outside the explanation; after u"纠错 笔记 评论" the line 所以 still
  // belongs to it. A statistic known by its shape alone is weaker: u"男生人数 30人" remains in the
  // explanation because more of the text follows it. That is why u"评论 12" must be read as a button
  // first, and why u"E=h v" and u"13．5万亿", which have no label, stay.
  const PanelCase cases[] = {
      {"difficulty after the explanation", u"正确答案：B\n解析：因为\n难度：★★★☆☆\n附注",
       u"正确答案：B", {u"解析：因为"}, {u"附注"}},
      {"the site's accuracy", u"解析：因为\n全站正确率：58%\n正确答案：B", u"正确答案：B",
       {u"解析：因为"}},
      {"the easily mistaken option", u"正确答案：B\n解析：因为\n易错项：B\n附注", u"正确答案：B",
       {u"解析：因为"}, {u"附注"}},
      {"buttons after the explanation", u"正确答案：B\n解析：因为\n纠错 笔记 评论\n所以",
       u"正确答案：B", {u"解析：因为", u"所以"}},
      // By their shape: a short label and a figure, whatever the label.
      {"a statistic by its shape ends the explanation",
       u"正确答案：B\n解析：因为\n平均用时：48秒\n上一题 答题卡 下一题", u"正确答案：B", {u"解析：因为"}},
      {"several by their shape on a line", u"正确答案：B\n解析：因为\n通过率：71%　答题次数 326",
       u"正确答案：B", {u"解析：因为"}},
      {"by their shape before the explanation", u"正确答案：B\n平均用时：48秒\n解析：因为",
       u"正确答案：B", {u"解析：因为"}},
      {"a statistic by its shape with content after it stays",
       u"正确答案：B\n解析：设男生x人\n男生人数 30人\n则女生20人。", u"正确答案：B",
       {u"解析：设男生x人", u"男生人数 30人", u"则女生20人。"}},
      {"a button line outranks the shape", u"正确答案：B\n解析：因为\n评论 12\n所以", u"正确答案：B",
       {u"解析：因为", u"所以"}},
      {"a statistic's word outranks the attempt's", u"解析：因为\n得分率：58%\n正确答案：B",
       u"正确答案：B", {u"解析：因为"}},
      {"figures that no label names stay", u"正确答案：B\n解析：约为\n13．5万亿\nE=h v",
       u"正确答案：B", {u"解析：约为", u"13．5万亿", u"E=h v"}},
  };
  for (const PanelCase& c : cases) expectPanel(c);
}

// --- The whole question ----------------------------------------------------------

TEST(AnswerPanel, WrittenQuestions) {
  // Checks the text the user gets, where the parts come out in a fixed order: question, options,
  // answer, explanation, key point. In the first row the clipboard has the key point before the
  // explanation, and the output turns them round. Wrapped lines are joined without a space,
  // u"考点：长江" and u"的流域" giving u"考点：长江的流域", and two options are filled up to four with 无.
  const struct {
    const char* name;
    std::u16string clipboard;
    std::u16string expected;
  } cases[] = {
      {"a key point after the explanation, wherever it stands",
       u"长江流经几个省级行政区？\nA. 11个\nB. 12个\n答案：A\n考点：长江\n的流域\n解析：长江流经十一个。",
       crlfJoined({u"长江流经几个省级行政区？", u"A、11个", u"B、12个", u"C、无", u"D、无",
                   u"答案：A", u"解析：长江流经十一个。", u"考点：长江的流域"})},
      {"an explanation whose sentence opens A项",
       u"下列正确的是\nA. 甲\nB. 乙\n解析：\nA项错误，\nB项正确。\n正确答案：B",
       crlfJoined({u"下列正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
                   u"解析：A项错误，B项正确。"})},
      {"an answer mark ends the last option", u"Q\nA. x\nB. y\n【正确答案】B",
       crlfJoined({u"Q", u"A、x", u"B、y", u"C、无", u"D、无", u"【正确答案】B"})},
      {"the answer's text kept whole", u"溶液呈酸性时\nA. pH大于7\nB. pH小于7\n正确答案：pH小于7",
       crlfJoined({u"溶液呈酸性时", u"A、pH大于7", u"B、pH小于7", u"C、无", u"D、无",
                   u"正确答案：pH小于7"})},
      {"the answer and the explanation on one line",
       u"Q\nA. x\nB. y\n答案：B　解析：因为\n所以",
       crlfJoined({u"Q", u"A、x", u"B、y", u"C、无", u"D、无", u"答案：B", u"解析：因为所以"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConversionResult result = convertChoiceQuestion(c.clipboard, ConversionSettings{});
    EXPECT_EQ(result.outputText, c.expected) << readable(result.outputText);
    // One expected value serves all rows, so a row that rightly raises a finding of its own does
    // not belong in this table but in one of ReadCase rows.
    EXPECT_EQ(testing::withoutRanges(result.findings), testing::oneQuestion({}));
  }
}

// The panel and the buttons read by their shape, in whole questions: a line
// dropped by its shape alone says so; one that a table's word confirms does not.
TEST(AnswerPanel, ThePanelByItsShape) {
  using testing::Breaks;
  // Shared by the first two rows, which hold the same question with CRLF and with LF breaks: the
  // line breaks must change neither the output nor what is reported. The third field carries the
  // dropped text itself.
  const Finding droppedStatistic{FindingKind::DroppedByShape, u"", u"平均用时：48秒"};
  // The rows come in pairs that mark a limit. u"B 回形针   答对了" loses the result phrase after the
  // gap, but u"A.回答正确" is an option's whole text and stays. A bare 分析 under a long option is its
  // wrapped end, while 【分析】 in the same place is a heading. u"吸水管（正确答案）" loses its tag, which
  // becomes the line u"正确答案：C" and a finding; the tag 你的答案 just goes. A row of short items is
  // dropped after the explanation's last sentence, but u"甲方    乙方" with text after it is kept and
  // reported as UnnamedLine.
  const testing::ReadCase cases[] = {
      {"an attempt of another owner, a statistic by its shape, a row of buttons", Breaks::CRLF,
       {u"1.下列属于可再生能源的是", u"A.煤炭", u"B.风能", u"C.石油", u"D.天然气",
        u"学员答案：C　正确答案：B", u"解析：风能可以再生。", u"平均用时：48秒",
        u"上一题 答题卡 下一题"},
       {u"1.下列属于可再生能源的是", u"A、煤炭", u"B、风能", u"C、石油", u"D、天然气", u"正确答案：B",
        u"解析：风能可以再生。"},
       {droppedStatistic}},
      {"the same with LF line breaks", Breaks::LF,
       {u"1.下列属于可再生能源的是", u"A.煤炭", u"B.风能", u"C.石油", u"D.天然气",
        u"学员答案：C　正确答案：B", u"解析：风能可以再生。", u"平均用时：48秒",
        u"上一题 答题卡 下一题"},
       {u"1.下列属于可再生能源的是", u"A、煤炭", u"B、风能", u"C、石油", u"D、天然气", u"正确答案：B",
        u"解析：风能可以再生。"},
       {droppedStatistic}},
      {"statistics whose labels are the table's, buttons under the last option", Breaks::LF,
       {u"2.我国最长的河流是", u"A 黄河", u"B 长江", u"C 珠江", u"D 淮河", u"收藏本页 · 纠错 · 笔记",
        u"正确答案：B", u"【名师解析】长江全长约6300千米，故本题选B", u"全站正确率 91%  ·  易错项 D",
        u"难度 ★★☆☆☆"},
       {u"2.我国最长的河流是", u"A、黄河", u"B、长江", u"C、珠江", u"D、淮河", u"正确答案：B",
        u"【名师解析】长江全长约6300千米，故本题选B"}},
      {"an English mark in capitals and a heading alone", Breaks::LF,
       {u"Which organelle makes most ATP?", u"A. Nucleus", u"B. Ribosome", u"C. Golgi apparatus",
        u"D. Mitochondrion", u"Your answer: B", u"CORRECT ANSWER: D", u"Answer explanation",
        u"Oxidative phosphorylation happens there."},
       {u"Which organelle makes most ATP?", u"A、Nucleus", u"B、Ribosome", u"C、Golgi apparatus",
        u"D、Mitochondrion", u"CORRECT ANSWER: D", u"Oxidative phosphorylation happens there."}},
      {"Key and a solution in English", Breaks::CRLF,
       {u"2 + 2 = ?", u"A. 3", u"B. 4", u"C. 5", u"Key: B", u"Solution: two and two make four."},
       {u"2 + 2 = ?", u"A、3", u"B、4", u"C、5", u"D、无", u"Key: B",
        u"Solution: two and two make four."}},
      // The app's word on the student's choice beside an option.
      {"a result phrase after an option and alone under one", Breaks::LF,
       {u"下列物体中，能被磁铁吸引的是（  ）。", u"A 塑料尺", u"B 回形针   答对了", u"C 橡皮",
        u"D 玻璃杯", u"答错了！", u"正确答案：B"},
       {u"下列物体中，能被磁铁吸引的是（  ）。", u"A、塑料尺", u"B、回形针", u"C、橡皮", u"D、玻璃杯",
        u"正确答案：B"}},
      {"the right answer's tag without an answer line", Breaks::CRLF,
       {u"18.口腔护理时不需要准备的用物是", u"A.张口器", u"B.血管钳", u"C.吸水管（正确答案）",
        u"D.棉球", u"解析：昏迷患者禁忌漱口。"},
       {u"18.口腔护理时不需要准备的用物是", u"A、张口器", u"B、血管钳", u"C、吸水管", u"D、棉球",
        u"正确答案：C", u"解析：昏迷患者禁忌漱口。"},
       {{FindingKind::AnswerFromTag, u""}}},
      {"the student's tag goes, the answer line stays", Breaks::LF,
       {u"18.口腔护理时不需要准备的用物是", u"A.张口器(你的答案)", u"B.血管钳", u"C.吸水管",
        u"D.棉球", u"正确答案：C"},
       {u"18.口腔护理时不需要准备的用物是", u"A、张口器", u"B、血管钳", u"C、吸水管", u"D、棉球",
        u"正确答案：C"}},
      // Real lines that the shapes must not take.
      {"bare 正确 and 错误 stay a judgment's options", Breaks::LF,
       {u"地球是圆的。", u"A 正确", u"B 错误", u"正确答案：A"},
       {u"地球是圆的。", u"A、正确", u"B、错误", u"C、无", u"D、无", u"正确答案：A"}},
      {"an option whose text is a result phrase", Breaks::LF,
       {u"老师听完后说什么？", u"A.回答正确", u"B.再想想", u"正确答案：A"},
       {u"老师听完后说什么？", u"A、回答正确", u"B、再想想", u"C、无", u"D、无", u"正确答案：A"}},
      {"a wrapped option's second line is a heading word", Breaks::CRLF,
       {u"1.下列说法正确的是（ ）", u"A.讲授法是教师通过口头语言系统地向学生传授知识的教学",
        u"分析", u"B.谈话法", u"C.演示法", u"D.练习法", u"正确答案：A"},
       {u"1.下列说法正确的是（ ）", u"A、讲授法是教师通过口头语言系统地向学生传授知识的教学分析",
        u"B、谈话法", u"C、演示法", u"D、练习法", u"正确答案：A"}},
      {"a bracketed heading after a wide line stays a heading", Breaks::LF,
       {u"1.下列说法正确的是（ ）", u"A.讲授法", u"B.谈话法", u"C.演示法",
        u"D.教师通过口头语言系统地向学生传授知识的教学", u"【分析】", u"讲授法以语言传授。", u"正确答案：D"},
       {u"1.下列说法正确的是（ ）", u"A、讲授法", u"B、谈话法", u"C、演示法",
        u"D、教师通过口头语言系统地向学生传授知识的教学", u"正确答案：D", u"讲授法以语言传授。"}},
      {"a line that names the answer stays the explanation's before 【点睛】", Breaks::LF,
       {u"1.下列说法正确的是", u"A.甲", u"B.乙", u"正确答案：B", u"解析：乙是对的，故选B",
        u"【点睛】先排除甲。"},
       {u"1.下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：乙是对的，故选B【点睛】先排除甲。"}},
      // Kept where it stands, shaped like the screen's, with its finding.
      {"a statistic by its shape that content follows", Breaks::LF,
       {u"1.下列说法正确的是", u"A.甲", u"B.乙", u"正确答案：B", u"解析：设男生x人，", u"男生人数 30人",
        u"则女生20人。"},
       {u"1.下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：设男生x人，男生人数 30人则女生20人。"},
       {{FindingKind::UnnamedLine, u"", u"男生人数 30人"}}},
      {"a few words after the explanation's last sentence", Breaks::LF,
       {u"1.下列说法正确的是", u"A.甲", u"B.乙", u"正确答案：B", u"解析：乙是对的。", u"继续答题"},
       {u"1.下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：乙是对的。继续答题"},
       {{FindingKind::UnnamedLine, u"", u"继续答题"}}},
      {"a row of short items inside the explanation", Breaks::CRLF,
       {u"1.下列说法正确的是", u"A.甲", u"B.乙", u"正确答案：B", u"解析：列表如下", u"甲方    乙方",
        u"乙方是对的。"},
       {u"1.下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：列表如下甲方    乙方乙方是对的。"},
       {{FindingKind::UnnamedLine, u"", u"甲方    乙方"}}},
      // Dropped by its shape, and said: a row of short items or a link's arrow
      // after the explanation.
      {"a row of tabs and a row of buttons after the explanation", Breaks::LF,
       {u"1.下列说法正确的是", u"A.甲", u"B.乙", u"正确答案：B", u"解析：乙是对的。", u"最佳解析    官方解析",
        u"☆ 收藏    ⊙ 237/1311    ◐ 对 186"},
       {u"1.下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：乙是对的。"},
       {{FindingKind::DroppedByShape, u"", u"最佳解析    官方解析"}}},
      {"a link's arrow after the explanation", Breaks::LF,
       {u"1.下列说法正确的是", u"A.甲", u"B.乙", u"正确答案：B", u"解析：乙是对的。", u"开通会员解锁全部解析 ›"},
       {u"1.下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：乙是对的。"},
       {{FindingKind::DroppedByShape, u"", u"开通会员解锁全部解析 ›"}}},
  };
  for (const testing::ReadCase& c : cases) testing::expectRead(c);
}

// A line that names the answer ends its sentence, with or without its mark.
TEST(AnswerPanel, ALineThatNamesTheAnswer) {
  // The letter must directly complete the phrase. 故选项A错误 speaks of an option, 何故选A asks a
  // question, and 答案为3 ends in a figure instead of an option letter, so none of them names the
  // answer.
  const struct {
    std::u16string_view line;
    bool names;
  } cases[] = {
      {u"故选C", true},
      {u"故选：B。", true},
      {u"……，故本题选AC", true},
      {u"所以选A．", true},
      {u"故答案为A、D.", true},
      {u"所以答案为：B。", true},
      {u"故选择题的答案不唯一", false},
      {u"何故选A", false},
      {u"故选项A错误", false},
      {u"所以答案为3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(readable(c.line));
    EXPECT_EQ(namesAnswer(c.line), c.names);
    // One column can serve both checks only because no row with `false` ends in a sentence mark;
    // such a row would end its sentence by that mark while naming no answer, and would need a
    // column of its own. u"故选C", without any mark, is the row showing that naming the answer is
    // enough.
    EXPECT_EQ(recordOf(c.line).endsSentence, c.names);
  }
  // "．" ends a sentence as "." does.
  EXPECT_TRUE(recordOf(u"长江最长．").endsSentence);
}

// An answer line of the family ends the option run it follows.
TEST(AnswerPanel, AnAnswerLineEndsTheOptions) {
  for (const std::u16string_view mark :
       {u"标准答案：A", u"本题答案为A", u"Correct answer: A", u"Answer: A", u"答案 A"}) {
    SCOPED_TRACE(readable(mark));
    // The line after the mark looks like a third option on purpose. If the mark failed to end the
    // run, u"C、z" would be read as one more option.
    const std::u16string text = u"Q\nA、x\nB、y\n" + std::u16string(mark) + u"\nC、z";
    // Read without PanelOnly, as a whole question, because the options have to be found before the
    // panel.
    const testing::ReadParts layout(text);
    // ASSERT and not EXPECT: the next line indexes options[1], which must not be reached when
    // fewer options were read.
    ASSERT_EQ(layout.options.size(), 2u);
    // An option is stored without its letter, and y alone shows that the answer line was not
    // joined to it as wrapped text.
    EXPECT_EQ(layout.options[1], Lines{u"y"});
    EXPECT_EQ(layout.answer, std::u16string(mark));
  }
}

// --- The answer in a stem or an option ----------------------------------------

TEST(AnswerPanel, HoldsAnswer) {
  // Here the mark may stand after other words, as it does once an answer has run into a stem or an
  // option, so what follows it must be strict: option letters that stand by themselves.
  // u"正确答案：Canberra" opens with a C and u"See the Answer Booklet" has a B after its mark, but both
  // letters begin a longer word. u"正确答案：pH小于7" is a valid answer line in a panel and still does
  // not count here.
  const struct {
    std::u16string_view text;
    bool expected;
  } cases[] = {
      {u"黄河 正确答案：B", true},
      {u"本题答案为C", true},
      {u"下列说法正确的是（ ）答案：A、C", true},
      {u"the river Correct answer: D", true},
      {u"【答案】A", true},
      {u"以下哪个是正确答案？", false},
      {u"正确答案：pH小于7", false},
      {u"答案解析：略", false},
      {u"Answer the question", false},
      {u"See the Answer Booklet", false},
      {u"正确答案：Canberra", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(readable(c.text));
    EXPECT_EQ(holdsAnswer(c.text), c.expected);
  }
}

}  // namespace
}  // namespace quiztidy
