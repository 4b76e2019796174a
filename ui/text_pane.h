// The window's two panes: a multi-line plain-text box that stays quick at any
// size. It holds its text exactly as it was given, line breaks and all, finds
// the lines once per change, and draws only the lines and the columns in view,
// so that a clipboard of a million lines, or of one line of millions of
// characters, shows, scrolls, selects and copies at once. Lines are not wrapped.
//
// A line ends at CRLF, a lone CR, a lone LF, U+2028 or U+2029, as in Qt's own
// text boxes. Each character is drawn on its own at its font's advance: the
// text is never shaped as a whole, so marks that combine or join with their
// neighbours are drawn apart (Chinese, Latin and digits are unaffected).
//
// Words, for a double-click and for Ctrl+Left/Ctrl+Right: each character is a
// word character (a letter, digit or mark of any alphabet, or "_"), an
// ideograph (Han), a space, or any other character (punctuation, symbols).
// A word is one ideograph, or a run of characters of one of the other kinds
// within a line; Ctrl+Right goes to the start of the next word, over the
// spaces after it, and Ctrl+Left to the start of the word before the caret.
//
// Besides the keys and the mouse of any text box, a right-click, the menu key
// or Shift+F10 opens a menu of the edits; on X11 a selection becomes the
// primary selection, and a middle click pastes it; an input method's
// composing text is drawn at the caret until it commits.
//
// Moving, selecting and drawing work within the caret's line or the lines in
// view, at the same cost in any text; only an edit (which measures the text
// again) and handing a selection over (a copy, or the primary selection once
// per gesture) read more.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFontMetricsF>
#include <QHash>
#include <QPoint>
#include <QString>

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace quiztidy::ui {

class Clipboard;

class TextPane final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  // The pane copies to and pastes from `clipboard`, which must outlive it.
  // Where the platform has a primary selection (X11), what the user selects
  // becomes it and a middle click pastes it.
  explicit TextPane(Clipboard& clipboard, QWidget* parent = nullptr);
  // The same with `selection` as the primary selection (none when null),
  // which must outlive the pane.
  TextPane(Clipboard& clipboard, Clipboard* selection, QWidget* parent = nullptr);
  ~TextPane() override;

  // Exactly the text the pane holds, the user's edits included.
  [[nodiscard]] const QString& text() const { return text_; }
  // Replaces the whole text: the caret goes to its start, the view to its top
  // left corner, nothing is selected, and there is nothing to undo.
  void setText(const QString& text);

  [[nodiscard]] qsizetype lineCount() const { return static_cast<qsizetype>(lineStarts_.size()); }
  // The caret's place as a count of code units before it, and the other end of
  // the selection (the same place when nothing is selected).
  [[nodiscard]] qsizetype cursorPosition() const { return cursor_; }
  [[nodiscard]] qsizetype anchorPosition() const { return anchor_; }
  [[nodiscard]] QString selectedText() const;
  // Moves the caret to `position` (moved back out of a CRLF or a surrogate
  // pair), selecting from the anchor when `select` is set.
  void setCursorPosition(qsizetype position, bool select = false);
  // Selects the whole text and makes it the primary selection.
  void selectAll();

  // Puts `typed` in place of the selection, or at the caret.
  void insert(const QString& typed);
  // The selection onto the clipboard with the platform's line ends; cut also
  // removes it. Paste inserts the clipboard's text.
  void copy();
  void cut();
  void paste();
  // Removes the selection, without copying it.
  void removeSelected();
  // Undo takes back the last edit (typing, deleting, cutting, pasting) not
  // yet taken back, one at a time; redo makes again the last one taken back,
  // until the next edit.
  void undo();
  void redo();

  // What an input method asks of the pane; ImCursorRectangle is the caret's,
  // within the text being composed while there is one.
  [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // One edit: `removed` was at `position` and `inserted` took its place.
  struct Edit {
    qsizetype position;
    QString removed;
    QString inserted;
  };

  // A place in the text and its distance in pixels from the start of its line.
  struct Boundary {
    qsizetype position;
    double x;
  };

  // Finds the lines and measures them; after every change of text or font.
  void measure();
  [[nodiscard]] double advance(qsizetype position, double x) const;
  [[nodiscard]] double charAdvance(char32_t character) const;
  [[nodiscard]] qsizetype lineOf(qsizetype position) const;
  [[nodiscard]] qsizetype lineEnd(qsizetype line) const;
  [[nodiscard]] double xOf(qsizetype position) const;
  // The last character boundary of `line` at or left of `x`.
  [[nodiscard]] Boundary boundaryAt(qsizetype line, double x) const;
  // The character boundary of `line` nearest to `x`.
  [[nodiscard]] qsizetype nearestOnLine(qsizetype line, double x) const;
  [[nodiscard]] qsizetype positionAt(const QPoint& point) const;
  [[nodiscard]] qsizetype nextPosition(qsizetype position) const;
  [[nodiscard]] qsizetype previousPosition(qsizetype position) const;
  [[nodiscard]] char32_t characterAt(qsizetype position) const;
  // The word that holds the character at `position`, or the one before the
  // end of a line, as [first, second).
  [[nodiscard]] std::pair<qsizetype, qsizetype> wordAround(qsizetype position) const;
  [[nodiscard]] qsizetype nextWordStart(qsizetype position) const;
  [[nodiscard]] qsizetype previousWordStart(qsizetype position) const;
  [[nodiscard]] int lineHeight() const;
  [[nodiscard]] int visibleLines() const;
  // The width of the first `units` code units of the text being composed.
  [[nodiscard]] double preeditWidth(qsizetype units) const;
  [[nodiscard]] double caretX() const;
  [[nodiscard]] QRect caretRect() const;

  // Puts `with` in place of [from, to) and returns that edit.
  Edit replace(qsizetype from, qsizetype to, const QString& with);
  // Takes back the last edit of `from`: what it inserted goes, what it
  // removed comes back; the edit that does so goes onto `to`.
  void takeBack(std::vector<Edit>& from, std::vector<Edit>& to);
  void removeSelectionOr(qsizetype otherEnd);
  // Selects [from, to), the caret at `to`.
  void select(qsizetype from, qsizetype to);
  // Makes the selection, if any, the primary selection.
  void offerSelection();
  // Opens the menu of edits at `globalPosition` and runs the one chosen.
  void showContextMenu(const QPoint& globalPosition);
  void updateScrollBars();
  void ensureCaretVisible();
  void restartBlinking();
  void drawLine(QPainter& painter, qsizetype line, int top) const;
  // Draws the characters of [from, to) in `line`, `shift` pixels right of
  // their place.
  void drawRun(QPainter& painter, qsizetype line, int top, qsizetype from, qsizetype to, double shift) const;
  // Draws the text being composed, underlined, from `x`; returns its width.
  double drawPreedit(QPainter& painter, double x, int top) const;

  Clipboard& clipboard_;
  std::unique_ptr<Clipboard> systemSelection_;
  Clipboard* selection_ = nullptr;
  QString text_;
  // Where each line starts; the first line starts at 0.
  std::vector<qsizetype> lineStarts_{0};
  // The x of every kCheckpointStride-th code unit within its line, so that a
  // place in a long line is measured from the checkpoint before it.
  std::vector<double> checkpoints_;
  double widest_ = 0;
  // Advances already asked of the font, by character.
  QFontMetricsF metrics_;
  mutable std::vector<float> bmpAdvances_;
  mutable QHash<char32_t, double> otherAdvances_;
  double tabWidth_ = 0;

  std::vector<Edit> undoable_;
  std::vector<Edit> redoable_;
  qsizetype cursor_ = 0;
  qsizetype anchor_ = 0;
  QBasicTimer blink_;
  bool caretShown_ = false;
  // The keys have selected with Shift held down; see keyReleaseEvent.
  bool offerWhenShiftIsReleased_ = false;
  // Runs for a double-click's time after a double-click: a press meanwhile,
  // near it, is a triple-click.
  QBasicTimer tripleClick_;
  QPoint doubleClickedAt_;
  // What an input method is composing, shown at the caret until it commits,
  // and the caret's place within it.
  QString preedit_;
  qsizetype preeditCursor_ = 0;
};

}  // namespace quiztidy::ui
