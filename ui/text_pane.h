// The window's two panes: a multi-line plain-text box that stays quick at any
// size. It holds its text exactly as it was given, line breaks and all
// (TextModel finds the lines and measures them), and shapes and draws only
// the pieces of the lines in view, with Qt's text layout, so that combining
// marks, emoji sequences, Arabic and Hebrew are drawn, hit and walked as the
// user sees them, and a clipboard of a million lines, or of one line of
// millions of characters, shows, scrolls, edits and copies at once. Lines are
// not wrapped.
//
// The caret stands between graphemes; Backspace takes the grapheme before it
// (only the last mark after a letter with combining marks), Delete the one
// after. Undo takes back steps as the desktop's text boxes group them, a
// run of typing or of Backspace and Delete at one place (edit_history.h).
// Besides the keys and the mouse of any text box (Up and Down keep their
// column, a double-click and drag selects by words, a triple-click and drag
// by lines, the view scrolls while the mouse is held past an edge), a
// right-click, the menu key or Shift+F10 opens a menu of the edits with the
// keys the pane takes; text dropped from another program goes in where it is
// dropped; on X11 a selection becomes the primary selection, and a middle
// click pastes it; an input method composes at the caret, drawn as it asks,
// and may replace the text around the caret; a screen reader reads the text
// by character, word and line, and follows the caret (text_pane_accessible.h).
//
// Marks point at lines to check: each marked line is drawn as mark_look.h
// says, under the selection, its tooltip lists what its marks say, and so
// does the pane's accessible description while the caret stands on it. The
// marks hold for the text they were given: any change of the text, undo and
// redo included, takes them all away.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextLayout>

#include "ui/edit_history.h"
#include "ui/line_marks.h"
#include "ui/mark_look.h"
#include "ui/text_model.h"

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QHelpEvent;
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

  // Exactly the text the pane holds, the user's edits included, made whole
  // for the callers that need it so; model().size() and model().mid() read
  // its length and its pieces.
  [[nodiscard]] QString text() const { return model_.text(); }
  // Replaces the whole text: the caret goes to its start, the view to its top
  // left corner, nothing is selected, and there is nothing to undo.
  void setText(const QString& text);
  [[nodiscard]] const TextModel& model() const { return model_; }

  // Marks the lines that `marks` fall in (line_marks.h), in place of the
  // marks before, until the text next changes.
  void setMarks(const std::vector<TextMark>& marks);
  // What the marks on `line` say, one a line; empty when it has none.
  [[nodiscard]] QString marksOn(qsizetype line) const { return marks_.tipOf(line); }

  [[nodiscard]] qsizetype lineCount() const { return model_.lineCount(); }
  // The caret's place as a count of code units before it, and the other end of
  // the selection (the same place when nothing is selected).
  [[nodiscard]] qsizetype cursorPosition() const { return cursor_; }
  [[nodiscard]] qsizetype anchorPosition() const { return anchor_; }
  [[nodiscard]] QString selectedText() const;
  // Moves the caret to `position` (moved back to a grapheme's start, out of a
  // CRLF), selecting from the anchor when `select` is set.
  void setCursorPosition(qsizetype position, bool select = false);
  // Selects [from, to), the caret at `to`.
  void select(qsizetype from, qsizetype to);
  // Selects the whole text and makes it the primary selection.
  void selectAll();
  // The box of the grapheme at `position` in the view's coordinates; the
  // caret's box at a line's end.
  [[nodiscard]] QRect characterRect(qsizetype position) const;
  // The place nearest to `point`, in the view's coordinates.
  [[nodiscard]] qsizetype positionAtPoint(const QPoint& point) const;
  // Scrolls so that the caret is in view.
  void ensureCaretVisible();

  // Puts `typed` in place of the selection, or at the caret, as an edit of
  // `kind` (edit_history.h says which step it joins).
  void insert(const QString& typed, EditHistory::Kind kind = EditHistory::Kind::Other);
  // Puts `with` in place of [from, to), the caret after it, as an edit of `kind`.
  void replaceRange(qsizetype from, qsizetype to, const QString& with, EditHistory::Kind kind);
  // The selection onto the clipboard with the platform's line ends; cut also
  // removes it. Paste inserts the clipboard's text.
  void copy();
  void cut();
  void paste();
  // Removes the selection, without copying it.
  void removeSelected();
  // Undo takes back the last step (edit_history.h) not yet taken back, one at
  // a time, the caret at the end of the text it brings back and nothing
  // selected; redo makes again the last one taken back, until the next edit,
  // the caret at the end of what it makes.
  void undo();
  void redo();

  // What an input method asks of the pane: the caret's line around the caret
  // (at most kSurroundingUnits either side) and places within it, the
  // selection, the caret's box (within the text being composed while there is
  // one), the font and the hints.
  [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  static constexpr qsizetype kSurroundingUnits = 1000;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void changeEvent(QEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  // What a drag of the mouse extends the selection by.
  enum class Unit { Character, Word, Line };
  // An edit the keys and the context menu share (see commands()).
  struct Command;
  // The edits in the context menu's order, then those the keys alone reach.
  [[nodiscard]] static const std::vector<Command>& commands();

  // Runs the edit or move that `event` asks for; false when it asks for none.
  bool runCommand(QKeyEvent* event);
  bool runMove(QKeyEvent* event);
  [[nodiscard]] bool hasSelection() const { return anchor_ != cursor_; }
  [[nodiscard]] bool canUndo() const { return history_.canUndo(); }
  [[nodiscard]] bool canRedo() const { return history_.canRedo(); }
  [[nodiscard]] bool canPaste() const;
  [[nodiscard]] bool canSelectAll() const;
  void backspace();
  void deleteForward();
  void deleteWordBack();
  void deleteWordForward();
  void breakLine();
  // Removes the selection, or else [cursor, `otherEnd`) as an edit of `kind`.
  void removeSelectionOr(qsizetype otherEnd, EditHistory::Kind kind);
  // Puts `with` in place of [from, to), already in the history.
  void apply(qsizetype from, qsizetype to, const QString& with);
  void applyHistory(const std::optional<EditHistory::Edit>& edit);
  // Moves the caret `lines` lines down (up when negative) at the goal column.
  void moveLines(qsizetype lines, bool select);
  // Extends the selection that a press started to the unit under `point`.
  void extendSelection(const QPoint& point);
  [[nodiscard]] std::pair<qsizetype, qsizetype> unitAround(qsizetype position) const;
  // Makes the selection, if any, the primary selection.
  void offerSelection();
  // Opens the menu of edits at `globalPosition` and runs the one chosen.
  void showContextMenu(const QPoint& globalPosition);
  void updateScrollBars();
  void restartBlinking();
  // Tells the input method and a screen reader that the caret or the
  // selection moved.
  void announceCaret();
  void updateLine(qsizetype line);
  // Shows the tooltip of the marked line under the pointer; ignores `event`
  // over a line without marks.
  void showMarksTip(QHelpEvent& event);

  [[nodiscard]] int lineHeight() const;
  [[nodiscard]] int visibleLines() const;
  [[nodiscard]] qsizetype lineAtY(int y) const;
  // The x of `position` from its line's start, the text being composed
  // included when it is before the caret's place in it.
  [[nodiscard]] double caretX() const;
  [[nodiscard]] QRect caretRect() const;
  [[nodiscard]] int lineTop(qsizetype line) const;
  [[nodiscard]] double textLeft() const;
  [[nodiscard]] std::pair<qsizetype, qsizetype> surrounding() const;
  void drawLine(QPainter& painter, qsizetype line, int top, double left, double right) const;
  void drawMark(QPainter& painter, int top, const MarkLook& look) const;
  [[nodiscard]] QList<QTextLayout::FormatRange> formatsOf(const TextModel::Piece& piece, bool composing) const;

  Clipboard& clipboard_;
  std::unique_ptr<Clipboard> systemSelection_;
  Clipboard* selection_ = nullptr;
  TextModel model_;
  EditHistory history_;
  qsizetype cursor_ = 0;
  qsizetype anchor_ = 0;
  // Where Up and Down keep the caret, from the first of a run of them.
  std::optional<double> goalX_;
  QBasicTimer blink_;
  bool caretShown_ = false;
  // The keys have selected with Shift held down; see keyReleaseEvent.
  bool offerWhenShiftIsReleased_ = false;
  // Runs for a double-click's time after a double-click: a press meanwhile,
  // near it, is a triple-click.
  QBasicTimer tripleClick_;
  QPoint doubleClickedAt_;
  // A press of the left button selects by `unit_` from `pressedUnit_` while
  // it is held; past an edge, `dragScroll_` scrolls towards the pointer.
  bool selecting_ = false;
  Unit unit_ = Unit::Character;
  std::pair<qsizetype, qsizetype> pressedUnit_;
  QBasicTimer dragScroll_;
  QPoint dragPoint_;
  // What an input method is composing, drawn at the caret until it commits,
  // the caret's place within it, how far it moves the rest of the line, and
  // the formats it asks for.
  QString preedit_;
  qsizetype preeditCursor_ = 0;
  double preeditWidth_ = 0;
  // The selection a screen reader was last told of.
  std::pair<qsizetype, qsizetype> announcedSelection_{0, 0};
  // The widest line's width that the scroll bars reach.
  double barsWidest_ = 0;
  QList<QTextLayout::FormatRange> preeditFormats_;
  LineMarks marks_;
  // What a screen reader was last told the caret's line's marks say.
  QString describedMarks_;
};

}  // namespace quiztidy::ui
