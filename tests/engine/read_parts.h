// A question as the reading gives it, seen as the tests of the reading state
// it: the lines of its stem and of each option, the answer line, the
// explanation's lines and the lines kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer_panel.h"
#include "engine/line_record.h"
#include "engine/lines.h"
#include "engine/question_reading.h"
#include "engine/text.h"

namespace quiztidy::testing {

class ReadParts {
 public:
  // The first question of `text`.
  explicit ReadParts(std::u16string_view text) : question_(readQuestion(text)) { see(); }

  // The panel of `text`, read from its first line.
  struct PanelOnly {};
  ReadParts(PanelOnly, std::u16string_view text) : text_(text) {
    readPanel(recordsOf(text_), 0, question_);
    see();
  }

  ReadParts(const ReadParts&) = delete;
  ReadParts& operator=(const ReadParts&) = delete;

  [[nodiscard]] bool recognised() const { return !options.empty(); }

  Lines stem;
  std::vector<Lines> options;
  std::optional<std::u16string> answer;
  Lines explanation;
  std::vector<Lines> keyPoints;
  Lines kept;

 private:
  static Lines linesOfPiece(const std::u16string& text) {
    return text.empty() ? Lines{} : splitAll(text, CRLF);
  }

  void see() {
    for (const Piece& piece : question_.pieces) {
      switch (piece.role) {
        case PieceRole::Stem: stem = linesOfPiece(piece.text); break;
        case PieceRole::Option: options.push_back(linesOfPiece(piece.text)); break;
        case PieceRole::Answer: answer = piece.text; break;
        case PieceRole::Explanation: explanation = linesOfPiece(piece.text); break;
        case PieceRole::Kept: kept.push_back(piece.text); break;
        case PieceRole::KeyPoint: keyPoints.push_back(linesOfPiece(piece.text)); break;
      }
    }
  }

  std::u16string text_;
  Question question_;
};

}  // namespace quiztidy::testing
