// Reading a copied question from its layout: its lines, the screen's own lines
// around it, the option markers that say where each option starts, and the
// app's answer panel after the options.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/answer_panel.h"
#include "engine/lines.h"
#include "engine/option_runs.h"
#include "engine/screen_lines.h"

namespace quiztidy {

// A marker in the options' own form that does not continue them: the letter of
// the option it stands in and its own ("A" "x" "B" "y" "G" "z": B, then G).
struct LetterOutOfTurn {
  std::size_t after;
  std::size_t letter;
};

// The parts of a question as the text lays them out, as views into the text
// read (the answer line excepted, which is written from its mark). Without at
// least options A and B in one marker form, `options` is empty and the other
// parts are too.
struct QuestionLayout {
  Lines stem;                  // the lines before option A, less the screen's own
  std::vector<Lines> options;  // option A first, each its lines after the marker
  PanelParts panel;            // the answer, the explanation and the lines kept
  std::optional<LetterOutOfTurn> outOfTurn;  // the first one among the options
  std::vector<LetterFromTwin> twins;         // letters read from recognition's twins
  // The letters of the options with a tick by them, when there is no answer line.
  std::vector<std::size_t> ticked;
  bool guessedStemStart = false;  // where its stem starts after the question before was guessed

  [[nodiscard]] bool recognised() const { return !options.empty(); }
};

// Reads the first question of `text`, which must outlive the layout. The "|" the user typed ends a
// line and is dropped, and options are looked for only after it: the first "|"
// that stands alone on its line, or is followed on its line by the marker of
// option A, or ends a line whose next line opens option A and has an even number
// of "|" before it. Every other "|" is the text's own ("{x|x>2}", "|a|+|b|").
[[nodiscard]] QuestionLayout readQuestionLayout(std::u16string_view text);

// The questions of `text`, in the order they stand, each laid out as
// readQuestionLayout lays out a text of one question and handed to `take` as
// soon as it is read, so that a text of many questions never holds them all;
// none when no options are recognised.
void readQuestionLayouts(std::u16string_view text, const std::function<void(QuestionLayout)>& take);

}  // namespace quiztidy
