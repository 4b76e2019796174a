// The steps every action of the window shares: the wait cursor while it
// works, Command1 greyed while a conversion runs, and the writes it makes to
// the panes and the clipboard, which an action that fails half-way gives back.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ui/clipboard.h"
#include "ui/text_pane.h"

namespace quiztidy::ui {

// Out of memory, or past a string's max_size(): what a text too large gives.
inline bool isOutOfMemory(const std::exception& error) {
  return dynamic_cast<const std::bad_alloc*>(&error) != nullptr ||
         dynamic_cast<const std::length_error*>(&error) != nullptr;
}

// The wait cursor over the program while an action works; its messages lift it
// (Form1::showMessage).
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Command1 greyed while its conversion runs, and enabled again on every way
// out of it, an exception included. Disabling the focused button hands the
// focus to the next box, where the user's next keys would silently edit a
// setting: it comes back with the button, so that the keyboard can start the
// next conversion as well. The window's own focus widget is asked, not
// hasFocus(), which is false while the window is not the active one (a click
// that has not activated it yet).
class DisabledWhileRunning {
 public:
  DisabledWhileRunning(const QWidget& window, QPushButton& button)
      : button_(button), hadFocus_(window.focusWidget() == &button) {
    button_.setEnabled(false);
  }
  ~DisabledWhileRunning() {
    button_.setEnabled(true);
    if (hadFocus_) button_.setFocus();
  }
  DisabledWhileRunning(const DisabledWhileRunning&) = delete;
  DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

 private:
  QPushButton& button_;
  bool hadFocus_;
};

// The writes of one action: the panes' texts from before the action set them,
// so that an action that fails half-way can give them back, and whether the
// clipboard took what the action put on it.
class ActionWrites {
 public:
  explicit ActionWrites(Clipboard& clipboard) : clipboard_(clipboard) {}

  void setText(TextPane& pane, const QString& value) {
    // Saved first: should saving fail, the pane is not touched yet.
    saved_.emplace_back(&pane, pane.text());
    pane.setText(value);
  }

  // Puts `value` on the clipboard with the platform's line ends. A clipboard
  // that does not take it is recorded; running out of memory is thrown on,
  // for the panes to be given back.
  void putOnClipboard(const QString& value) {
    try {
      const bool took = clipboard_.clearAndWriteText(withNativeLineEnds(value));
      clipboardTookAll_ = clipboardTookAll_ && took;
    } catch (const std::exception& error) {
      if (isOutOfMemory(error)) throw;
      clipboardTookAll_ = false;
    }
  }

  [[nodiscard]] bool clipboardTookAll() const { return clipboardTookAll_; }

  // Puts back the saved texts, last written first. A pane whose text cannot be
  // put back keeps what it shows; nothing leaves this function.
  void undo() noexcept {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      try {
        it->first->setText(it->second);
      } catch (const std::exception&) {
      }
    }
  }

 private:
  Clipboard& clipboard_;
  std::vector<std::pair<TextPane*, QString>> saved_;
  bool clipboardTookAll_ = true;
};

}  // namespace quiztidy::ui
