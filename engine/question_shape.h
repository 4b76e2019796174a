// A question as the reading gives it and the rows, the writer and the checks
// take it: its pieces in the order they are written, each tagged with its
// role, and what the reading noticed on the way. Engine-internal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quiztidy {

enum class PieceRole : std::uint8_t {
  Stem,         // always the first piece, empty or not
  Option,       // option A first, one a piece
  Answer,       // the answer line, written from its mark; at most one
  Explanation,  // at most one, never empty
  KeyPoint,     // "考点：…", each with its heading
  Kept,         // a line that no rule names, kept as it stands
};

// The rows see a question as two sides: the stem, and the options with the
// answer line, the explanation and the key points. The lines kept are on
// neither: no row touches them.
enum class Side : std::uint8_t { Stem, Options, Neither };

[[nodiscard]] constexpr Side sideOf(PieceRole role) {
  switch (role) {
    case PieceRole::Stem: return Side::Stem;
    case PieceRole::Kept: return Side::Neither;
    default: return Side::Options;
  }
}

// A piece's lines, CRLF between them, until the rows have run; then each
// piece but the stem is on one line.
struct Piece {
  PieceRole role;
  std::u16string text;
};

// A marker in the options' own form that does not continue them: the letter of
// the option it stands in and its own ("A" "x" "B" "y" "G" "z": B, then G).
struct LetterOutOfTurn {
  std::size_t after;
  std::size_t letter;
};

// A letter read from what recognition made of it: the letter due and the
// marker's own units ("8" for B), a view into the text read.
struct LetterFromTwin {
  std::size_t letter;
  std::u16string_view from;
};

// A line of the text read (a view into it), and the part of its question it
// stands in or was dropped from: the stem, option `option`, the answer line or
// the explanation.
struct ShapeLine {
  std::u16string_view line;
  PieceRole part = PieceRole::Stem;
  std::size_t option = 0;
};

struct Question {
  std::vector<Piece> pieces;
  std::optional<LetterOutOfTurn> outOfTurn;  // the first one among the options
  std::vector<LetterFromTwin> twins;
  // Lines the reading dropped as the screen's own by their shape alone, and
  // lines it kept where they stand though they are shaped like the screen's,
  // each with the piece it was dropped from or kept in.
  std::vector<ShapeLine> droppedByShape;
  std::vector<ShapeLine> keptByShape;
  bool answerFromTicks = false;   // no answer line: it is written from the ticks by the options
  bool answerFromTag = false;     // no answer line: it is written from a "(正确答案)" by an option
  bool guessedStemStart = false;  // where its stem starts after the question before was guessed

  [[nodiscard]] std::size_t optionCount() const {
    std::size_t count = 0;
    for (const Piece& piece : pieces) count += piece.role == PieceRole::Option ? 1 : 0;
    return count;
  }
  // The first piece of `role`, if any.
  [[nodiscard]] const Piece* find(PieceRole role) const {
    for (const Piece& piece : pieces) {
      if (piece.role == role) return &piece;
    }
    return nullptr;
  }
};

}  // namespace quiztidy
