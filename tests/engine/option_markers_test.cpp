// Option markers as recognition gives them from whole screenshots: badges it
// misread, badges read together with their text, marks that change from line
// to line, several options on one row, lower-case labels, a judgment pair
// without letters, the app's ticks, and the "|" of the user and of
// mathematics; each with the whole result the student pastes.
#include "engine/option_markers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/conversion.h"
#include "tests/engine/question_text.h"

namespace quiztidy {
namespace {

using testing::Breaks;
using testing::expectRead;
using testing::ReadCase;

// Several rows stand beside a near miss, so a rule loosened or tightened for one breaks the other.
// "A长城" opens option A, while "A项错误" below the answer line stays explanation text. "A:北京 B:上海" is
// cut at a single space because an ideograph follows the label, while "Tom D.Lee" stays whole. "8"
// is read as B where B is due, but when a real "B" follows it, the "8" joins the text before it
// and gives "A、甲8".
TEST(OptionMarkers, ReadAsTheStudentMeantThem) {
  // A finding's first string names letters of the result and its second what was read in their
  // place: {LetterFromTwin, "B", "8"}. For LetterOutOfTurn, "BD" is the last letter in turn and
  // the one that came after it. Where the result has an answer line and fewer than four options,
  // the free letters up to D are filled with 无, even if the answer comes from a tick: "黄河 √" is
  // option B of three, so the result gains "D、无" and "正确答案：B". The True and False row has no
  // answer line and so gets no filler.
  const ReadCase cases[] = {
      // --- Misread letters: a twin of the letter due, or a sign between two letters.
      {"badges 8 for B and 0 for D", Breaks::LF,
       {u"下列城市中，哪个是中国的首都？", u"A", u"北京", u"8", u"上海", u"C", u"广州", u"0",
        u"深圳", u"正确答案：A"},
       {u"下列城市中，哪个是中国的首都？", u"A、北京", u"B、上海", u"C、广州", u"D、深圳",
        u"正确答案：A"},
       {{FindingKind::LetterFromTwin, u"B", u"8"}, {FindingKind::LetterFromTwin, u"D", u"0"}}},
      {"a badge G for C, the last one before the panel", Breaks::CRLF,
       {u"下列正确的是", u"A", u"甲", u"B", u"乙", u"G", u"丙", u"正确答案：C"},
       {u"下列正确的是", u"A、甲", u"B、乙", u"C、丙", u"D、无", u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"G"}}},
      {"an inline c. for C", Breaks::LF,
       {u"Which gas do plants take in?", u"A. oxygen", u"B. nitrogen", u"c. carbon dioxide",
        u"D. helium", u"Correct answer: C"},
       {u"Which gas do plants take in?", u"A、oxygen", u"B、nitrogen", u"C、carbon dioxide",
        u"D、helium", u"Correct answer: C"},
       {{FindingKind::LetterFromTwin, u"C", u"c"}}},
      {"a sign between B and D is C", Breaks::LF,
       {u"下列说法正确的是", u"A", u"甲", u"B", u"乙", u"※", u"丙", u"D", u"丁", u"正确答案：C"},
       {u"下列说法正确的是", u"A、甲", u"B、乙", u"C、丙", u"D、丁", u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"※"}}},
      {"the due letter itself wins over its twin", Breaks::LF,
       {u"下列说法正确的是", u"A", u"甲", u"8", u"B", u"乙", u"正确答案：A"},
       {u"下列说法正确的是", u"A、甲8", u"B、乙", u"C、无", u"D、无", u"正确答案：A"}},
      {"a number is never a badge", Breaks::LF,
       {u"0.5的倒数是", u"A. 2", u"B. 3", u"C. 约为", u"0.5", u"D. 5", u"正确答案：A"},
       {u"0.5的倒数是", u"A、2", u"B、3", u"C、约为0.5", u"D、5", u"正确答案：A"}},
      {"a skipped letter stays said", Breaks::LF,
       {u"Q", u"A", u"x", u"B", u"y", u"D", u"z", u"正确答案：A"},
       // Row 4 takes the badge "D" out of the text, as it does any letter alone on its line.
       {u"Q", u"A、x", u"B、y z", u"C、无", u"D、无", u"正确答案：A"},
       {{FindingKind::LetterOutOfTurn, u"BD"}}},

      // --- Badge and text read as one word.
      {"badges glued to their text", Breaks::LF,
       {u"下列建筑位于北京的是", u"A长城", u"B故宫", u"C天坛", u"D颐和园", u"正确答案：ABCD"},
       {u"下列建筑位于北京的是", u"A、长城", u"B、故宫", u"C、天坛", u"D、颐和园",
        u"正确答案：ABCD"}},
      {"badges glued to years", Breaks::CRLF,
       {u"鸦片战争爆发于", u"A1840年", u"B1842年", u"C1856年", u"D1860年", u"正确答案：A"},
       {u"鸦片战争爆发于", u"A、1840年", u"B、1842年", u"C、1856年", u"D、1860年",
        u"正确答案：A"}},
      {"an explanation's A项 is no glued badge", Breaks::LF,
       {u"下列说法正确的是", u"A. 甲", u"B. 乙", u"正确答案：B", u"解析：", u"A项错误，甲不对。",
        u"B项正确。", u"C项无关。"},
       {u"下列说法正确的是", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：B",
        u"解析：A项错误，甲不对。B项正确。C项无关。"}},

      // --- Marks that change from line to line, a mark lost.
      {"marks that change", Breaks::LF,
       {u"中国最长的河流是", u"A. 长江", u"B．黄河", u"C、珠江", u"D. 淮河", u"正确答案：A"},
       {u"中国最长的河流是", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河", u"正确答案：A"}},
      {"a label that lost its mark", Breaks::LF,
       {u"下列位于北京的是", u"A、长城", u"B、西湖", u"C 天坛", u"D、外滩", u"正确答案：AC"},
       {u"下列位于北京的是", u"A、长城", u"B、西湖", u"C、天坛", u"D、外滩", u"正确答案：AC"}},

      // --- Several options on one row.
      {"two to a row", Breaks::LF,
       {u"1+2=?", u"A. 3    B. 5", u"C. 7    D. 9", u"正确答案：A"},
       {u"1+2=?", u"A、3", u"B、5", u"C、7", u"D、9", u"正确答案：A"}},
      {"four to a row, one space before an ideograph", Breaks::CRLF,
       {u"中国的首都是", u"A:北京 B:上海 C:广州 D:深圳", u"正确答案：A"},
       {u"中国的首都是", u"A、北京", u"B、上海", u"C、广州", u"D、深圳", u"正确答案：A"}},
      {"one space before a Latin word is no row", Breaks::LF,
       {u"Who wrote it?", u"A. Ann Smith", u"B. Bob", u"C. Tom D.Lee", u"正确答案：C"},
       {u"Who wrote it?", u"A、Ann Smith", u"B、Bob", u"C、Tom D.Lee", u"D、无", u"正确答案：C"}},
      {"a cut undone when the next line opens its letter", Breaks::LF,
       {u"牛奶中含有的营养物质是", u"A、富含维生素 B、蛋白质", u"B、脂肪", u"C、糖类",
        u"正确答案：A"},
       {u"牛奶中含有的营养物质是", u"A、富含维生素 B、蛋白质", u"B、脂肪", u"C、糖类", u"D、无",
        u"正确答案：A"}},

      // --- Lower-case labels, only where no capital run stands.
      {"lower-case labels", Breaks::LF,
       {u"Which animal barks?", u"a. cat", u"b. dog", u"c) cow", u"Answer: B"},
       {u"Which animal barks?", u"A、cat", u"B、dog", u"C、cow", u"D、无", u"Answer: B"}},
      {"a stem that lists statements a to d", Breaks::LF,
       {u"Which are mammals?", u"a. whale", u"b. shark", u"c. bat", u"d. eel", u"A. ab",
        u"B. ac", u"C. bcd", u"D. ad", u"正确答案：B"},
       {u"Which are mammals? a. whale b. shark c. bat d. eel", u"A、ab", u"B、ac", u"C、bcd",
        u"D、ad", u"正确答案：B"}},

      // --- A judgment question without letters.
      {"the two buttons of a judgment question", Breaks::LF,
       {u"判断题", u"地球绕太阳公转一周约为一年。", u"正确", u"错误", u"正确答案：正确"},
       {u"地球绕太阳公转一周约为一年。", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"正确答案：正确"}},
      {"True or False at the end", Breaks::CRLF,
       {u"The Moon is a planet.", u"True", u"False"},
       {u"The Moon is a planet.", u"A、True", u"B、False"},
       {{FindingKind::NoAnswerLine, u""}}},

      // --- The app's ticks.
      {"a tick after the text gives the answer", Breaks::LF,
       {u"中国第二长河是", u"A、长江", u"B、黄河 √", u"C、珠江"},
       {u"中国第二长河是", u"A、长江", u"B、黄河", u"C、珠江", u"D、无", u"正确答案：B"},
       {{FindingKind::AnswerFromTicks, u""}}},
      {"a tick alone on a line of the option", Breaks::LF,
       {u"中国第二长河是", u"A", u"长江", u"B", u"黄河", u"✓", u"C", u"珠江", u"D", u"淮河"},
       {u"中国第二长河是", u"A、长江", u"B、黄河", u"C、珠江", u"D、淮河", u"正确答案：B"},
       {{FindingKind::AnswerFromTicks, u""}}},
      {"ticks and crosses dropped, the answer line kept", Breaks::LF,
       {u"下列是质数的是", u"A. 4 ×", u"B. 7 √", u"正确答案：B"},
       {u"下列是质数的是", u"A、4", u"B、7", u"C、无", u"D、无", u"正确答案：B"}},
      {"a tick that is a badge's text stays", Breaks::LF,
       {u"判断：水是液体。", u"A", u"√", u"B", u"×", u"正确答案：A"},
       {u"判断：水是液体。", u"A、√", u"B、×", u"C、无", u"D、无", u"正确答案：A"}},

      // --- The user's "|" and the text's own.
      {"a bar in a set", Breaks::LF,
       {u"集合A={x|x>2}，则下列属于A的是", u"A. 1", u"B. 3", u"正确答案：B"},
       {u"集合A={x|x>2}，则下列属于A的是", u"A、1", u"B、3", u"C、无", u"D、无", u"正确答案：B"}},
      {"bars of absolute values and a probability in the options", Breaks::LF,
       {u"下列正确的是", u"A. |a|+|b|≥|a+b|", u"B. P(A|B)=1", u"正确答案：A"},
       {u"下列正确的是", u"A、|a|+|b|≥|a+b|", u"B、P(A|B)=1", u"C、无", u"D、无",
        u"正确答案：A"}},
      {"a closed absolute value ends a line before A", Breaks::LF,
       {u"已知x满足|x-1|", u"A. 1", u"B. 2", u"正确答案：A"},
       {u"已知x满足|x-1|", u"A、1", u"B、2", u"C、无", u"D、无", u"正确答案：A"}},
      {"a typed bar before option A on its line", Breaks::LF,
       {u"A. 他跑得很快。这句话中的“快”是什么词？|A. 名词", u"B. 形容词", u"正确答案：B"},
       {u"A. 他跑得很快。这句话中的“快”是什么词？", u"A、名词", u"B、形容词", u"C、无",
        u"D、无", u"正确答案：B"}},
      {"a typed bar alone on its line", Breaks::LF,
       {u"阅读：", u"A. 他跑得很快。", u"B. 他走得很慢。", u"|", u"哪句写快？", u"A. 第一句",
        u"B. 第二句", u"正确答案：A"},
       {u"阅读：A. 他跑得很快。B. 他走得很慢。哪句写快？", u"A、第一句", u"B、第二句", u"C、无",
        u"D、无", u"正确答案：A"}},
  };
  // The group headings in the table are for the reader alone: each row goes through the same
  // helper, so a new row needs no new code.
  for (const ReadCase& c : cases) expectRead(c);
}

TEST(OptionMarkers, Openings) {
  const struct {
    std::u16string_view line;
    LetterCase letterCase;
    bool opens;
    MarkerForm form;
    std::size_t letter;
    std::u16string_view text;
  } cases[] = {
      {u"A", LetterCase::Capital, true, MarkerForm::Badge, 0, u""},
      {u"B.", LetterCase::Capital, true, MarkerForm::Badge, 1, u""},
      {u"（C）", LetterCase::Capital, true, MarkerForm::Badge, 2, u""},
      {u"D、x", LetterCase::Capital, true, MarkerForm::Inline, 3, u"x"},
      {u"E,x", LetterCase::Capital, true, MarkerForm::Inline, 4, u"x"},
      {u"Ｆ：x", LetterCase::Capital, true, MarkerForm::Inline, 5, u"x"},
      {u"A go", LetterCase::Capital, true, MarkerForm::Inline, 0, u"go"},
      {u"(B) y", LetterCase::Capital, true, MarkerForm::Bracketed, 1, u"y"},
      {u"AB", LetterCase::Capital, false, MarkerForm::Badge, 0, u""},
      {u"I、x", LetterCase::Capital, false, MarkerForm::Badge, 0, u""},
      {u"a. cat", LetterCase::Lower, true, MarkerForm::Inline, 0, u"cat"},
      {u"(b) dog", LetterCase::Lower, true, MarkerForm::Bracketed, 1, u"dog"},
      // A lower-case letter alone or before a space is a word.
      {u"a", LetterCase::Lower, false, MarkerForm::Badge, 0, u""},
      {u"a cat", LetterCase::Lower, false, MarkerForm::Badge, 0, u""},
      {u"a. cat", LetterCase::Capital, false, MarkerForm::Badge, 0, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::readable(c.line));
    const std::optional<Opening> opening = openingOf(c.line, c.letterCase);
    ASSERT_EQ(opening.has_value(), c.opens);
    if (!c.opens) continue;
    EXPECT_EQ(opening->form, c.form);
    EXPECT_EQ(std::size_t{opening->letter}, c.letter);
    EXPECT_EQ(openingText(c.line, *opening), c.text);
  }
}

}  // namespace
}  // namespace quiztidy
