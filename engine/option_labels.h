// Option labelling and answer-line repair: the options block of a converted
// question, one option a line, labelled "A、" to "D、", with the missing options
// filled in before the answer line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quiztidy {

// The option labels, in label order. A question read from its layout labels
// up to eight options; a text without option letters gets the first four,
// which are also those stripped from it and looked for by the answer rules.
inline constexpr std::array<std::u16string_view, 8> kOptionLabels = {
    u"A、",
    u"B、",
    u"C、",
    u"D、",
    u"E、",
    u"F、",
    u"G、",
    u"H、",
};
inline constexpr std::size_t kFourLabels = 4;

// The answer line of a text without option letters begins with this mark.
inline constexpr std::u16string_view kAnswerMark = u"正确答案";

// A question of fewer than four options is filled up to four: the filler
// options from the one after its last, each "X、无" and a CRLF ("C、无" CRLF
// "D、无" CRLF after two options); the empty text from four options on.
[[nodiscard]] std::u16string fillerOptions(std::size_t optionCount);

// A text without any CR LF pair comes back unchanged. Otherwise its
// line-break runs are collapsed, its lines rebuilt by labelOptionLines (what
// stands before the first line break is dropped) and, when `withLabels`, the
// answer line is repaired. Without labels the lines get none and no answer rule
// runs.
[[nodiscard]] std::u16string labelOptions(std::u16string_view optionsText,
                                          bool withLabels = true);

// Every CR, LF and "□" counts as one line-break unit; each run of units shrinks
// in four fixed passes, so a run of 1 to 34 units gives one CRLF, but some
// longer runs give two or more (35 gives two, 36 one).
[[nodiscard]] std::u16string collapseLineBreaks(std::u16string_view text);

// The pieces of `collapsedText` between its CRLFs, piece 0 dropped and empty
// pieces skipped, each put on a line of its own preceded by one CRLF. With
// `withLabels`, pieces 1 to 4 take "A、" to "D、" by their index, so an empty
// piece uses up its label. Any number of pieces; no piece gives the empty text.
[[nodiscard]] std::u16string labelOptionLines(std::u16string_view collapsedText,
                                              bool withLabels = true);

// The labelled text with every LF and every CR removed: the lines run together,
// so a label that ends one line stands right before the start of the next.
[[nodiscard]] std::u16string answerProbe(std::u16string_view labelledText);

// The five answer rules in order, for an answer line that took the label of
// a missing option. Every test reads `probe` alone, so a change made by one
// rule never affects a later rule's test.
[[nodiscard]] std::u16string repairAnswerLine(std::u16string labelledText,
                                              std::u16string_view probe);

// Over the whole assembled question: every "C、正确答案" gets the filler
// options "C、无" and "D、无" on lines of their own before the answer mark, then
// every "D、正确答案" gets "D、无".
[[nodiscard]] std::u16string repairAssembledText(std::u16string assembledText);

}  // namespace quiztidy
