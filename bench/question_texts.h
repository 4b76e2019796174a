// Texts for the benchmarks: recognised quiz text as the clipboard gives it (CRLF
// line breaks, the option letters on lines of their own, "答题结果" and the
// answer line), made from a fixed seed so that every run measures the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quiztidy::bench {

// One question as a screenshot of the app gives it, about 300 characters.
inline constexpr std::u16string_view kOneQuestion =
    u"单选题 12/50\r\n"
    u"根据《安全生产法》的规定，生产经营单位的主要负责人对本单位的安全生产工作"
    u"全面负责，应当建立健全并落实全员安全生产责任制，加强安全生产标准化建设。"
    u"下列关于生产经营单位主要负责人安全生产职责的说法，正确的是（ ）.\r\n"
    u"A\r\n"
    u"组织制定并实施本单位安全生产规章制度和操作规程\r\n"
    u"B\r\n"
    u"保证本单位安全生产投入的有效实施，但不包括安全培训费用\r\n"
    u"C\r\n"
    u"组织制定并实施本单位的生产安全事故应急救援预案，定期组织演练\r\n"
    u"D\r\n"
    u"及时、如实报告生产安全事故，并对事故损失承担全部赔偿责任\r\n"
    u"答题结果\r\n"
    u"未作答\r\n"
    u"正确答案：A、C\r\n";

// One question as a student copies a whole screenshot: the phone's status
// bar, the app's title bar and counter, misread badges, buttons under the
// options, the answer, the explanation and the review panel.
inline constexpr std::u16string_view kOneScreen =
    u"10:07\r\n"
    u"5G 72%\r\n"
    u"‹ 返回 章节练习\r\n"
    u"第 7 题 / 共 40 题\r\n"
    u"【单选题】下列关于生产经营单位主要负责人安全生产职责的说法，正确的是（ ）\r\n"
    u"A\r\n"
    u"组织制定并实施本单位安全生产规章制度和操作规程\r\n"
    u"8\r\n"
    u"保证本单位安全生产投入的有效实施，但不包括安全培训费用\r\n"
    u"C\r\n"
    u"组织制定并实施本单位的生产安全事故应急救援预案\r\n"
    u"D\r\n"
    u"及时、如实报告生产安全事故\r\n"
    u"查看解析\r\n"
    u"你的答案：B　正确答案：A\r\n"
    u"解析：主要负责人的职责包括组织制定规章制度和操作规程。\r\n"
    u"考点：安全生产责任制\r\n"
    u"难度：★★★☆☆\r\n"
    u"全站正确率：58%\r\n"
    u"纠错 笔记 评论\r\n";

// The same question as a text without option letters, which the conversion
// cannot read from its layout and takes through its fixed stages.
inline constexpr std::u16string_view kOneQuestionWithoutLetters =
    u"根据《安全生产法》的规定，生产经营单位的主要负责人对本单位的安全生产工作"
    u"全面负责，应当建立健全并落实全员安全生产责任制，加强安全生产标准化建设。"
    u"下列关于生产经营单位主要负责人安全生产职责的说法，正确的是（ ）.\r\n"
    u"组织制定并实施本单位安全生产规章制度和操作规程\r\n"
    u"保证本单位安全生产投入的有效实施，但不包括安全培训费用\r\n"
    u"组织制定并实施本单位的生产安全事故应急救援预案，定期组织演练\r\n"
    u"及时、如实报告生产安全事故，并对事故损失承担全部赔偿责任\r\n"
    u"正确答案：A、C\r\n";

// A small deterministic generator; the standard distributions differ between
// libraries, so values are reduced by hand.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::size_t below(std::size_t bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state_ >> 33) % bound;
  }

 private:
  std::uint64_t state_;
};

inline constexpr std::u16string_view kStemPhrases[] = {
    u"在企业安全生产管理中，", u"根据有关法律法规的规定，", u"下列关于劳动合同的说法，",
    u"某公司在年度审计中发现，", u"关于消防设施的日常维护，", u"依照《合同法》的有关条款，",
    u"在计算机网络中，", u"The manager, Mr. Wang, said that ", u"下列选项中①与②的关系是",
    u"从业人员发现直接危及人身安全的紧急情况时，", u"well-known 的意思是", u"No. 5 号文件规定，",
};

// Recognition gives the full stop in either width.
inline constexpr std::u16string_view kStemEnds[] = {
    u"正确的是（ ）。", u"错误的是（ ）.", u"应当（ ）。", u"which is right?",
};

inline constexpr std::u16string_view kOptionPhrases[] = {
    u"组织制定并实施本单位安全生产规章制度和操作规程", u"保证安全生产投入的有效实施",
    u"及时、如实报告生产安全事故", u"有权停止作业或者在采取可能的应急措施后撤离作业场所",
    u"由用人单位承担全部责任", u"the report was finished on time", u"每月至少检查一次",
    u"以上都不对", u"传输控制协议", u"依法追究刑事责任",
};

inline constexpr std::u16string_view kLetters[] = {u"A", u"B", u"C", u"D", u"E"};

// Appends one generated question: its number line, a stem of one to three
// phrases, two to five options each after its letter line, the result line and
// the answer line.
inline void appendQuestion(std::u16string& out, Draw& draw, std::size_t number) {
  out += u"单选题 ";
  out += std::u16string(1, static_cast<char16_t>(u'0' + number % 10));
  out += u"/50\r\n";
  for (std::size_t n = 1 + draw.below(3); n > 0; --n) {
    out += kStemPhrases[draw.below(std::size(kStemPhrases))];
  }
  out += kStemEnds[draw.below(std::size(kStemEnds))];
  out += u"\r\n";
  const std::size_t options = 2 + draw.below(4);
  for (std::size_t i = 0; i < options; ++i) {
    out += kLetters[i];
    out += u"\r\n";
    out += kOptionPhrases[draw.below(std::size(kOptionPhrases))];
    out += u"\r\n";
  }
  out += u"答题结果\r\n";
  out += draw.below(2) == 0 ? u"未作答\r\n" : u"B\r\n";
  out += u"正确答案：";
  out += kLetters[draw.below(options)];
  out += u"\r\n";
}

// Generated questions, cut to exactly `bytes` bytes of UTF-16.
inline std::u16string questionText(std::size_t bytes) {
  const std::size_t units = bytes / 2;
  std::u16string out;
  out.reserve(units + 512);
  Draw draw(2024);
  for (std::size_t number = 1; out.size() < units; ++number) {
    appendQuestion(out, draw, number);
  }
  out.resize(units);
  return out;
}

// `count` generated questions, one after another, as a long screenshot of a
// review page gives them.
inline std::u16string questionsText(std::size_t count) {
  std::u16string out;
  Draw draw(2026);
  for (std::size_t number = 1; number <= count; ++number) appendQuestion(out, draw, number);
  return out;
}

// The same questions with every stem and option a long run of "a" (1,500 to
// 2,600 units): the text on which a naive search for a long, repetitive find
// text costs length times pattern length.
inline std::u16string runsOfAText(std::size_t bytes) {
  const std::size_t units = bytes / 2;
  std::u16string out;
  out.reserve(units + 4096);
  Draw draw(2025);
  for (std::size_t number = 1; out.size() < units; ++number) {
    out += u"单选题\r\n";
    out.append(1500 + draw.below(1101), u'a');
    out += u"（ ）.\r\n";
    const std::size_t options = 2 + draw.below(3);
    for (std::size_t i = 0; i < options; ++i) {
      out += kLetters[i];
      out += u"\r\n";
      out.append(1500 + draw.below(1101), u'a');
      out += u"\r\n";
    }
    out += u"答题结果\r\n未作答\r\n正确答案：A\r\n";
  }
  out.resize(units);
  return out;
}

// A stem line and short option lines, one CRLF between lines: the collapsed
// options text splits into exactly `pieces` pieces.
inline std::u16string manyPiecesText(std::size_t pieces) {
  std::u16string out = u"下列哪一项是正确的。";
  for (std::size_t i = 0; i + 1 < pieces; ++i) {
    out += u"\r\n选项";
    out += static_cast<char16_t>(u'0' + i % 10);
  }
  return out;
}

// The phone's status bar and the app's title bar over and over, then a last
// line that ends a sentence, exactly `bytes` bytes of UTF-16: every line
// above that one the screen's own, looked at before the stem is found.
inline std::u16string screenLinesText(std::size_t bytes) {
  constexpr std::u16string_view kLast = u"\r\n题目。";
  const std::size_t units = bytes / 2;
  std::u16string out;
  out.reserve(units + 64);
  while (out.size() < units) out += u"10:07\r\n5G 72%\r\n‹ 返回 章节练习\r\n剩余 08:41\r\n";
  out.resize(units - kLast.size());
  out += kLast;
  return out;
}

inline std::size_t bytesOf(std::u16string_view text) { return text.size() * sizeof(char16_t); }

}  // namespace quiztidy::bench
