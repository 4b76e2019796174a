// The words of the app's answer panel, each family a table with a small
// matcher: the answer's marks, the explanation's headings, the student's
// attempt and result, and the key points. Engine-internal: the panel's reading
// (answer_panel.h) is what the rest of the engine asks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quiztidy {

// An answer mark in a text: "正确答案：", "【答案】", "本题答案为", "Correct answer: ".
struct AnswerMark {
  std::size_t start = 0;     // its first unit
  std::size_t wordsEnd = 0;  // past its words ("正确答案"), before any closing bracket
  std::size_t end = 0;       // past the whole mark, its colon and spaces included
  bool closesUp = false;     // its words are Chinese: spaces between their units are left out
};

// The longest member of the answer family that begins at `at` of `text`; none
// when no member does. "Answer" and "The answer is" count only with a colon, or
// with option letters that end `text`.
[[nodiscard]] std::optional<AnswerMark> answerMarkAt(std::u16string_view text, std::size_t at);

// The answer mark of an answer line: the one it begins with, or the first one
// that follows its opening attempt clause after a space or a sentence mark
// ("你的答案：A　正确答案：B", "回答错误，正确答案：C").
[[nodiscard]] std::optional<AnswerMark> answerMarkOfLine(std::u16string_view line);

// Whether option letters (with their separators) or a judgment word follow
// `mark` in `line` and end it, or are followed by a space, an attempt word or
// an explanation heading: an answer given plainly ("正确答案：B"), not a
// sentence that names it ("所以正确答案是A，黄河…").
[[nodiscard]] bool givesAnswerPlainly(std::u16string_view line, const AnswerMark& mark);

// How many units the answer takes at the start of `rest`, what follows its
// mark: its option letters ("A、C") or a judgment's word ("正确", "√"); 0 when
// neither stands there.
[[nodiscard]] std::size_t givenAnswerLength(std::u16string_view rest);

// What a judgment question's answer says, and its two buttons when it has no
// letters: each pair option A, then B.
inline constexpr std::u16string_view kJudgmentWords[] = {
    u"正确", u"错误",
    u"对", u"错",
    u"√", u"×",
    u"True", u"False",
};

enum class HeadingForm : std::uint8_t {
  None,
  WithText,  // "解析：…", "【详解】…", "答案解析:": the line is the explanation's
  Alone,     // "【分析】" alone on its line: the explanation starts after it
  Bare,      // "解析" bare and alone: as Alone, but on a wrapped line it is the line's text
};

// How `line` opens with an explanation heading.
[[nodiscard]] HeadingForm explanationHeadingOf(std::u16string_view line);

// Whether an explanation heading with its colon or in its brackets begins at
// `at` of `text` ("解析：", "【详解】", "Explanation:").
[[nodiscard]] bool explanationHeadingAt(std::u16string_view text, std::size_t at);

// How many units one of the student's attempt words takes at `at` of `text`;
// 0 when none begins there.
[[nodiscard]] std::size_t attemptWordAt(std::u16string_view text, std::size_t at);

// Where the first attempt word at or after `from` begins; the size of `text`
// when none does.
[[nodiscard]] std::size_t firstAttemptWord(std::u16string_view text, std::size_t from);

// Whether the line opens "答题结果", under which the student's result stands.
[[nodiscard]] bool opensResultHeading(std::u16string_view line);

// Whether the line, after "答题结果", gives only the student's result: "未作答",
// a judgment word or a list of option letters.
[[nodiscard]] bool isResultLine(std::u16string_view line);

// Whether the line ends with a sentence that names the answer's letters: "故选C",
// "……，故本题选AC", "所以答案为：B。"; it ends a sentence, with or without its mark.
[[nodiscard]] bool namesAnswer(std::u16string_view line);

// Whether the line opens a key point of the question: "考点：", "知识点:",
// "【考点】".
[[nodiscard]] bool opensKeyPoint(std::u16string_view line);

// Whether the line is a key point's word alone ("考点"), its text below it.
[[nodiscard]] bool isBareKeyPoint(std::u16string_view line);

}  // namespace quiztidy
