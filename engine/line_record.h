// One record a line: what a line of a copied text says by itself, read once
// when the text is cut into its lines, for every reader that later decides
// what the line is where it stands. Engine-internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/option_markers.h"
#include "engine/page_lines.h"
#include "engine/panel_words.h"
#include "engine/screen_lines.h"

namespace quiztidy {

// An option marker kept in three bytes: a text of many lines holds a record
// for each.
class PackedOpening {
 public:
  PackedOpening() = default;
  explicit PackedOpening(const std::optional<Opening>& opening) {
    if (!opening) return;
    formAndLetter_ = static_cast<std::uint8_t>(kHas | (opening->ticked ? kTicked : 0U) |
                                               static_cast<unsigned>(opening->form) << 3 |
                                               opening->letter);
    textStart_[0] = static_cast<std::uint8_t>(opening->textStart & 0xFFU);
    textStart_[1] = static_cast<std::uint8_t>(opening->textStart >> 8);
  }
  [[nodiscard]] std::optional<Opening> get() const {
    if ((formAndLetter_ & kHas) == 0) return std::nullopt;
    return Opening{static_cast<MarkerForm>(formAndLetter_ >> 3 & 3U),
                   static_cast<std::uint8_t>(formAndLetter_ & 7U),
                   static_cast<std::uint16_t>(textStart_[0] | textStart_[1] << 8),
                   (formAndLetter_ & kTicked) != 0};
  }

 private:
  static constexpr unsigned kHas = 0x80;
  static constexpr unsigned kTicked = 0x40;
  std::uint8_t formAndLetter_ = 0;
  std::uint8_t textStart_[2] = {0, 0};
};

// The fields are ordered so that the record packs into 48 bytes.
struct LineRecord {
  // Trimmed of spaces, never empty; a watermark that ends the line after its
  // own text is cut off ("…数量  @生物百分百").
  std::u16string_view text;

  // The answer mark's place, where the line is an answer line's: its start,
  // the length of its words and of the rest of it (its colon and spaces), each
  // length at most kFar.
  std::uint32_t markStart = 0;
  std::uint16_t markWords = 0;
  std::uint16_t markTail = 0;

  // Where it stands among questions.
  std::uint16_t number = kNoNumber;  // the question number it opens with ("2." "（2）")
  std::uint16_t width = 0;  // in halves: a wide or full-width unit counts 2, at most kWidest

  // The option markers it opens with, in either letter case.
  PackedOpening capitalOpening;
  PackedOpening lowerOpening;

  // The screen's own families; those of the top of the screen are read the
  // first time a reader above a stem asks, since only the few lines there are.
  ScreenFacts screen;
  mutable TopFacts topFacts;

  MisreadShapes misread;
  std::uint8_t gluedLetter = kNone;  // a glued badge's letter ("A长城"), or kNone
  std::uint8_t judgment = kNone;     // the index of the judgment word it is, or kNone

  // The answer panel's words.
  HeadingForm heading : 2 = HeadingForm::None;
  bool keyPoint : 1 = false;
  bool answerMark : 1 = false;   // an answer line's mark: answerMarkOfLine
  bool plainAnswer : 1 = false;  // the mark gives the answer plainly
  bool resultHeading : 1 = false;
  bool attempt : 1 = false;  // opens with a word of the student's attempt
  bool resultLine : 1 = false;
  bool markClosesUp : 1 = false;
  bool namesAnswer : 1 = false;  // it ends with "故选C", "所以答案为A"
  bool endsSentence : 1 = false;  // with its mark, or by naming the answer
  PageLine page : 2 = PageLine::None;  // a footer or a watermark, the whole line

  static constexpr std::uint8_t kNone = 0xFF;
  static constexpr std::uint16_t kNoNumber = 0xFFFF;
  static constexpr std::uint16_t kWidest = 0xFFFF;
  static constexpr std::uint16_t kFar = 0xFFFF;

  [[nodiscard]] std::optional<Opening> capital() const { return capitalOpening.get(); }
  [[nodiscard]] std::optional<Opening> opening(LetterCase letterCase) const {
    return (letterCase == LetterCase::Capital ? capitalOpening : lowerOpening).get();
  }
  [[nodiscard]] const TopFacts& top() const {
    if (!topFacts.read) topFacts = topFactsOf(text);
    return topFacts;
  }
  // The answer mark, where the line is an answer line's.
  [[nodiscard]] std::optional<AnswerMark> mark() const;
};

using LineRecords = std::vector<LineRecord>;
using LineSpan = std::span<const LineRecord>;

// The width of `text` in halves: a wide or full-width unit counts 2, any other 1.
[[nodiscard]] std::uint16_t widthOf(std::u16string_view text);

// Where the question number that `line` opens with ends ("2." "（2）" "第2题"),
// 0 without one.
[[nodiscard]] std::size_t numberEndOf(std::u16string_view line);

// The record of one trimmed, non-empty line.
[[nodiscard]] LineRecord recordOf(std::u16string_view line);

// The widest of `lines`, in halves.
[[nodiscard]] std::uint16_t widestOf(LineSpan lines);

// Whether a line continues the one before it, `before`, as a wrapped line
// does (wrap evidence): that one ends no sentence and is nearly as wide as
// `widest`, the widest line around it, or ends with a mark that a sentence
// goes on after ("，", "、", an opening bracket).
[[nodiscard]] bool continuesLine(const LineRecord& before, std::uint16_t widest);

// The records of the lines of `text`, cut as linesOf cuts them.
[[nodiscard]] LineRecords recordsOf(std::u16string_view text);

}  // namespace quiztidy
