// A question read from its layout, as it is written: the rows over its pieces,
// then its lines, each with the piece it comes from. Engine-internal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/question_shape.h"
#include "engine/substitution_rows.h"

namespace quiztidy {

// Shields the abbreviations of every piece but the lines kept; runs the rows
// over the pieces: the stem on one side; the options, the answer line, the
// explanation and the key points on the other; then puts each of the latter
// on one line by the joining rule, an answer line left empty dropped. When an
// option is made only of circled numbers ("①②"), the stem's circled numbers
// number its statements, and row 7 and the circled-number rule leave them.
void applyRowsToQuestion(Question& question, std::optional<char16_t> shield,
                         const FindTexts& finds, const ConversionSettings& settings);

// A line of a written question: the piece it comes from and where it stands.
struct WrittenLine {
  std::size_t piece;
  TextRange range;
};

struct WrittenQuestion {
  std::u16string text;
  std::vector<WrittenLine> lines;

  // The lines written of piece `piece`, in order.
  [[nodiscard]] std::vector<TextRange> linesOf(std::size_t piece) const;
};

// The question, CRLF between its lines: the stem (on one line with
// `flattenStem`), the options on one line each, labelled "A、" on (with
// `labelOptions`), the filler options before the answer line of a question of
// two or three options, the answer line, the explanation on one line, each key
// point on one line, and the lines kept. An empty line is left out unless it
// holds an option's place.
[[nodiscard]] WrittenQuestion writeQuestion(const Question& question,
                                            const ConversionSettings& settings);

}  // namespace quiztidy
