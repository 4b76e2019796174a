// Runs of option markers: the lines in one form opening A, B, C, … in turn
// that say where a question's options start, found among a text's lines.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/line_record.h"
#include "engine/option_markers.h"
#include "engine/question_shape.h"

namespace quiztidy {

// A run of markers in one form opening A, B, C, … in order: the line of each
// and the text after its marker on that line.
// A text of many questions holds a run for each, so a run is kept small: its
// places are 32-bit, as no clipboard holds 4 Gi lines or a line of 4 Gi units.
struct Run {
  MarkerForm form = MarkerForm::Badge;
  std::uint32_t count = 0;
  std::array<std::uint32_t, kMostOptions> lines{};
  // Where the text after each marker starts on its line.
  std::array<std::uint32_t, kMostOptions> textStarts{};
  std::vector<LetterFromTwin> twins;
  // A bit for each option whose letter recognition read as a tick ("✓ 新疆…").
  std::uint8_t ticks = 0;
  // Badges with no text, one a line: options that are pictures.
  bool pictures = false;

  // The last line of its markers: its last marker, or a badge's text after it.
  [[nodiscard]] std::size_t lastLine() const {
    return lines[count - 1] + (form == MarkerForm::Badge && !pictures ? 1 : 0);
  }
  [[nodiscard]] bool tickedLetter(std::size_t k) const { return (ticks >> k & 1U) != 0; }
  // The text after marker `k` on its line, of `allLines`, the lines the run was found in.
  [[nodiscard]] std::u16string_view text(LineSpan allLines, std::size_t k) const {
    const std::u16string_view line = allLines[lines[k]].text;
    return line.substr(std::min<std::size_t>(textStarts[k], line.size()));
  }
  void add(std::size_t line, std::size_t textStart) {
    lines[count] = static_cast<std::uint32_t>(line);
    textStarts[count] = static_cast<std::uint32_t>(textStart);
    ++count;
  }
};

// The lines with the options found among them: `lines` as given, but for a
// row of several options ("A. 3    B. 5"), which is cut into a line for each
// (cutRows); a cut is undone when a later line of the run opens a letter that
// it cut off.
struct OptionLines {
  LineRecords lines;
  std::vector<Run> runs;
};

// Every run of at least A and B from line `from` on, in the order they start,
// in the badge, inline and bracketed forms; where they have none, the glued
// runs of at least A, B and C; then the lower-case runs. Beside them, the
// judgment pairs without letters ("正确" "错误", "对" "错", "√" "×", "True"
// "False") that no run claims, each followed by an answer-panel line or the
// end. A run that starts among the markers of the one before it is left out.
// The panel ends every run.
[[nodiscard]] OptionLines findOptions(LineRecords lines, std::size_t from);

}  // namespace quiztidy
