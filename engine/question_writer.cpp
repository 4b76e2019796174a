#include "engine/question_writer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/conversion_stages.h"
#include "engine/lines.h"
#include "engine/option_labels.h"
#include "engine/option_markers.h"
#include "engine/text.h"

namespace quiztidy {
namespace {

// Writes a question line by line, CRLF between its lines, and notes where
// each line of each piece stands.
struct QuestionWriter {
  WrittenQuestion written;

  void line(std::size_t piece, std::u16string_view line, bool holdsAPlace = false) {
    if (line.empty() && !holdsAPlace) return;
    std::u16string& text = written.text;
    if (!written.lines.empty()) text.append(CRLF);
    written.lines.push_back({piece, {text.size(), line.size()}});
    text.append(line);
  }
};

}  // namespace

std::vector<TextRange> WrittenQuestion::linesOf(std::size_t piece) const {
  std::vector<TextRange> ranges;
  for (const WrittenLine& line : lines) {
    if (line.piece == piece) ranges.push_back(line.range);
  }
  return ranges;
}

void applyRowsToQuestion(Question& question, std::optional<char16_t> shield,
                         const FindTexts& finds, const ConversionSettings& settings) {
  std::vector<Piece>& pieces = question.pieces;
  for (Piece& piece : pieces) {
    if (piece.role != PieceRole::Kept) piece.text = shieldAbbreviations(std::move(piece.text), shield);
  }
  // Options that are lists of circled numbers choose among statements that
  // the stem numbers.
  const bool stemNumbersStatements = std::ranges::any_of(pieces, [](const Piece& piece) {
    return piece.role == PieceRole::Option && isCircledNumberList(piece.text);
  });
  applySubstitutionRows(pieces, stemNumbersStatements, settings, finds);
  // Each piece of the options side is written on one line, so it is put on
  // one line here, once, for the writing and the checks alike.
  for (Piece& piece : pieces) {
    if (sideOf(piece.role) == Side::Options) piece.text = flattenLines(piece.text);
  }
  // A row that empties the answer line leaves the question without one.
  std::erase_if(pieces, [](const Piece& piece) {
    return piece.role == PieceRole::Answer && piece.text.empty();
  });
}

WrittenQuestion writeQuestion(const Question& question, const ConversionSettings& settings) {
  QuestionWriter writer;
  const std::size_t options = question.optionCount();
  std::size_t option = 0;
  for (std::size_t index = 0; index < question.pieces.size(); ++index) {
    const Piece& piece = question.pieces[index];
    switch (piece.role) {
      case PieceRole::Stem:
        if (settings.flattenStem) {
          writer.line(index, flattenLines(piece.text));
        } else {
          for (const std::u16string_view line : quiztidy::linesOf(piece.text)) writer.line(index, line);
        }
        break;
      case PieceRole::Option: {
        std::u16string line(settings.labelOptions ? kOptionLabels[option++] : u"");
        // Without labels an option's line is its letter: an empty one stays.
        writer.line(index, line.append(piece.text), true);
        break;
      }
      case PieceRole::Answer:
        // The fillers are lines of no piece.
        if (settings.labelOptions) {
          const std::u16string fillers = fillerOptions(options);
          for (const std::u16string_view filler : quiztidy::linesOf(fillers)) writer.line(kNpos, filler);
        }
        writer.line(index, piece.text);
        break;
      default: writer.line(index, piece.text);
    }
  }
  return std::move(writer.written);
}

}  // namespace quiztidy
