/*
 * Keeps a pane's text and measures it by splitting it into lines and the lines into pieces, so
 * that an edit, a caret move or a mouse hit works on a few hundred units rather than the whole
 * text. Line starts, piece starts, piece widths and piece lefts run in parallel with the text and
 * must be brought up to date together and in order: text, line starts, pieces, lefts. Widths begin
 * as sums of cached character advances, and layOut() corrects one when its piece is first shaped,
 * which is why const methods change mutable state. Caret places and words are found with grapheme
 * boundaries inside one piece, which holds because pieces are cut between graphemes.
 */
#include "ui/text_model.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

namespace quiztidy::ui {
namespace {

constexpr int kTabStopSpaces = 8;
// A cut is looked for in the last half of a piece's room first.
constexpr qsizetype kCutSearch = kPieceUnits / 2;
// Characters either side of a cut that tell whether it falls between graphemes.
constexpr qsizetype kCutContext = 4;

// CR and LF each count alone here; callers that must take CRLF as one break check for it
// themselves.
bool isLineBreak(char16_t unit) {
  return unit == u'\n' || unit == u'\r' || unit == u'\u2028' || unit == u'\u2029';
}

// Half of a surrogate pair tells no direction, so it never counts. Spaces and digits are not
// strongly left-to-right either, so a preferred cut never falls beside one.
bool isLeftToRight(QChar unit) { return !unit.isSurrogate() && unit.direction() == QChar::DirL; }

// The kinds of grapheme that words are made of (see the header).
enum class CharacterKind { Word, Ideograph, Space, Other };

// Han is tested first because ideographs are letters too and would otherwise join into one long
// word.
CharacterKind kindOf(char32_t character) {
  if (QChar::script(character) == QChar::Script_Han) return CharacterKind::Ideograph;
  if (character == U'_' || QChar::isLetterOrNumber(character) || QChar::isMark(character)) {
    return CharacterKind::Word;
  }
  if (QChar::isSpace(character)) return CharacterKind::Space;
  return CharacterKind::Other;
}

// The sign bit is the "not shaped yet" flag. An empty piece gets -0.0, which compares equal to
// zero, so the flag has to be read with std::signbit and the width with std::abs.
float unshaped(double width) { return -static_cast<float>(width); }

}  // namespace

// Measuring the empty text leaves one line start and one piece at 0. Every lookup that takes
// firstAfter() minus one relies on that first entry.
TextModel::TextModel() : metrics_(font_) { setFont(font_); }

TextModel::~TextModel() = default;

void TextModel::setText(const QString& text) {
  const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
  text_.assign(std::vector<char16_t>(units, units + text.size()));
  measureAll();
}

QString TextModel::text() const { return mid(0, size()); }

QString TextModel::mid(qsizetype position, qsizetype count) const {
  const qsizetype from = std::clamp<qsizetype>(position, 0, size());
  const qsizetype to = from + std::clamp<qsizetype>(count, 0, size() - from);
  QString units(to - from, Qt::Uninitialized);
  text_.copy(from, to, reinterpret_cast<char16_t*>(units.data()));
  return units;
}

void TextModel::setFont(const QFont& font) {
  font_ = font;
  metrics_ = QFontMetricsF(font_);
  tabWidth_ = kTabStopSpaces * metrics_.horizontalAdvance(u' ');
  // -1 means not measured yet, so a character whose advance is 0 is still remembered as known.
  bmpAdvances_.assign(0x10000, -1.0F);
  otherAdvances_.clear();
  measureAll();
}

// Rebuilds everything from the text. The line starts have to be stored before the pieces are cut,
// since lineStart() and lineEnd() read them.
void TextModel::measureAll() {
  forgetLayouts();
  std::vector<qsizetype> lineStarts{0};
  findLineStarts(1, text_.size(), lineStarts);
  lineStarts_.assign(std::move(lineStarts));
  std::vector<qsizetype> pieceStarts;
  std::vector<float> pieceWidths;
  for (qsizetype line = 0; line < lineCount(); ++line) {
    cutPieces(lineStart(line), lineEnd(line), pieceStarts, pieceWidths);
  }
  // One entry more than there are pieces: widths 10 and 20 give 0, 10, 30, and the last is where
  // the final piece ends.
  std::vector<double> lefts{0};
  lefts.reserve(pieceWidths.size() + 1);
  for (const float width : pieceWidths) lefts.push_back(lefts.back() + std::abs(width));
  pieceStarts_.assign(std::move(pieceStarts));
  pieceWidths_.assign(std::move(pieceWidths));
  pieceLefts_.assign(std::move(lefts));
  widestKnown_ = false;
}

double TextModel::widest() const {
  if (widestKnown_) return widest_;
  // Pieces and lines in one walk: a piece that starts a line ends the line before.
  widest_ = 0;
  double width = 0;
  qsizetype nextLine = 1;
  for (qsizetype i = 0; i < pieceStarts_.size(); ++i) {
    if (nextLine < lineCount() && pieceStarts_[i] == lineStart(nextLine)) {
      widest_ = std::max(widest_, width);
      width = 0;
      ++nextLine;
    }
    width += std::abs(pieceWidths_[i]);
  }
  widest_ = std::max(widest_, width);
  widestKnown_ = true;
  return widest_;
}

// Both this answer and widest_ are sums that may be rounded differently, so a line within half a
// pixel of the widest counts as the widest; the cost of a false yes is one more walk in widest().
std::pair<double, bool> TextModel::widthsOf(qsizetype first, qsizetype last) const {
  double widest = 0;
  for (qsizetype line = first; line <= last; ++line) widest = std::max(widest, lineWidth(line));
  return {widest, widestKnown_ && widest >= widest_ - 0.5};
}

// A start is judged by the unit before it and, after a CR, the unit at it. In "a\r\nb" place 2 is
// passed over because an LF follows the CR, and place 3 is taken. Place 0 is never reported;
// callers keep it themselves.
void TextModel::findLineStarts(qsizetype from, qsizetype to, std::vector<qsizetype>& starts) const {
  const qsizetype size = text_.size();
  for (qsizetype start = std::max<qsizetype>(from, 1); start <= std::min(to, size); ++start) {
    const char16_t before = text_[start - 1];
    if (!isLineBreak(before)) continue;
    // A CR directly before an LF ends its line after the LF.
    if (before == u'\r' && start < size && text_[start] == u'\n') continue;
    starts.push_back(start);
  }
}

// Cuts again only the region of pieces around the edit, then shifts the entries after it by the
// change in length. Indexes `first` and `last` are those of the old pieces, so each list is
// shifted from `last` before it is spliced.
void TextModel::replace(qsizetype from, qsizetype to, const QString& with) {
  const qsizetype delta = with.size() - (to - from);
  forgetLayouts();
  // The pieces from the one before `from` to the one that holds `to` are cut
  // again; the starts of the others stay cuts.
  const qsizetype first = pieceIndexOf(from > 0 ? from - 1 : 0);
  const qsizetype last = pieceStarts_.firstAfter(to);
  const qsizetype regionStart = pieceStarts_[first];
  const bool toTheEnd = last == pieceStarts_.size();
  // regionEnd is a place in the new text, while the piece starts still hold old places;
  // subtracting delta gives the old place again.
  const qsizetype regionEnd = toTheEnd ? text_.size() + delta : pieceStarts_[last] + delta;
  // Has to be asked before anything changes, while the old lines and their widths can still be
  // read.
  const bool wasWidest = widthsOf(lineOf(regionStart), lineOf(regionEnd - delta)).second;
  // GapBuffer::replace() requires the gap to be at the first item replaced.
  text_.moveGap(from);
  text_.replace(from, to, std::u16string_view(reinterpret_cast<const char16_t*>(with.utf16()),
                                              static_cast<std::size_t>(with.size())));

  // A line start in [from, to] may come or go; the later ones move.
  const qsizetype lowLine = std::max<qsizetype>(1, lineStarts_.firstFrom(from));
  const qsizetype highLine = std::max(lowLine, lineStarts_.firstAfter(to));
  lineStarts_.shiftFrom(highLine, delta);
  std::vector<qsizetype> found;
  // Both ends are looked at because the edit can change the breaks at its edges. Inserting "\n" at
  // 2 in "a\rb" removes the start at 2, now inside a CRLF, and adds one at 3.
  findLineStarts(from, from + with.size(), found);
  lineStarts_.splice(lowLine, highLine, found);

  std::vector<qsizetype> starts;
  std::vector<float> widths;
  const qsizetype firstLine = lineOf(regionStart);
  qsizetype line = firstLine;
  for (; line < lineCount(); ++line) {
    const qsizetype start = std::max(lineStart(line), regionStart);
    // A line that starts at regionEnd belongs to the pieces kept, except at the text's end, where
    // an empty last line still needs its piece. At least one piece is cut in either case, so
    // `lefts` below is never empty.
    if (start > regionEnd || (start == regionEnd && !toTheEnd)) break;
    cutPieces(start, std::min(lineEnd(line), regionEnd), starts, widths);
  }
  pieceStarts_.shiftFrom(last, delta);
  pieceStarts_.splice(first, last, starts);
  pieceWidths_.moveGap(first);
  pieceWidths_.replace(first, last, widths);
  // The lefts of the new pieces after the first, then the later pieces moved
  // by the change in width.
  std::vector<double> lefts;
  double x = pieceLefts_[first];
  for (const float width : widths) lefts.push_back(x += std::abs(width));
  // The last sum is the new left of piece `last`. With the region at 100 and widths 10 and 20 the
  // sums are 110 and 130: the later pieces move so that `last` stands at 130, and only 110 is
  // spliced in.
  pieceLefts_.shiftFrom(last, lefts.back() - pieceLefts_[last]);
  lefts.pop_back();
  pieceLefts_.splice(first + 1, last, lefts);
  const double touched = widthsOf(firstLine, line - 1).first;
  // If the widest line shrank, some untouched line may now be the widest, which only a full walk
  // can tell.
  if (wasWidest && touched < widest_) widestKnown_ = false;
  widest_ = std::max(widest_, touched);
}

// Runs at least once, so that an empty line also gets a piece and every line start is a piece
// start. A line of 1200 plain Latin letters gives pieces at 0, 512 and 1024.
void TextModel::cutPieces(qsizetype from, qsizetype to, std::vector<qsizetype>& starts,
                          std::vector<float>& widths) const {
  qsizetype start = from;
  do {
    const qsizetype end = to - start <= kPieceUnits ? to : cutBefore(start, start + kPieceUnits);
    starts.push_back(start);
    widths.push_back(unshaped(estimate(start, end)));
    start = end;
  } while (start < to);
}

// The last cut in (from, limit]: between two left-to-right characters that are
// separate graphemes in the last half, else any grapheme boundary.
qsizetype TextModel::cutBefore(qsizetype from, qsizetype limit) const {
  // The span reaches a little past the limit, as whether a place is a grapheme boundary depends on
  // the characters after it too. The caller passes a limit before the line's end, so units[cut]
  // exists even at the first try.
  const qsizetype spanEnd = std::min(limit + kCutContext, text_.size());
  const QString span = mid(from, spanEnd - from);
  const QChar* units = span.constData();
  for (qsizetype cut = limit - from; cut > kCutSearch; --cut) {
    if (!isLeftToRight(units[cut - 1]) || !isLeftToRight(units[cut])) continue;
    const qsizetype context = std::max<qsizetype>(0, cut - kCutContext);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, units + context, span.size() - context);
    finder.setPosition(cut - context);
    if (finder.isAtBoundary()) return from + cut;
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, units, limit - from);
  finder.setPosition(limit - from);
  const qsizetype cut = finder.toPreviousBoundary();
  // With no boundary after the start, one grapheme fills the room and is split at the limit;
  // returning the start itself would keep cutPieces() looping forever.
  return cut > 0 ? from + cut : limit;
}

double TextModel::charAdvance(char32_t character) const {
  if (character < 0x10000) {
    float& known = bmpAdvances_[character];
    if (known < 0) known = static_cast<float>(metrics_.horizontalAdvance(QChar(static_cast<char16_t>(character))));
    return known;
  }
  auto known = otherAdvances_.find(character);
  if (known == otherAdvances_.end()) {
    known = otherAdvances_.insert(character, metrics_.horizontalAdvance(QString::fromUcs4(&character, 1)));
  }
  return *known;
}

// A tab reaches the next tab stop from the piece's start, as in its layout.
double TextModel::estimate(qsizetype from, qsizetype to) const {
  double x = 0;
  for (qsizetype i = from; i < to; ++i) {
    const QChar unit = text_[i];
    if (unit == u'\t') {
      // With tab stops 64 apart, a tab at x 100 adds 28 to reach 128, and one at 128 adds a full
      // 64. A tab width of 0 is kept away from fmod, which would give NaN.
      x += tabWidth_ > 0 ? tabWidth_ - std::fmod(x, tabWidth_) : 0;
    } else if (unit.isHighSurrogate() && i + 1 < to && QChar::isLowSurrogate(text_[i + 1])) {
      x += charAdvance(QChar::surrogateToUcs4(unit, text_[i + 1]));
      ++i;
    } else {
      x += charAdvance(unit.isSurrogate() ? char16_t{QChar::ReplacementCharacter} : unit.unicode());
    }
  }
  return x;
}

qsizetype TextModel::lineOf(qsizetype position) const { return lineStarts_.firstAfter(position) - 1; }

qsizetype TextModel::lineEnd(qsizetype line) const {
  if (line + 1 >= lineCount()) return text_.size();
  const qsizetype next = lineStart(line + 1);
  return next - (crlfBefore(next, lineStart(line)) ? 2 : 1);
}

// The bound at `start` keeps the look back inside the span, and so off index -1 when the text
// begins with a lone LF.
bool TextModel::crlfBefore(qsizetype next, qsizetype start) const {
  return text_[next - 1] == u'\n' && next - 2 >= start && text_[next - 2] == u'\r';
}

double TextModel::lineWidth(qsizetype line) const {
  const qsizetype first = pieceIndexOf(lineStart(line));
  const qsizetype last =
      line + 1 < lineCount() ? pieceIndexOf(lineStart(line + 1)) : pieceStarts_.size();
  // For the last line `last` is the number of pieces, which reads the extra entry at the end of
  // the lefts.
  return pieceLefts_[last] - pieceLefts_[first];
}

qsizetype TextModel::pieceIndexOf(qsizetype position) const { return pieceStarts_.firstAfter(position) - 1; }

// A piece ends where the next one starts, or at its line's break.
qsizetype TextModel::pieceEnd(qsizetype index) const {
  if (index + 1 >= pieceStarts_.size()) return text_.size();
  const qsizetype next = pieceStarts_[index + 1];
  // Pieces leave line breaks out, so a break before the next start means that the next piece
  // begins a new line.
  if (!isLineBreak(text_[next - 1])) return next;
  return next - (crlfBefore(next, pieceStarts_[index]) ? 2 : 1);
}

std::pair<qsizetype, qsizetype> TextModel::spanOf(qsizetype position) const {
  const qsizetype index = pieceIndexOf(position);
  return {pieceStarts_[index], pieceEnd(index)};
}

char32_t TextModel::characterAt(qsizetype position) const {
  const QChar unit = text_[position];
  if (!unit.isSurrogate()) return unit.unicode();
  if (unit.isHighSurrogate() && position + 1 < text_.size() && QChar::isLowSurrogate(text_[position + 1])) {
    return QChar::surrogateToUcs4(unit, text_[position + 1]);
  }
  return QChar::ReplacementCharacter;
}

qsizetype TextModel::nextPosition(qsizetype position) const {
  if (position >= text_.size()) return text_.size();
  const qsizetype line = lineOf(position);
  // Also covers a place between CR and LF, so a CRLF is left in one step.
  if (position >= lineEnd(line)) return line + 1 < lineCount() ? lineStart(line + 1) : text_.size();
  const auto [start, end] = spanOf(position);
  const QString span = mid(start, end - start);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, span);
  finder.setPosition(position - start);
  const qsizetype next = finder.toNextBoundary();
  return next < 0 ? end : start + next;
}

qsizetype TextModel::previousPosition(qsizetype position) const {
  if (position <= 0) return 0;
  position = std::min(position, text_.size());
  const qsizetype line = lineOf(position);
  // Place 0 has returned already, so there is a line before this one.
  if (position == lineStart(line)) return lineEnd(line - 1);
  if (position > lineEnd(line)) return lineEnd(line);
  qsizetype index = pieceIndexOf(position);
  // At a cut inside a line, the grapheme before is in the piece before.
  if (pieceStarts_[index] == position) --index;
  const qsizetype start = pieceStarts_[index];
  const qsizetype end = pieceEnd(index);
  const QString span = mid(start, end - start);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, span);
  finder.setPosition(position - start);
  const qsizetype previous = finder.toPreviousBoundary();
  return previous < 0 ? start : start + previous;
}

qsizetype TextModel::validPosition(qsizetype position) const {
  position = std::clamp<qsizetype>(position, 0, text_.size());
  const qsizetype line = lineOf(position);
  if (position > lineEnd(line)) return lineEnd(line);
  const auto [start, end] = spanOf(position);
  if (position == start || position == end) return position;
  const QString span = mid(start, end - start);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, span);
  finder.setPosition(position - start);
  if (finder.isAtBoundary()) return position;
  return start + std::max<qsizetype>(0, finder.toPreviousBoundary());
}

// For "e" followed by a combining acute, Backspace at 2 returns 1 and removes only the accent. A
// CRLF goes whole because its two ends lie in different lines, and a surrogate pair goes whole
// because its last character is not a mark after a letter.
qsizetype TextModel::backspaceFrom(qsizetype position) const {
  const qsizetype previous = previousPosition(position);
  if (position - previous < 2 || lineOf(previous) != lineOf(position)) return previous;
  const qsizetype lastStart = QChar::isLowSurrogate(text_[position - 1]) && QChar::isHighSurrogate(text_[position - 2])
                                  ? position - 2
                                  : position - 1;
  const bool markAfterLetter = QChar::isMark(characterAt(lastStart)) && QChar::isLetter(characterAt(previous));
  return markAfterLetter ? lastStart : previous;
}

// Grows both ways from one grapheme while the kind stays the same, and stops at the line's ends:
// in "foo bar" place 5 gives [4, 7).
std::pair<qsizetype, qsizetype> TextModel::wordAround(qsizetype position) const {
  const qsizetype line = lineOf(position);
  const qsizetype start = lineStart(line);
  const qsizetype end = lineEnd(line);
  if (start == end) return {start, start};
  position = position >= end ? previousPosition(end) : validPosition(position);
  const CharacterKind kind = kindOf(characterAt(position));
  qsizetype to = nextPosition(position);
  if (kind == CharacterKind::Ideograph) return {position, to};
  while (position > start && kindOf(characterAt(previousPosition(position))) == kind) {
    position = previousPosition(position);
  }
  while (to < end && kindOf(characterAt(to)) == kind) to = nextPosition(to);
  return {position, to};
}

// In "foo  bar" place 1 goes to 3, the end of the word, and then over both spaces to 5. In "foo,
// bar" it stops at 3, as the comma is a word of its own.
qsizetype TextModel::nextWordStart(qsizetype position) const {
  const qsizetype end = lineEnd(lineOf(position));
  if (position >= end) return nextPosition(position);
  if (kindOf(characterAt(position)) != CharacterKind::Space) position = wordAround(position).second;
  while (position < end && kindOf(characterAt(position)) == CharacterKind::Space) position = nextPosition(position);
  return position;
}

// Skips spaces first: in "foo  bar" place 5 goes back to 3, and the word before that starts at 0.
qsizetype TextModel::previousWordStart(qsizetype position) const {
  const qsizetype start = lineStart(lineOf(position));
  if (position <= start) return previousPosition(position);
  while (position > start && kindOf(characterAt(previousPosition(position))) == CharacterKind::Space) {
    position = previousPosition(position);
  }
  return position > start ? wordAround(previousPosition(position)).first : start;
}

TextModel::Piece TextModel::pieceAt(qsizetype line, qsizetype position) const {
  const qsizetype first = pieceIndexOf(lineStart(line));
  const qsizetype index = pieceIndexOf(std::clamp(position, lineStart(line), lineEnd(line)));
  return {index, pieceStarts_[index], pieceEnd(index), pieceLefts_[index] - pieceLefts_[first]};
}

TextModel::Piece TextModel::pieceAtX(qsizetype line, double x) const {
  const qsizetype first = pieceIndexOf(lineStart(line));
  const qsizetype last = pieceIndexOf(lineEnd(line));
  const double left = pieceLefts_[first];
  // The lefts run on from line to line, so an x past the line's width would find a piece of a
  // later line without the clamp.
  const qsizetype index = std::clamp(pieceLefts_.firstAfter(left + x) - 1, first, last);
  return {index, pieceStarts_[index], pieceEnd(index), pieceLefts_[index] - left};
}

// Leaves `piece` alone when it is the line's last. The width is read at the call, so if `piece`
// was shaped since it was found, the next one starts at its shaped end. The index must still hold:
// no edit may come between.
bool TextModel::nextPiece(qsizetype line, Piece& piece) const {
  if (piece.end >= lineEnd(line)) return false;
  const double width = std::abs(pieceWidths_[piece.index]);
  const qsizetype index = piece.index + 1;
  piece = {index, pieceStarts_[index], pieceEnd(index), piece.x + width};
  return true;
}

std::shared_ptr<const QTextLayout> TextModel::layOut(const Piece& piece, const QString& preedit,
                                                    qsizetype preeditAt) const {
  if (preedit.isEmpty()) {
    // Start and end are enough to know a piece by, since every change of text or font empties the
    // kept layouts.
    for (const KeptLayout& kept : kept_) {
      if (kept.start == piece.start && kept.end == piece.end && kept.layout) return kept.layout;
    }
  }
  auto layout = std::make_shared<QTextLayout>(mid(piece.start, piece.end - piece.start), font_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(tabWidth_);
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  if (!preedit.isEmpty()) layout->setPreeditArea(static_cast<int>(preeditAt - piece.start), preedit);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setPosition(QPointF(0, 0));
  layout->endLayout();
  float& width = pieceWidths_[piece.index];
  // Only the first shaping corrects the width, and a layout with a preedit never does, as its
  // advance includes text that is not in the model.
  if (preedit.isEmpty() && std::signbit(width)) {
    const qsizetype at = lineOf(piece.start);
    const bool wasWidest = widthsOf(at, at).second;
    const bool narrower = line.horizontalAdvance() < -width;
    const float shaped = static_cast<float>(line.horizontalAdvance());
    // `width` is still the negated estimate, so the sum is the change: an estimate of 100 shaped
    // to 97 moves the later pieces by -3. The shift must come before `width` is overwritten.
    pieceLefts_.shiftFrom(piece.index + 1, static_cast<double>(shaped + width));
    width = shaped;
    if (wasWidest && narrower) widestKnown_ = false;
    widest_ = std::max(widest_, lineWidth(at));
  }
  if (preedit.isEmpty()) {
    // The kept layouts form a ring, so a new one takes the place of the oldest.
    kept_[nextKept_] = {piece.start, piece.end, layout};
    nextKept_ = (nextKept_ + 1) % kept_.size();
  }
  return layout;
}

double TextModel::xOf(qsizetype position) const {
  const qsizetype line = lineOf(position);
  const Piece piece = pieceAt(line, position);
  const auto layout = layOut(piece);
  // piece.x is still right after layOut(), which moves only the pieces after this one. Pieces
  // before it that are not shaped yet count by their estimates, so the x can change once they are.
  return piece.x + layout->lineAt(0).cursorToX(static_cast<int>(position - piece.start));
}

qsizetype TextModel::positionAtX(qsizetype line, double x, bool onCharacter) const {
  const Piece piece = pieceAtX(line, x);
  const auto layout = layOut(piece);
  const int at = layout->lineAt(0).xToCursor(
      x - piece.x, onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
  return validPosition(piece.start + at);
}

}  // namespace quiztidy::ui
