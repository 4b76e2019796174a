// Questions copied from a question bank's web page in a browser: the page's
// address, the path of headings and the question's heading above the stem;
// the links to the questions beside it, the heading of related questions and
// the site's footer below the explanation. Each row gives the whole result and
// what the checks find in it; the rows under "where a family must not reach"
// hold real content shaped like the page's own.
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
using testing::readable;
using Text = std::vector<std::u16string_view>;

using testing::expectScreens;

// The expected lines of two rows below, the whole page and the page's words alone, so a change
// here changes what both demand. Each element is one output line without its line end. The option
// marks are the converted ones: "A.相对引用" on the page must come out as "A、相对引用", while the stem,
// answer and explanation keep their wording. The views point at string literals, which live as
// long as the program, so nothing has to own the text.
const Text kExcelQuestion = {u"在Excel中，单元格地址“$A$1”属于（ ）。", u"A、相对引用", u"B、绝对引用",
                             u"C、混合引用", u"D、三维引用", u"参考答案：B",
                             u"试题解析：行号和列标前都有“$”的是绝对引用。"};

// A row reads caption, line ends, copied lines, expected lines and then the expected findings; a
// row without the last field expects none. That field separates two ways of dropping a line. Lines
// known by their words, such as "题目" or "上一题：…", vanish without a finding, while a line judged by
// its shape leaves a DroppedByShape finding holding its text, so the user can check the guess.
TEST(WebPages, TheLinesAroundAQuestion) {
  // Where an address and a path stand together, only the path is in the findings; an address alone
  // is reported itself. In the second row UnnamedLine comes before DroppedByShape although the
  // address is the first line copied, so the findings don't follow the order of the text. The
  // title under "相关试题" stays because nothing in its wording marks it as the page's. In the fog row
  // "您选择 A" is cut from the answer line, and two options become four, with "无" filling C and D. In
  // the last row the link must not be taken as a continuation of option D.
  expectScreens({
      {"the whole page: its address and path dropped by their shape, the rest by its words",
       Breaks::LF,
       {u"www.tikuwang.com/tiku/jsj1/1024.html", u"首页 > 计算机等级考试 > 一级MS Office > 单选题",
        u"题目", u"在Excel中，单元格地址“$A$1”属于（ ）。", u"A.相对引用", u"B.绝对引用", u"C.混合引用",
        u"D.三维引用", u"参考答案：B", u"试题解析：行号和列标前都有“$”的是绝对引用。",
        u"上一题：下列关于计算机病毒的说法中，正确的是…", u"下一题：在Word中，要将选定的文字…",
        u"相关题目", u"© 2024 题库网 版权所有  京ICP备12345678号-1"},
       kExcelQuestion,
       {{FindingKind::DroppedByShape, u"", u"首页 > 计算机等级考试 > 一级MS Office > 单选题"}}},
      {"an address alone above the stem, CRLF; a related question's title kept after its heading",
       Breaks::CRLF,
       {u"https://www.tikuwang.com/tiku/1024", u"题干", u"在Excel中，单元格地址“$A$1”属于（ ）。",
        u"A.相对引用", u"B.绝对引用", u"C.混合引用", u"D.三维引用", u"参考答案：B",
        u"试题解析：行号和列标前都有“$”的是绝对引用。", u"下一题：在Word中，要将选定的文字…",
        u"相关试题", u"下列关于Excel图表的说法中"},
       {u"在Excel中，单元格地址“$A$1”属于（ ）。", u"A、相对引用", u"B、绝对引用", u"C、混合引用",
        u"D、三维引用", u"参考答案：B", u"试题解析：行号和列标前都有“$”的是绝对引用。",
        u"下列关于Excel图表的说法中"},
       {{FindingKind::UnnamedLine, u"", u"下列关于Excel图表的说法中"},
        {FindingKind::DroppedByShape, u"", u"https://www.tikuwang.com/tiku/1024"}}},
      {"the page's words alone: a heading, a link and a footer go without a word", Breaks::LF,
       {u"试题", u"在Excel中，单元格地址“$A$1”属于（ ）。", u"A.相对引用", u"B.绝对引用", u"C.混合引用",
        u"D.三维引用", u"参考答案：B", u"试题解析：行号和列标前都有“$”的是绝对引用。",
        u"上一题：下列关于计算机病毒的说法中…", u"猜你喜欢", u"Copyright 2023 tikuwang.com"},
       kExcelQuestion},
      {"an English page: its address, path and copyright", Breaks::CRLF,
       {u"https://www.quizbank.com/networks/q/77", u"Home › Computing › Networks",
        u"Which protocol sends e-mail between servers?", u"A. SMTP", u"B. POP3", u"C. IMAP", u"D. FTP",
        u"Answer: A", u"© 2023 QuizBank. All rights reserved."},
       {u"Which protocol sends e-mail between servers?", u"A、SMTP", u"B、POP3", u"C、IMAP", u"D、FTP",
        u"Answer: A"},
       {{FindingKind::DroppedByShape, u"", u"Home › Computing › Networks"}}},
      {"the student's choice on the answer line, a button row with an icon", Breaks::CRLF,
       {u"雾天能见度小于50米时，车速不得超过每小时20公里。", u"A", u"正确", u"B", u"错误",
        u"答案 A     您选择 A", u"解析：高速公路上能见度小于50米时，车速不得超过每小时20公里。",
        u"☆收藏    纠错    讲解    下一题"},
       {u"雾天能见度小于50米时，车速不得超过每小时20公里。", u"A、正确", u"B、错误", u"C、无", u"D、无",
        u"答案 A", u"解析：高速公路上能见度小于50米时，车速不得超过每小时20公里。"}},
      {"a link after the last option ends it", Breaks::LF,
       {u"在Excel中，单元格地址“$A$1”属于（ ）。", u"A.相对引用", u"B.绝对引用", u"C.混合引用",
        u"D.三维引用", u"下一题：在Word中，要将选定的文字…", u"参考答案：B"},
       {u"在Excel中，单元格地址“$A$1”属于（ ）。", u"A、相对引用", u"B、绝对引用", u"C、混合引用",
        u"D、三维引用", u"参考答案：B"}},
  });
}

// The counterpart of the test above: a rule widened to drop more page lines should still pass
// here. No row lists a finding, so keeping the right text but reporting it as doubtful is also a
// change in behaviour.
TEST(WebPages, WhereAFamilyMustNotReach) {
  expectScreens({
      {"an address among a stem's words", Breaks::LF,
       {u"下列网址 www.baidu.com 中，表示商业机构的是（ ）。", u"A.www", u"B.baidu", u"C.com",
        u"D.cn", u"正确答案：C"},
       {u"下列网址 www.baidu.com 中，表示商业机构的是（ ）。", u"A、www", u"B、baidu", u"C、com",
        u"D、cn", u"正确答案：C"}},
      {"addresses as options, after a marker and after a badge", Breaks::CRLF,
       {u"下列选项中，格式正确的网址是（ ）。", u"A", u"http://www.example.com", u"B",
        u"www.example", u"C", u"用户名@域名", u"D", u"IP地址@域名", u"正确答案：A"},
       {u"下列选项中，格式正确的网址是（ ）。", u"A、http://www.example.com", u"B、www.example",
        u"C、用户名@域名", u"D、IP地址@域名", u"正确答案：A"}},
      {"an address as an option after its marker", Breaks::LF,
       {u"下列网址中，属于教育机构的是（ ）。", u"A.http://www.pku.edu.cn", u"B.www.sina.com.cn",
        u"C.www.gov.cn", u"D.www.cctv.com", u"正确答案：A"},
       {u"下列网址中，属于教育机构的是（ ）。", u"A、http://www.pku.edu.cn", u"B、www.sina.com.cn",
        u"C、www.gov.cn", u"D、www.cctv.com", u"正确答案：A"}},
      {"a page's button words as options, without a colon", Breaks::LF,
       {u"在浏览器中，返回前一个页面的按钮是（ ）。", u"A.上一页", u"B.下一页", u"C.刷新", u"D.主页",
        u"正确答案：A", u"解析：“上一页”按钮返回前一个页面。"},
       {u"在浏览器中，返回前一个页面的按钮是（ ）。", u"A、上一页", u"B、下一页", u"C、刷新", u"D、主页",
        u"正确答案：A", u"解析：“上一页”按钮返回前一个页面。"}},
      {"a heading word right above option A is the stem itself", Breaks::LF,
       {u"题目", u"A", u"甲", u"B", u"乙", u"正确答案：A"},
       {u"题目", u"A、甲", u"B、乙", u"C、无", u"D、无", u"正确答案：A"}},
      {"an English site's copyright after the explanation goes; a sentence of rights stays", Breaks::CRLF,
       {u"Which gland makes insulin?", u"A. Liver", u"B. Pancreas", u"Correct answer: B",
        u"Explanation: The pancreas makes insulin. Patients keep all rights reserved.",
        u"Copyright © QBank Medical. All rights reserved."},
       {u"Which gland makes insulin?", u"A、Liver", u"B、Pancreas", u"C、无", u"D、无", u"Correct answer: B",
        u"Explanation: The pancreas makes insulin. Patients keep all rights reserved."}},
      {"a comparison opening the stem is no path of headings", Breaks::LF,
       {u"已知 a > b > c > 0，则下列不等式成立的是（ ）", u"A.ac > bc", u"B.a/c < b/c", u"C.a+c > b+c",
        u"D.a-c < b-c", u"正确答案：C"},
       {u"已知 a > b > c > 0，则下列不等式成立的是（ ）", u"A、ac > bc", u"B、a/c < b/c",
        u"C、a+c > b+c", u"D、a-c < b-c", u"正确答案：C"}},
  });
}

}  // namespace
}  // namespace quiztidy
