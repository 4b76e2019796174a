// A pane as the tests drive it: of the window's size, shown and focused, with
// clipboards of the test's own, and the keys and the mouse as the window
// system gives them.
#pragma once

#include <functional>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QString>
#include <QTest>
#include <QTimer>

#include "fake_clipboard.h"
#include "ui/text_pane.h"

namespace quiztidy::testing {

// A text as the pane puts it on the clipboard: CRLF, a lone CR and a lone LF
// each become the platform's line end, CRLF on Windows and LF elsewhere.
inline QString nativeLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
#ifdef Q_OS_WIN
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
#endif
  return text;
}

// Runs `open`, which opens a menu, and hands the open menu to `use`, which
// closes it or chooses an entry. False when no menu opened.
inline bool withMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& use) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      use(*menu);
    }
  });
  open();
  return opened;
}

// A pane of the window's size, shown and focused, with a primary selection.
struct ShownPane {
  FakeClipboard clipboard;
  FakeClipboard selection;
  ui::TextPane pane{clipboard, &selection};

  explicit ShownPane(const QString& text = QString()) {
    pane.resize(321, 193);
    pane.setText(text);
    pane.show();
    pane.activateWindow();
    pane.setFocus();
  }

  // The height of a line, as tall as the caret.
  int lineHeight() const { return pane.inputMethodQuery(Qt::ImCursorRectangle).toRect().height(); }

  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&pane, key, modifiers);
  }
  // The caret's box in the view when it is at `position`.
  QRect caretAt(qsizetype position) {
    pane.setCursorPosition(position);
    return pane.inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-pane.viewport()->pos());
  }
  // The middle of the character at `position`, in the view.
  QPoint middleOf(qsizetype position) {
    const QRect from = caretAt(position);
    const QRect to = caretAt(position + (pane.text().at(position).isHighSurrogate() ? 2 : 1));
    return {(from.x() + to.x()) / 2, from.center().y()};
  }
  // What the window system sends for a right-click at `at` in the view.
  void rightClick(QPoint at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pane.viewport()->mapToGlobal(at));
    QApplication::sendEvent(pane.viewport(), &event);
  }
  // Right-clicks at `at` and hands the menu to `use`.
  bool rightClick(QPoint at, const std::function<void(QMenu&)>& use) {
    return withMenu([&] { rightClick(at); }, use);
  }

  // A double-click as the window system gives it: a press, a release, a
  // press that is also a double-click, a release.
  void doubleClick(QPoint at) {
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(pane.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(pane.viewport(), Qt::LeftButton, {}, at);
  }

  // Types `typed`, a key for each character, as a keyboard layout gives it.
  void type(const QString& typed) {
    for (const QChar character : typed) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&pane, &press);
    }
  }

  // The mouse moved to `at` in the view, the left button held down.
  void drag(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), pane.viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &move);
  }

  // Where the mouse lands in the pane's view.
  void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(pane.viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(pane.viewport(), Qt::LeftButton, modifiers, at);
  }
};

}  // namespace quiztidy::testing
