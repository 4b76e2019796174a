// The window's actions: what each button does, from reading the clipboard to
// writing the panes, the clipboard and the caption, and the messages that tell
// the user why an action stopped.
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include "ui/action_steps.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/conversion_caption.h"
#include "ui/date_time_text.h"
#include "ui/finding_text.h"
#include "ui/form1.h"
#include "ui/messages.h"
#include "ui/qt_text.h"
#include "ui/text_pane.h"

namespace quiztidy::ui {
namespace {

// The engine reads a QString's code units in place.
std::u16string_view engineText(const QString& value) {
  return {reinterpret_cast<const char16_t*>(value.utf16()), static_cast<std::size_t>(value.size())};
}

}  // namespace

void Form1::setMessagePresenter(MessagePresenter presenter) {
  presentMessage_ = std::move(presenter);
}

void Form1::setConversions(Conversions conversions) { conversions_ = std::move(conversions); }

void Form1::showMessage(const char16_t* message) {
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  if (busy) QGuiApplication::restoreOverrideCursor();
  presentMessage_(this, text(message));
  if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void Form1::tellClipboardFailure() {
  qWarning("QuizTidy: the clipboard could not be read or written; the action stopped.");
  showMessage(kClipboardBusyMessage);
}

std::optional<QString> Form1::readClipboard() {
  try {
    std::optional<QString> copied = clipboard_.readText();
    if (!copied) tellClipboardFailure();
    return copied;
  } catch (const std::exception& error) {
    // A text too large is told as one that the conversion could not hold;
    // anything else that a clipboard throws is a clipboard that failed.
    if (isOutOfMemory(error)) {
      showMessage(kTextTooLargeMessage);
    } else {
      tellClipboardFailure();
    }
    return std::nullopt;
  }
}

std::optional<QString> Form1::readTextToConvert() {
  std::optional<QString> copied = readClipboard();
  // No text (nothing copied, or only a picture): the clipboard keeps what it holds.
  if (copied && copied->isEmpty()) {
    showMessage(kNothingCopiedMessage);
    return std::nullopt;
  }
  return copied;
}

bool Form1::writeAndReport(const std::function<void(ActionWrites&)>& steps) {
  ActionWrites writes(clipboard_);
  bool ran = true;
  try {
    steps(writes);
  } catch (const std::exception&) {
    // The engine throws nothing of its own; what can come out of it and of
    // Qt's texts is a text too large for memory (std::bad_alloc, or
    // std::length_error past a string's max_size), which settings whose
    // replace texts outgrow their find texts reach quickly, row after row.
    // Out of a slot it would end the program with the user's panes, so it
    // ends here, and the panes get their texts back.
    writes.undo();
    ran = false;
  }
  if (!ran) {
    showMessage(kTextTooLargeMessage);
    return false;
  }
  if (!writes.clipboardTookAll()) {
    tellClipboardFailure();
    return false;
  }
  return true;
}

void Form1::convertChoiceQuestionFromClipboard() {
  const BusyCursor busy;
  // The first reading only tests that there is a text to convert.
  if (!readTextToConvert()) return;
  const DisabledWhileRunning running(*this, *Command1);
  setWindowTitle(text(kCaptionReplacing) + currentDateTimeText());
  // The marks are the last result's findings: whatever this conversion comes
  // to, a result, a message or a failure, they say nothing of it.
  txt2->setMarks({});
  Command1->repaint();  // greyed now, before the work holds the window up

  // The second reading is the conversion's input: another program may have
  // changed the clipboard since the first, and an empty text is converted too.
  const std::optional<QString> input = readClipboard();
  if (!input) return;
  ConversionOutcome outcome = ConversionOutcome::NoStemEnd;
  QString doneCaption;
  // The source pane shows the text as it was copied, each line break as it
  // came. A result goes onto the clipboard before the panes fill, so that it
  // can be pasted elsewhere meanwhile.
  const bool written = writeAndReport([&](ActionWrites& writes) {
    const ConversionResult result =
        conversions_.choiceQuestion(engineText(*input), readConversionSettings());
    outcome = result.outcome;
    if (outcome == ConversionOutcome::NoStemEnd) {
      writes.setText(*txt1, *input);
      return;
    }
    const QString output = text(result.outputText);
    doneCaption = conversionCaption(result.findings);
    writes.putOnClipboard(output);
    writes.setText(*txt1, *input);
    writes.setText(*txt2, output);
    txt2->setMarks(findingMarks(result.findings));
  });
  // Not written, the user told why: the running status stays, claiming no success.
  if (!written) return;
  if (outcome == ConversionOutcome::NoStemEnd) {
    showMessage(kNoStemEndMessage);
    return;
  }
  setWindowTitle(doneCaption + currentDateTimeText());
}

void Form1::copySourcePane() { copyPane(*txt1); }

void Form1::copyResultPane() { copyPane(*txt2); }

void Form1::pasteIntoSourcePane() { pasteInto(*txt1); }

void Form1::pasteIntoResultPane() { pasteInto(*txt2); }

void Form1::copyPane(const TextPane& pane) {
  writeAndReport([&](ActionWrites& writes) { writes.putOnClipboard(pane.text()); });
}

void Form1::pasteInto(TextPane& pane) {
  const BusyCursor busy;
  // An empty clipboard empties the pane; an unreadable one leaves it alone.
  const std::optional<QString> copied = readClipboard();
  if (!copied) return;
  writeAndReport([&](ActionWrites& writes) { writes.setText(pane, *copied); });
}

void Form1::flattenQuestionFromClipboard() {
  const BusyCursor busy;
  const std::optional<QString> copied = readTextToConvert();
  if (!copied) return;
  // Shown in txt1 even when the clipboard does not take it, so nothing is lost.
  writeAndReport([&](ActionWrites& writes) {
    const QString flattened = text(conversions_.otherQuestion(engineText(*copied)));
    writes.putOnClipboard(flattened);
    writes.setText(*txt1, flattened);
  });
}

}  // namespace quiztidy::ui
