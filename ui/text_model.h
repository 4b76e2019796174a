// The text a pane holds and what the pane needs to know of it, without a
// window: the text itself, kept in a gap buffer so that an edit moves only
// the units between it and the edit before; where each line starts, how wide each line is, which places a caret
// may stand at (between graphemes), where words begin and end, and at what x
// each place is drawn.
//
// A line ends at CRLF, a lone CR, a lone LF, U+2028 or U+2029, as in Qt's own
// text boxes. Every line is cut into pieces of at most kPieceUnits code units,
// each cut at a grapheme boundary between two left-to-right characters where
// the line has one (a line of another script is cut at a grapheme boundary),
// so that a piece is shaped on its own as it would be within its line. A
// piece's width starts as the sum of its characters' advances, and becomes
// the width that Qt's text layout gives it once it has been shaped, which
// happens when it is first drawn, hit or has the caret. An edit measures
// again only the pieces it touched.
//
// Words, for a double-click, Ctrl+arrows and Ctrl+Backspace/Delete: each
// grapheme is, after its first character, a word character (a letter, digit
// or mark of any alphabet, or "_"), an ideograph (Han), a space, or any other
// character (punctuation, symbols). A word is one ideograph, or a run of
// graphemes of one of the other kinds within a line.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include "ui/gap_buffer.h"
#include "ui/text_positions.h"

class QTextLayout;

namespace quiztidy::ui {

// Longest piece of a line that is shaped at once.
inline constexpr qsizetype kPieceUnits = 512;

class TextModel {
 public:
  // One piece of a line: [start, end) and its x from the line's start.
  struct Piece {
    qsizetype index;
    qsizetype start;
    qsizetype end;
    double x;
  };

  TextModel();
  ~TextModel();
  TextModel(const TextModel&) = delete;
  TextModel& operator=(const TextModel&) = delete;

  // The whole text, made afresh at each call: for those that need it whole.
  // Everything else reads pieces of it.
  [[nodiscard]] QString text() const;
  [[nodiscard]] qsizetype size() const { return text_.size(); }
  // The `count` units from `position`, as far as the text goes.
  [[nodiscard]] QString mid(qsizetype position, qsizetype count) const;
  [[nodiscard]] char16_t unitAt(qsizetype position) const { return text_[position]; }
  // Replaces the whole text, and measures it.
  void setText(const QString& text);
  // Puts `with` in place of [from, to), a range of the text, and measures
  // again what it touched.
  void replace(qsizetype from, qsizetype to, const QString& with);
  // The font the text is measured and drawn in; measures the whole text again.
  void setFont(const QFont& font);
  [[nodiscard]] const QFont& font() const { return font_; }
  [[nodiscard]] const QFontMetricsF& metrics() const { return metrics_; }
  [[nodiscard]] double tabWidth() const { return tabWidth_; }

  // Lines: the first starts at 0; a line's end is the place before its break.
  [[nodiscard]] qsizetype lineCount() const { return lineStarts_.size(); }
  [[nodiscard]] qsizetype lineOf(qsizetype position) const;
  [[nodiscard]] qsizetype lineStart(qsizetype line) const { return lineStarts_[line]; }
  [[nodiscard]] qsizetype lineEnd(qsizetype line) const;
  [[nodiscard]] double lineWidth(qsizetype line) const;
  // The widest line's width, as far as it has been measured.
  [[nodiscard]] double widest() const;

  // Places: every place between two graphemes, and the ends of each line. A
  // line break (CRLF too) is one step; a place inside a grapheme moves to
  // the grapheme's start.
  [[nodiscard]] qsizetype nextPosition(qsizetype position) const;
  [[nodiscard]] qsizetype previousPosition(qsizetype position) const;
  [[nodiscard]] qsizetype validPosition(qsizetype position) const;
  // Where Backspace at `position` removes from: the grapheme before it, or
  // only the last mark when that grapheme is a letter with combining marks.
  [[nodiscard]] qsizetype backspaceFrom(qsizetype position) const;

  // The word that holds the grapheme at `position`, or the one before the end
  // of a line, as [first, second); an empty line gives an empty word.
  [[nodiscard]] std::pair<qsizetype, qsizetype> wordAround(qsizetype position) const;
  // The start of the next word, over the spaces after the current one; at a
  // line's end, the next line's start.
  [[nodiscard]] qsizetype nextWordStart(qsizetype position) const;
  // The start of the word before `position`; at a line's start, the end of
  // the line before.
  [[nodiscard]] qsizetype previousWordStart(qsizetype position) const;

  // Geometry within a line, in pixels from the line's start.
  [[nodiscard]] Piece pieceAt(qsizetype line, qsizetype position) const;
  // The piece under `x`: the first or the last one when `x` is past an end.
  [[nodiscard]] Piece pieceAtX(qsizetype line, double x) const;
  // The piece after `piece` in its line, if there is one.
  [[nodiscard]] bool nextPiece(qsizetype line, Piece& piece) const;
  // `piece` shaped by Qt's text layout, one line without wrapping, with
  // `preedit` composed at `preeditAt` (a place in the piece) when not empty.
  // The piece's width becomes the shaped width (without the preedit). The
  // last few pieces shaped are kept until the text or the font changes.
  [[nodiscard]] std::shared_ptr<const QTextLayout> layOut(const Piece& piece, const QString& preedit = QString(),
                                                          qsizetype preeditAt = -1) const;
  // The x of `position` within its line: where the caret stands.
  [[nodiscard]] double xOf(qsizetype position) const;
  // The place of `line` nearest to `x`, or with `onCharacter` the start of
  // the grapheme drawn at `x` (the line's end past it).
  [[nodiscard]] qsizetype positionAtX(qsizetype line, double x, bool onCharacter = false) const;

 private:
  [[nodiscard]] char32_t characterAt(qsizetype position) const;
  // The line break that ends at `next` is CRLF, within the span from `start`.
  [[nodiscard]] bool crlfBefore(qsizetype next, qsizetype start) const;
  [[nodiscard]] qsizetype lineEndAt(qsizetype start, qsizetype limit) const;
  // The span that holds `position` and that graphemes never cross: its piece.
  [[nodiscard]] std::pair<qsizetype, qsizetype> spanOf(qsizetype position) const;
  [[nodiscard]] qsizetype pieceIndexOf(qsizetype position) const;
  [[nodiscard]] qsizetype pieceEnd(qsizetype index) const;
  // Finds the line starts in [from, to] and appends them to `starts`.
  void findLineStarts(qsizetype from, qsizetype to, std::vector<qsizetype>& starts) const;
  // Cuts [from, to), within one line, into pieces appended to `starts` and
  // `widths`, each measured by its characters' advances.
  void cutPieces(qsizetype from, qsizetype to, std::vector<qsizetype>& starts, std::vector<float>& widths) const;
  [[nodiscard]] qsizetype cutBefore(qsizetype from, qsizetype limit) const;
  [[nodiscard]] double estimate(qsizetype from, qsizetype to) const;
  [[nodiscard]] double charAdvance(char32_t character) const;
  void measureAll();
  void forgetLayouts() const { kept_.fill({}); }
  // The widths of the lines [first, last]: the widest, and whether one of
  // them was the widest line of all.
  [[nodiscard]] std::pair<double, bool> widthsOf(qsizetype first, qsizetype last) const;

  GapBuffer<char16_t> text_;
  QFont font_;
  QFontMetricsF metrics_;
  double tabWidth_ = 0;
  TextPositions lineStarts_;
  // Every piece's start, in order, and its width; a line's first piece starts
  // at the line's start. A width is negative until the piece has been shaped.
  TextPositions pieceStarts_;
  mutable GapBuffer<float> pieceWidths_;
  // Where each piece starts as if the lines stood end to end, and then where
  // the last one ends: a piece's x in its line, and a line's width, are the
  // difference of two, and the piece under an x is found by a binary search.
  mutable OrderedPlaces<double> pieceLefts_;
  mutable double widest_ = 0;
  // False when the widest line may have become narrower: widest() then
  // measures every line again.
  mutable bool widestKnown_ = true;
  // Pieces shaped lately, by their place in the text.
  struct KeptLayout {
    qsizetype start = -1;
    qsizetype end = -1;
    std::shared_ptr<const QTextLayout> layout;
  };
  mutable std::array<KeptLayout, 8> kept_;
  mutable std::size_t nextKept_ = 0;
  mutable std::vector<float> bmpAdvances_;
  mutable QHash<char32_t, double> otherAdvances_;
};

}  // namespace quiztidy::ui
