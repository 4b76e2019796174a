// Lines read by their shape among a question's options and wherever a paper
// puts them: page footers and watermarks, badges recognition drew otherwise,
// rows of labels one space apart, options that are pictures, the typed "|",
// and the lines kept where they stand though shaped like the screen's. Each
// with its whole result and findings, and the real lines each shape must not
// take.
#include <gtest/gtest.h>

#include <initializer_list>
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
using testing::expectRead;
using testing::joined;
using testing::lineEndOf;
using testing::readable;
using testing::ReadCase;

const Finding kNoAnswerLine = {FindingKind::NoAnswerLine, u""};
const Finding kFromTicks = {FindingKind::AnswerFromTicks, u""};

Finding dropped(std::u16string_view line) {
  return {FindingKind::DroppedByShape, u"", std::u16string(line)};
}
Finding kept(std::u16string_view line) { return {FindingKind::UnnamedLine, u"", std::u16string(line)}; }
Finding empty(std::u16string_view letter) {
  return {FindingKind::EmptyOption, std::u16string(letter)};
}

void expectReads(std::initializer_list<ReadCase> cases) {
  for (const ReadCase& c : cases) expectRead(c);
}

using testing::expectSeveral;

// --- Page lines ------------------------------------------------------------------

TEST(PageLines, FootersGoWithoutAWord) {
  expectReads({
      {"a footer between two options", Breaks::CRLF,
       {u"7．物体在第3 s内的位移大小为（  ）", u"A．3 m", u"B．5 m", u"第3页/共10页", u"C．9 m",
        u"D．4 m", u"正确答案：B"},
       {u"7．物体在第3 s内的位移大小为（  ）", u"A、3 m", u"B、5 m", u"C、9 m", u"D、4 m",
        u"正确答案：B"}},
      {"a footer with the paper's name between two lines of an option", Breaks::LF,
       {u"5．下列关于细胞膜的叙述，错误的是（  ）", u"A．细胞膜主要由脂质和", u"高一生物 第2页 共6页",
        u"蛋白质组成", u"B．细胞膜具有流动性", u"正确答案：A"},
       {u"5．下列关于细胞膜的叙述，错误的是（  ）", u"A、细胞膜主要由脂质和蛋白质组成",
        u"B、细胞膜具有流动性", u"C、无", u"D、无", u"正确答案：A"}},
      {"a page number between dashes between two lines of a stem", Breaks::LF,
       {u"22、1852年，路易·波拿巴宣布恢复帝制，自称拿破仑三", u"— 4 —", u"世，法国由此进入（    ）",
        u"A．法兰西第一帝国时期", u"B．法兰西第二帝国时期", u"正确答案：B"},
       {u"22、1852年，路易·波拿巴宣布恢复帝制，自称拿破仑三世，法国由此进入（    ）",
        u"A、法兰西第一帝国时期", u"B、法兰西第二帝国时期", u"C、无", u"D、无", u"正确答案：B"}},
      {"an English paper's page number between options", Breaks::CRLF,
       {u"3. Which planet is the largest?", u"A. Mars", u"B. Jupiter", u"- 2 -", u"C. Venus",
        u"D. Earth", u"Answer: B"},
       {u"3. Which planet is the largest?", u"A、Mars", u"B、Jupiter", u"C、Venus", u"D、Earth",
        u"Answer: B"}},
  });
}

TEST(PageLines, WatermarksGoAndAreSaid) {
  expectReads({
      {"a watermark at the end of an option after spaces", Breaks::LF,
       {u"5．下列关于细胞膜的叙述，错误的是（  ）", u"A．细胞膜主要由脂质和蛋白质组成",
        u"B．细胞膜的功能主要取决于蛋白质      @生物百分百", u"正确答案：B"},
       {u"5．下列关于细胞膜的叙述，错误的是（  ）", u"A、细胞膜主要由脂质和蛋白质组成",
        u"B、细胞膜的功能主要取决于蛋白质", u"C、无", u"D、无", u"正确答案：B"},
       {dropped(u"@生物百分百")}},
      {"a watermark after the answer line", Breaks::CRLF,
       {u"在Java中，重写父类方法时可添加哪个注解？", u"A、@Override", u"B、@Deprecated",
        u"正确答案：A                 @码上学院", u"解析：@Override注解用于标注重写的方法。"},
       {u"在Java中，重写父类方法时可添加哪个注解？", u"A、@Override", u"B、@Deprecated", u"C、无",
        u"D、无", u"正确答案：A", u"解析：@Override注解用于标注重写的方法。"},
       {dropped(u"@码上学院")}},
      {"a watermark alone between two options", Breaks::LF,
       {u"我国面积最大的省级行政区是", u"A. 西藏自治区", u"@学霸笔记", u"B. 新疆维吾尔自治区",
        u"正确答案：B"},
       {u"我国面积最大的省级行政区是", u"A、西藏自治区", u"B、新疆维吾尔自治区", u"C、无", u"D、无",
        u"正确答案：B"},
       {dropped(u"@学霸笔记")}},
      {"a site's name and its domain after the explanation", Breaks::CRLF,
       {u"我国面积最大的省级行政区是", u"A. 西藏自治区", u"B. 新疆维吾尔自治区", u"正确答案：B",
        u"解析：新疆面积约166万平方千米。", u"学科网 www.zxxk.com"},
       {u"我国面积最大的省级行政区是", u"A、西藏自治区", u"B、新疆维吾尔自治区", u"C、无", u"D、无",
        u"正确答案：B", u"解析：新疆面积约166万平方千米。"},
       {dropped(u"学科网 www.zxxk.com")}},
  });
}

TEST(PageLines, WhatTheyMustNotTake) {
  expectReads({
      {"an address of an e-mail in a computer question", Breaks::LF,
       {u"电子邮件地址的一般格式为（ ）。", u"A.用户名@域名", u"B.域名@用户名", u"C.IP地址@域名",
        u"D.域名@IP地址", u"参考答案：A", u"试题解析：格式为“用户名@域名”。"},
       {u"电子邮件地址的一般格式为（ ）。", u"A、用户名@域名", u"B、域名@用户名", u"C、IP地址@域名",
        u"D、域名@IP地址", u"参考答案：A", u"试题解析：格式为“用户名@域名”。"}},
      {"a Latin identifier alone on its line in an explanation", Breaks::CRLF,
       {u"Which annotation marks an overriding method?", u"A. @Override", u"B. @Deprecated",
        u"Answer: A", u"解析：方法前添加", u"@Override", u"编译器会检查签名。"},
       {u"Which annotation marks an overriding method?", u"A、@Override", u"B、@Deprecated",
        u"C、无", u"D、无", u"Answer: A", u"解析：方法前添加@Override编译器会检查签名。"}},
      {"a page's number inside a line of the stem", Breaks::LF,
       {u"小明读一本书，这本书共10页，第一天读了全书的", u"一半，还剩多少页没读（ ）", u"A. 2",
        u"B. 5", u"正确答案：B"},
       {u"小明读一本书，这本书共10页，第一天读了全书的一半，还剩多少页没读（ ）", u"A、2", u"B、5",
        u"C、无", u"D、无", u"正确答案：B"}},
      {"a paper's name glued to a page's number is a stem's line", Breaks::CRLF,
       {u"下列说法正确的是（ ）", u"A. 书的目录在第3页", u"B. 书的正文在", u"第一章第3页",
        u"正确答案：A"},
       {u"下列说法正确的是（ ）", u"A、书的目录在第3页", u"B、书的正文在第一章第3页", u"C、无",
        u"D、无", u"正确答案：A"}},
  });
}

TEST(PageLines, BetweenTwoQuestionsOfAPaper) {
  expectSeveral({
      {"a footer under the last question, a watermark inside the first", Breaks::LF,
       {u"5．下列叙述错误的是（  ）", u"A．细胞膜主要由脂质组成", u"B．细胞膜具有流动性  @生物百分百",
        u"答案：A", u"6．下列物质中，以自由扩散方式进入细胞的是（  ）", u"A．葡萄糖", u"B．氧气",
        u"答案：B", u"高一生物 第2页 共6页"},
       {u"5．下列叙述错误的是（  ）", u"A、细胞膜主要由脂质组成", u"B、细胞膜具有流动性", u"C、无",
        u"D、无", u"答案：A", u"", u"6．下列物质中，以自由扩散方式进入细胞的是（  ）", u"A、葡萄糖",
        u"B、氧气", u"C、无", u"D、无", u"答案：B"},
       {{dropped(u"@生物百分百")}, {}}},
  });
}

// --- Badges ----------------------------------------------------------------------

TEST(OptionShapes, ATickInTheLettersPlace) {
  expectReads({
      {"a tick before the text of B, no answer line", Breaks::LF,
       {u"我国面积最大的省级行政区是", u"A 西藏自治区", u"✓ 新疆维吾尔自治区", u"C 内蒙古自治区",
        u"D 青海省"},
       {u"我国面积最大的省级行政区是", u"A、西藏自治区", u"B、新疆维吾尔自治区", u"C、内蒙古自治区",
        u"D、青海省", u"正确答案：B"},
       {kFromTicks}},
      {"a tick alone in a run of badges, with an answer line", Breaks::CRLF,
       {u"我国面积最大的省级行政区是", u"A", u"西藏自治区", u"√", u"新疆维吾尔自治区", u"C",
        u"内蒙古自治区", u"答案：B"},
       {u"我国面积最大的省级行政区是", u"A、西藏自治区", u"B、新疆维吾尔自治区", u"C、内蒙古自治区",
        u"D、无", u"答案：B"}},
      {"an English question, the tick in C's place", Breaks::CRLF,
       {u"Which city is the capital of Australia?", u"A. Sydney", u"B. Melbourne", u"✔ Canberra",
        u"D. Perth"},
       {u"Which city is the capital of Australia?", u"A、Sydney", u"B、Melbourne", u"C、Canberra",
        u"D、Perth", u"正确答案：C"},
       {kFromTicks}},
      {"ticks before the markers of a question of several answers", Breaks::LF,
       {u"下列关于正当防卫的说法，正确的有：", u"✓ A.正当防卫必须针对正在进行的不法侵害",
        u"B.对于已经结束的不法侵害，仍然可以实", u"施正当防卫", u"✓ C.对正在进行的严重暴力犯罪可以防卫",
        u"D.正当防卫可以针对第三人实施"},
       {u"下列关于正当防卫的说法，正确的有：", u"A、正当防卫必须针对正在进行的不法侵害",
        u"B、对于已经结束的不法侵害，仍然可以实施正当防卫", u"C、对正在进行的严重暴力犯罪可以防卫",
        u"D、正当防卫可以针对第三人实施", u"正确答案：AC"},
       {kFromTicks}},
      // A radio button before a label is the student's choice at most, never a tick.
      {"radio buttons before the labels, a tick after the right one", Breaks::LF,
       {u"Which receptor do the antibodies stimulate?", u"○ A. Insulin receptor",
        u"○ B. Thyrotropin receptor  ✓", u"● C. Glucagon receptor", u"○ D. Leptin receptor"},
       {u"Which receptor do the antibodies stimulate?", u"A、Insulin receptor", u"B、Thyrotropin receptor",
        u"C、Glucagon receptor", u"D、Leptin receptor", u"正确答案：B"},
       {kFromTicks}},
      // Today's tick after an option's text still goes, and is no letter.
      {"a tick alone after an option's text", Breaks::LF,
       {u"我国面积最大的省级行政区是", u"A", u"西藏自治区", u"B", u"新疆维吾尔自治区", u"✓", u"C",
        u"内蒙古自治区"},
       {u"我国面积最大的省级行政区是", u"A、西藏自治区", u"B、新疆维吾尔自治区", u"C、内蒙古自治区",
        u"D、无", u"正确答案：B"},
       {kFromTicks}},
      // A run that opens at B or C takes the lines right before it as its first letters.
      {"a tick in A's place before B", Breaks::LF,
       {u"驾驶机动车在雾天行驶时，应当开启雾灯。", u"√ 正确", u"B 错误", u"正确答案：正确"},
       {u"驾驶机动车在雾天行驶时，应当开启雾灯。", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"正确答案：正确"}},
      {"two letters misread in a row between A and D", Breaks::LF,
       {u"下列属于脂溶性维生素的有（  ）。", u"A.维生素A", u"8.维生素B1", u"©.维生素C", u"D.维生素D",
        u"正确答案：A,D"},
       {u"下列属于脂溶性维生素的有（  ）。", u"A、维生素A", u"B、维生素B1", u"C、维生素C", u"D、维生素D",
        u"正确答案：A,D"},
       {{FindingKind::LetterFromTwin, u"B", u"8"}, {FindingKind::LetterFromTwin, u"C", u"©"}}},
      {"a pound sign for E", Breaks::LF,
       {u"下列属于猪瘟特征的是", u"A.脾脏梗死", u"B.皮肤疹块", u"C.肺炎", u"D.腹泻", u"£.关节炎", u"正确答案：A"},
       {u"下列属于猪瘟特征的是", u"A、脾脏梗死", u"B、皮肤疹块", u"C、肺炎", u"D、腹泻", u"E、关节炎", u"正确答案：A"},
       {{FindingKind::LetterFromTwin, u"E", u"£"}}},
      {"a cross and a tick in A's and B's places before C", Breaks::CRLF,
       {u"6. 班主任工作的中心环节是（　　）。", u"✗  了解和研究学生", u"✓  组织和培养班集体",
        u"C  做好个别教育工作", u"D  协调各种教育影响"},
       {u"6. 班主任工作的中心环节是（　　）。", u"A、了解和研究学生", u"B、组织和培养班集体",
        u"C、做好个别教育工作", u"D、协调各种教育影响", u"正确答案：B"},
       {{FindingKind::LetterFromTwin, u"A", u"✗"}, kFromTicks}},
      {"a judgment pair of a tick and a cross without letters", Breaks::LF,
       {u"地球是太阳系中的一颗行星。", u"√", u"×", u"正确答案：√"},
       {u"地球是太阳系中的一颗行星。", u"A、√", u"B、×", u"C、无", u"D、无", u"正确答案：√"}},
  });
}

// Where no letters stand, lines opening with a radio button or a check box are
// the options, the wrapped end of one between two; a short one ends the run
// before the next question's stem; a lettered question's list keeps its signs.
TEST(OptionShapes, RadioButtonsWithoutLetters) {
  expectSeveral({
      {"two questions of radio buttons, a tick by the right one", Breaks::LF,
       {u"At what temperature should a fridge be kept?", u"○ 8°C", u"◉ 5°C      ✓", u"○ 10°C",
        u"Which of these is a sign of pests?", u"○ Condensation on windows", u"○ Droppings and gnaw marks  ✓"},
       {u"At what temperature should a fridge be kept?", u"A、8°C", u"B、5°C", u"C、10°C", u"D、无",
        u"正确答案：B", u"", u"Which of these is a sign of pests?", u"A、Condensation on windows",
        u"B、Droppings and gnaw marks", u"C、无", u"D、无", u"正确答案：B"},
       {{{FindingKind::AnswerFromTicks, u""}},
        {{FindingKind::GuessedStemStart, u""}, {FindingKind::AnswerFromTicks, u""}}}},
  });
  expectReads({
      {"an option's wrapped end between two", Breaks::CRLF,
       {u"下列属于可回收物的是（　　）", u"○ 旧报纸、旧书本、快递纸箱、牛奶盒和饮料瓶等各种",
        u"纸类与塑料", u"○ 剩饭剩菜", u"正确答案：旧报纸"},
       {u"下列属于可回收物的是（　　）", u"A、旧报纸、旧书本、快递纸箱、牛奶盒和饮料瓶等各种纸类与塑料", u"B、剩饭剩菜",
        u"C、无", u"D、无", u"正确答案：旧报纸"}},
      {"a list in a lettered question's explanation", Breaks::LF,
       {u"下列属于可回收物的是", u"A. 旧报纸", u"B. 剩饭", u"正确答案：A", u"解析：可回收物有", u"○ 纸类",
        u"○ 塑料"},
       {u"下列属于可回收物的是", u"A、旧报纸", u"B、剩饭", u"C、无", u"D、无", u"正确答案：A",
        u"解析：可回收物有○ 纸类○ 塑料"}},
  });
}

// Only a tick, a cross or a twin stands for a letter before the run's first
// marker: a line of text before B leaves the text without options.
TEST(OptionShapes, TextBeforeBIsNoLetter) {
  const ConversionResult result =
      convertChoiceQuestion(u"下列说法正确的是\n地球是圆的\nB 太阳绕地球转\nC 月亮会发光\n答案：B", {});
  EXPECT_EQ(result.outcome, ConversionOutcome::NoStemEnd);
}

TEST(OptionShapes, EnclosedLettersAndTheCopyrightSign) {
  expectReads({
      {"enclosed capitals, © in C's place", Breaks::LF,
       {u"在关系数据库中，用来表示实体之间联系的是（  ）。", u"Ⓐ 树结构", u"Ⓑ 网结构", u"© 二维表",
        u"Ⓓ 线性表", u"正确答案：C"},
       {u"在关系数据库中，用来表示实体之间联系的是（  ）。", u"A、树结构", u"B、网结构", u"C、二维表",
        u"D、线性表", u"正确答案：C"},
       {{FindingKind::LetterFromTwin, u"C", u"©"}}},
      {"enclosed small letters in an English question", Breaks::CRLF,
       {u"Which gas do plants take in?", u"ⓐ Oxygen", u"ⓑ Carbon dioxide", u"ⓒ Nitrogen",
        u"Answer: B"},
       {u"Which gas do plants take in?", u"A、Oxygen", u"B、Carbon dioxide", u"C、Nitrogen", u"D、无",
        u"Answer: B"}},
      {"5 in C's brackets", Breaks::CRLF,
       {u"13. 马克思主义哲学的直接理论来源是", u"(A) 古希腊朴素唯物主义", u"(B) 德国古典哲学",
        u"(5) 英国古典政治经济学", u"(D) 法国空想社会主义", u"正确答案：B"},
       {u"13. 马克思主义哲学的直接理论来源是", u"A、古希腊朴素唯物主义", u"B、德国古典哲学",
        u"C、英国古典政治经济学", u"D、法国空想社会主义", u"正确答案：B"},
       {{FindingKind::LetterFromTwin, u"C", u"5"}}},
      {"letters in square brackets, each option wrapped", Breaks::LF,
       {u"23. The author mentions Finland to show that", u"[A] shorter hours do not necessarily",
        u"reduce productivity.", u"[B] welfare policies discourage", u"people from working.",
        u"【答案】A"},
       {u"23. The author mentions Finland to show that", u"A、shorter hours do not necessarily reduce productivity.",
        u"B、welfare policies discourage people from working.", u"C、无", u"D、无", u"【答案】A"}},
      {"© in a stem's line is its text", Breaks::LF,
       {u"下列标志中，表示版权的是（  ）", u"© 是其中之一", u"A. ®", u"B. ©", u"C. ™",
        u"正确答案：B"},
       {u"下列标志中，表示版权的是（  ）© 是其中之一", u"A、®", u"B、©", u"C、™", u"D、无",
        u"正确答案：B"}},
  });
}

// --- Rows ------------------------------------------------------------------------

TEST(OptionShapes, RowsOfLabelsOneSpaceApart) {
  expectReads({
      {"four labels of statements", Breaks::LF,
       {u"以上说法正确的是（  ）", u"A．①③ B．②④ C．①④ D．②③", u"正确答案：C"},
       {u"以上说法正确的是（  ）", u"A、①③", u"B、②④", u"C、①④", u"D、②③", u"正确答案：C"}},
      {"four numbers", Breaks::CRLF,
       {u"What is 2 ÷ 4?", u"A. 0.5 B. 1 C. 2 D. 4", u"Answer: A"},
       {u"What is 2 ÷ 4?", u"A、0.5", u"B、1", u"C、2", u"D、4", u"Answer: A"}},
      {"four quotations", Breaks::LF,
       {u"下列词语中，使用正确的是（  ）", u"A．“首当其冲” B．“差强人意” C．“不刊之论” D．“炙手可热”",
        u"答案：B"},
       {u"下列词语中，使用正确的是（  ）", u"A、“首当其冲”", u"B、“差强人意”", u"C、“不刊之论”",
        u"D、“炙手可热”", u"答案：B"}},
      // The marks' rule finds B and C before an ideograph, not D before a digit.
      {"labels one space apart, the last before a digit", Breaks::LF,
       {u"下列物质中，在脱落酸生物合成途径中出现的是", u"A．异戊烯基焦磷酸 B．蛋氨酸 C．色氨酸 D．1-氨基环丙烷",
        u"正确答案：A"},
       {u"下列物质中，在脱落酸生物合成途径中出现的是", u"A、异戊烯基焦磷酸", u"B、蛋氨酸", u"C、色氨酸",
        u"D、1-氨基环丙烷", u"正确答案：A"}},
      {"two rows of two labels", Breaks::CRLF,
       {u"What is 2 ÷ 4?", u"A. 0.5 B. 1", u"C. 2 D. 4", u"Answer: A"},
       {u"What is 2 ÷ 4?", u"A、0.5", u"B、1", u"C、2", u"D、4", u"Answer: A"}},
      // A row cut at a twin of the next letter after a wide gap; a number there is none.
      {"a twin of D's letter after a wide gap", Breaks::LF,
       {u"5. 2，5，11，23，47，（    ）", u"A. 94        B. 95", u"C. 96        0. 97", u"答案：B"},
       {u"5. 2，5，11，23，47，（    ）", u"A、94", u"B、95", u"C、96", u"D、97", u"答案：B"},
       {{FindingKind::LetterFromTwin, u"D", u"0"}}},
      // Letters and a space part a row whose first label is so too.
      {"letters and a space after a wide gap", Breaks::CRLF,
       {u"兔有几只？", u"A 4只             B 5只", u"C 6只             D 7只", u"正确答案是 A"},
       {u"兔有几只？", u"A、4只", u"B、5只", u"C、6只", u"D、7只", u"正确答案是 A"}},
      {"letters and two spaces", Breaks::LF,
       {u"保证金为（ ）元。", u"A  44 800", u"B  45 200", u"C  448 000       D  452 000", u"参考答案 A"},
       {u"保证金为（ ）元。", u"A、44 800", u"B、45 200", u"C、448 000", u"D、452 000", u"参考答案 A"}},
      {"a letter and a space after a label with its mark", Breaks::LF,
       {u"下列维生素中，属于水溶性的是", u"A. 维生素    B 族", u"B. 维生素A", u"答案：A"},
       {u"下列维生素中，属于水溶性的是", u"A、维生素    B 族", u"B、维生素A", u"C、无", u"D、无", u"答案：A"}},
      {"a number after a wide gap", Breaks::LF,
       {u"下列长度最长的是", u"A. 长度        0.5米", u"B. 1米", u"答案：B"},
       {u"下列长度最长的是", u"A、长度        0.5米", u"B、1米", u"C、无", u"D、无", u"答案：B"}},
      {"the two words of a judgment question", Breaks::LF,
       {u"地球是太阳系中的一颗行星。", u"A. 正确 B. 错误", u"正确答案：A"},
       {u"地球是太阳系中的一颗行星。", u"A、正确", u"B、错误", u"C、无", u"D、无", u"正确答案：A"}},
  });
}

TEST(OptionShapes, WhatARowOneSpaceApartMustNotTake) {
  expectReads({
      {"labels after an explanation heading are the explanation's", Breaks::LF,
       {u"以上说法正确的是（  ）", u"A．①③", u"B．②④", u"C．①④", u"正确答案：C", u"解析：",
        u"A．① B．② C．④ 均只对一半"},
       {u"以上说法正确的是（  ）", u"A、①③", u"B、②④", u"C、①④", u"D、无", u"正确答案：C",
        u"解析：A．① B．② C．④ 均只对一半"}},
      {"a label's text that ends a sentence", Breaks::CRLF,
       {u"Read the notes.", u"A. Go! B. Stop! C. Wait!", u"A. 1", u"B. 2", u"Answer: A"},
       {u"Read the notes. A. Go! B. Stop! C. Wait!", u"A、1", u"B、2", u"C、无", u"D、无",
        u"Answer: A"}},
  });
}

// --- Options that are pictures ---------------------------------------------------

TEST(OptionShapes, OptionsThatArePictures) {
  expectReads({
      {"four badges before the answer", Breaks::LF,
       {u"下面图形中，是轴对称图形的是（  ）。", u"A", u"B", u"C", u"D", u"答案：C"},
       {u"下面图形中，是轴对称图形的是（  ）。", u"A、", u"B、", u"C、", u"D、", u"答案：C"},
       {empty(u"A"), empty(u"B"), empty(u"C"), empty(u"D")}},
      {"three badges at the end of the text", Breaks::CRLF,
       {u"Which picture shows a triangle?", u"A", u"B", u"C"},
       {u"Which picture shows a triangle?", u"A、", u"B、", u"C、"},
       {empty(u"A"), empty(u"B"), empty(u"C"), kNoAnswerLine}},
      // Badges with texts: each text follows its badge.
      {"badges with texts are no pictures", Breaks::LF,
       {u"我国的首都是（ ）", u"A", u"上海", u"B", u"北京", u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B"}},
  });
}

// A heading that each option before the last holds is the options' own word:
// a line opening with it goes on with the last option; held by fewer, it is
// the explanation's.
TEST(OptionShapes, AHeadingEveryOptionHolds) {
  expectReads({
      {"the last option's note on a line of its own", Breaks::LF,
       {u"下列选项不涉及化学变化的是", u"A．原文：水火既济而土和。解释：黏土烧结成陶瓷。",
        u"B．原文：欲去杂还纯。解释：重结晶方法提纯物质。", u"C．原文：以曾青凃铁。解释：金属的置换。",
        u"D．原文：丹砂烧之成水银。", u"解释：物质间转化的可逆性。", u"正确答案：B"},
       {u"下列选项不涉及化学变化的是", u"A、原文：水火既济而土和。解释：黏土烧结成陶瓷。",
        u"B、原文：欲去杂还纯。解释：重结晶方法提纯物质。", u"C、原文：以曾青凃铁。解释：金属的置换。",
        u"D、原文：丹砂烧之成水银。解释：物质间转化的可逆性。", u"正确答案：B"}},
      {"held by one option only", Breaks::LF,
       {u"下列选项不涉及化学变化的是", u"A．原文：水火既济而土和。解释：黏土烧结成陶瓷。",
        u"B．蜡炬成灰", u"C．铁杵成针", u"D．百炼成钢", u"解释：铁杵磨成针只是形状改变。",
        u"正确答案：C"},
       {u"下列选项不涉及化学变化的是", u"A、原文：水火既济而土和。解释：黏土烧结成陶瓷。",
        u"B、蜡炬成灰", u"C、铁杵成针", u"D、百炼成钢", u"正确答案：C", u"解释：铁杵磨成针只是形状改变。"}},
  });
}

// An icon and a space before a note of the app, under the stem's first line
// or among the options: dropped by its shape, and said; a stem's circled
// statements are no icons.
TEST(OptionShapes, AnAppsNoteByItsIcon) {
  expectReads({
      {"a note between the stem and the options", Breaks::LF,
       {u"1. “角色”的正确读音是（  ）", u"🔊 点击喇叭听标准读音", u"A. jiǎo sè", u"B. jué sè", u"答案：B"},
       {u"1. “角色”的正确读音是（  ）", u"A、jiǎo sè", u"B、jué sè", u"C、无", u"D、无", u"答案：B"},
       {dropped(u"🔊 点击喇叭听标准读音")}},
      {"a note above the stem", Breaks::LF,
       {u"📌 2011年408第4题", u"若一棵完全二叉树有768个结点，则叶结点的个数是", u"A. 257", u"B. 384", u"答案：B"},
       {u"若一棵完全二叉树有768个结点，则叶结点的个数是", u"A、257", u"B、384", u"C、无", u"D、无", u"答案：B"},
       {dropped(u"📌 2011年408第4题")}},
      {"a note after the last option", Breaks::CRLF,
       {u"Which planet is the largest?", u"A. Mars", u"B. Jupiter", u"⚠ Answer hidden for free users"},
       {u"Which planet is the largest?", u"A、Mars", u"B、Jupiter"},
       {{FindingKind::NoAnswerLine, u""}, dropped(u"⚠ Answer hidden for free users")}},
      {"statements numbered in circles", Breaks::LF,
       {u"下列说法正确的是", u"① 地球是圆的", u"② 太阳是方的", u"A. ①", u"B. ②", u"答案：A"},
       {u"下列说法正确的是① 地球是圆的② 太阳是方的", u"A、①", u"B、②", u"C、无", u"D、无", u"答案：A"}},
  });
}

// --- The typed "|" ---------------------------------------------------------------

TEST(OptionShapes, TheTypedBarStandsBeforeTheFirstOptions) {
  expectReads({
      {"an absolute value before a marker's shape", Breaks::LF,
       {u"已知点A、B在抛物线上，则 $|A B|=$", u"A. 2", u"B. 4", u"C. 6", u"D. 8", u"正确答案：B"},
       {u"已知点A、B在抛物线上，则 $|A B|=$", u"A、2", u"B、4", u"C、6", u"D、8", u"正确答案：B"}},
      {"a typed bar before option A on its line", Breaks::CRLF,
       {u"1+1等于几|A. 2", u"B. 3", u"正确答案：A"},
       {u"1+1等于几", u"A、2", u"B、3", u"C、无", u"D、无", u"正确答案：A"}},
  });
  expectSeveral({
      // The bar of "P(A|B)" leaves the closing bar of "|a|" even.
      {"a bar at a line's end in the second question", Breaks::LF,
       {u"1．已知 P(A|B)=0.5，则所求概率为（ ）", u"A. 0.5", u"B. 1", u"正确答案：A", u"2．设a=-3，则|a|",
        u"A. 3", u"B. -3", u"正确答案：A"},
       {u"1．已知 P(A|B)=0.5，则所求概率为（ ）", u"A、0.5", u"B、1", u"C、无", u"D、无", u"正确答案：A", u"",
        u"2．设a=-3，则|a|", u"A、3", u"B、-3", u"C、无", u"D、无", u"正确答案：A"},
       {{}, {}}},
  });
}

// --- Lines kept where they stand, shaped like the screen's -----------------------

TEST(KeptByShape, AreSaid) {
  expectReads({
      {"a short title above a stem", Breaks::LF,
       {u"精品课堂", u"下列关于细胞膜的叙述，错误的是（  ）", u"A. 细胞膜主要由脂质组成",
        u"B. 细胞膜具有流动性", u"正确答案：A"},
       {u"精品课堂下列关于细胞膜的叙述，错误的是（  ）", u"A、细胞膜主要由脂质组成",
        u"B、细胞膜具有流动性", u"C、无", u"D、无", u"正确答案：A"},
       {kept(u"精品课堂")}},
      {"a short line after the text of the last badge", Breaks::CRLF,
       {u"我国的首都是（ ）", u"A", u"上海", u"B", u"北京", u"学习笔记本", u"正确答案：B"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京学习笔记本", u"C、无", u"D、无", u"正确答案：B"},
       {kept(u"学习笔记本")}},
      {"a short line after the explanation's last sentence", Breaks::LF,
       {u"我国的首都是（ ）", u"A. 上海", u"B. 北京", u"正确答案：B", u"解析：北京是我国的首都。",
        u"精选好题"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"解析：北京是我国的首都。精选好题"},
       {kept(u"精选好题")}},
  });
}

TEST(KeptByShape, WhatTheyMustNotTake) {
  expectReads({
      {"a stem's first line of thirteen ideographs", Breaks::LF,
       {u"何种运动属于静力性力量训练", u"下列选项中请选出最符合题意的一项（  ）", u"A. 平板支撑",
        u"B. 快速跑", u"正确答案：A"},
       {u"何种运动属于静力性力量训练下列选项中请选出最符合题意的一项（  ）", u"A、平板支撑",
        u"B、快速跑", u"C、无", u"D、无", u"正确答案：A"}},
      {"a stem's first line above a line with a number", Breaks::CRLF,
       {u"入学年龄", u"我国法律规定，儿童满6周岁应当入学，对吗（  ）", u"A. 对", u"B. 错",
        u"正确答案：A"},
       {u"入学年龄我国法律规定，儿童满6周岁应当入学，对吗（  ）", u"A、对", u"B、错", u"C、无",
        u"D、无", u"正确答案：A"}},
      {"a stem's first line above a formula", Breaks::LF,
       {u"光子能量", u"光子的能量E=h v，其中v表示的物理量是（  ）", u"A. 频率", u"B. 波长",
        u"正确答案：A"},
       {u"光子能量光子的能量E=h v，其中v表示的物理量是（  ）", u"A、频率", u"B、波长", u"C、无",
        u"D、无", u"正确答案：A"}},
      {"a last option wrapped after a full line", Breaks::CRLF,
       {u"小明遇到烦恼时，下列做法可取的是（ ）", u"A、独自闷在心里",
        u"B、主动向老师、家长和同学倾诉，学会与他人一起", u"分享", u"正确答案：B"},
       {u"小明遇到烦恼时，下列做法可取的是（ ）", u"A、独自闷在心里",
        u"B、主动向老师、家长和同学倾诉，学会与他人一起分享", u"C、无", u"D、无", u"正确答案：B"}},
      {"an explanation's last line after a comma", Breaks::LF,
       {u"我国的首都是（ ）", u"A. 上海", u"B. 北京", u"正确答案：B", u"解析：我国的首都是北京，",
        u"不是上海"},
       {u"我国的首都是（ ）", u"A、上海", u"B、北京", u"C、无", u"D、无", u"正确答案：B",
        u"解析：我国的首都是北京，不是上海"}},
      {"an English title above a stem", Breaks::CRLF,
       {u"Zoology", u"Which animal is a mammal? Choose the best answer.", u"A. Shark",
        u"B. Whale", u"Answer: B"},
       {u"Zoology Which animal is a mammal? Choose the best answer.", u"A、Shark", u"B、Whale",
        u"C、无", u"D、无", u"Answer: B"}},
  });
}

}  // namespace
}  // namespace quiztidy
