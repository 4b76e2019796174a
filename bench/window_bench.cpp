// The window's figures, each from the click (or the key) until the window
// handles events again, its panes laid out and painted: Command1 on 4 and
// 16 MiB and on one question, the paste buttons and Command6 on 16 MiB; after
// Command6 has put one line of millions of characters into the source pane, a
// repaint, a scroll step and a caret blink there, and Ctrl+A Ctrl+C of it;
// and a keystroke in the source pane after either conversion.
//
// window_bench runs on the offscreen platform with a clipboard held in the
// program, so that only the window is measured. window_x_bench runs the same
// on a private Xvfb with the real X clipboard, each text offered by xclip as
// another program would, so that the two clipboard readings of 4 MiB from
// another program are in the figure; its BM_OneQuestionOnTheClipboard goes on
// until xclip has read the result back, beside xclip's own floor.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QString>
#include <QVariant>

#include "bench/question_texts.h"
#include "engine/conversion.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"
#include "ui/text_pane.h"

#ifdef QUIZTIDY_BENCH_ON_X
#include "x_session.h"
#endif

namespace quiztidy::bench {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

// A clipboard that holds one text in the program.
class HeldClipboard final : public ui::Clipboard {
 public:
  QString held;

  std::optional<QString> readText() override { return held; }
  bool clearAndWriteText(const QString& text) override {
    held = text;
    return true;
  }
};

#ifdef QUIZTIDY_BENCH_ON_X
e2e::XSession* xSession = nullptr;  // set by main()

// Sees the pointer's moves over the window.
class MoveSeen final : public QObject {
 public:
  bool seen = false;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) seen = true;
    return false;
  }
};

// The user moves the mouse before a click, and the window keeps the time of
// that X event: X gives the clipboard only to a request at least as recent as
// the last owner's. A button's click() is no X event, so the pointer moves over
// `window` first, as a user's does.
void moveThePointerOver(QWidget& window) {
  static int step = 0;
  MoveSeen moves;
  QCoreApplication::instance()->installEventFilter(&moves);
  xSession->run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                            QString::number(window.winId()),
                                            QString::number(10 + (++step % 2)), QStringLiteral("10")});
  for (int wait = 0; wait < 1000 && !moves.seen; ++wait) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QCoreApplication::instance()->removeEventFilter(&moves);
}
#endif

// The clipboard as the window sees it, and another program that offers it a
// text and reads back what the window put there.
class BenchClipboard {
 public:
  ui::Clipboard& clipboard() { return clipboard_; }

  // `window` is the window that the user then clicks.
  void offer(const QString& text, QWidget& window) {
#ifdef QUIZTIDY_BENCH_ON_X
    if (!xSession->putText(text)) std::fputs("window_x_bench: xclip could not take the clipboard\n", stderr);
    moveThePointerOver(window);
#else
    static_cast<void>(window);
    clipboard_.held = text;
#endif
  }

  QString text() { return clipboard_.readText().value_or(QString()); }

 private:
#ifdef QUIZTIDY_BENCH_ON_X
  ui::SystemClipboard clipboard_;
#else
  HeldClipboard clipboard_;
#endif
};

const QString& clipboardText(std::size_t bytes) {
  static std::map<std::size_t, QString> made;
  auto [at, fresh] = made.try_emplace(bytes);
  if (fresh) {
    at->second = bytes == 0 ? QString::fromStdU16String(std::u16string(kOneQuestion))
                            : QString::fromStdU16String(questionText(bytes));
  }
  return at->second;
}

// The window, shown and laid out, as the user sees it before the click.
struct ShownWindow {
  BenchClipboard clipboard;
  ui::Form1 window{clipboard.clipboard()};

  ShownWindow() {
    window.setMessagePresenter([](QWidget*, const QString&) {});
    window.show();
    QCoreApplication::processEvents();
  }

  void offer(const QString& text) { clipboard.offer(text, window); }
  ui::TextPane& pane(const char* name) { return *window.findChild<ui::TextPane*>(name); }
  QPushButton& button(const char* name) { return *window.findChild<QPushButton*>(name); }
  void click(const char* name) {
    button(name).click();
    QCoreApplication::processEvents();
  }
};

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// Argument: bytes of clipboard text, 0 for one question. The panes hold the
// last click's texts, as at a second conversion.
void BM_Command1(benchmark::State& state) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const QString& input = clipboardText(bytes);
  ShownWindow shown;
  // Converted: the caption no longer shows the running status (it reads
  // success, or asks for a second look).
  const QString running = QString::fromUtf16(ui::kCaptionReplacing);
  for (auto _ : state) {
    state.PauseTiming();
    shown.offer(input);
    shown.window.setWindowTitle(QString());
    state.ResumeTiming();
    shown.click("Command1");
    const QString caption = shown.window.windowTitle();
    if (caption.isEmpty() || caption.startsWith(running)) {
      state.SkipWithError("Command1 did not convert the clipboard");
      break;
    }
  }
  setBytes(state, bytes);
}
BENCHMARK(BM_Command1)->ArgName("bytes")->Arg(0)->Arg(4 * kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

// Argument: 4 for Command4 (into txt1), 5 for Command5 (into txt2); 16 MiB.
void BM_Paste(benchmark::State& state) {
  const QString& input = clipboardText(16 * kMiB);
  const char* button = state.range(0) == 4 ? "Command4" : "Command5";
  const char* pane = state.range(0) == 4 ? "txt1" : "txt2";
  ShownWindow shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.offer(input);
    shown.pane(pane).setText(QString());
    QCoreApplication::processEvents();
    state.ResumeTiming();
    shown.click(button);
    if (shown.pane(pane).model().size() != input.size()) {
      state.SkipWithError("the paste did not fill the pane");
      break;
    }
  }
  setBytes(state, static_cast<std::size_t>(16 * kMiB));
}
BENCHMARK(BM_Paste)->ArgName("button")->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_Command6(benchmark::State& state) {
  const QString& input = clipboardText(16 * kMiB);
  ShownWindow shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.offer(input);
    state.ResumeTiming();
    shown.click("Command6");
  }
  state.counters["lines"] = static_cast<double>(shown.pane("txt1").lineCount());
  state.counters["units"] = static_cast<double>(shown.pane("txt1").model().size());
  setBytes(state, static_cast<std::size_t>(16 * kMiB));
}
BENCHMARK(BM_Command6)->Unit(benchmark::kMillisecond);

// The window after Command6 on 16 MiB, the source pane focused with its caret
// at the end of the one long line, scrolled there.
struct LongLineWindow : ShownWindow {
  LongLineWindow() {
    offer(clipboardText(16 * kMiB));
    click("Command6");
    pane("txt1").setFocus();
    press(Qt::Key_End, Qt::ControlModifier);
  }

  void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&pane("txt1"), &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&pane("txt1"), &up);
    QCoreApplication::processEvents();
  }
};

void BM_LongLineRepaint(benchmark::State& state) {
  LongLineWindow shown;
  QWidget& view = *shown.pane("txt1").viewport();
  for (auto _ : state) view.repaint();
}
BENCHMARK(BM_LongLineRepaint)->Unit(benchmark::kMillisecond);

// Argument: 0 a step right and back along the long line, from its middle;
// 1 a step down and back in the 4 MiB source text of Command1, from its middle.
void BM_ScrollStep(benchmark::State& state) {
  LongLineWindow shown;
  const bool down = state.range(0) != 0;
  if (down) {
    shown.offer(clipboardText(4 * kMiB));
    shown.click("Command1");
  }
  ui::TextPane& pane = shown.pane("txt1");
  QScrollBar& bar = down ? *pane.verticalScrollBar() : *pane.horizontalScrollBar();
  bar.setValue(bar.maximum() / 2);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCoreApplication::processEvents();
  }
  state.counters["range"] = bar.maximum();
}
BENCHMARK(BM_ScrollStep)->ArgName("down")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What one blink redraws: the caret's rectangle at the end of the long line.
void BM_CaretBlink(benchmark::State& state) {
  LongLineWindow shown;
  ui::TextPane& pane = shown.pane("txt1");
  for (auto _ : state) {
    const QRect caret = pane.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    pane.viewport()->repaint(caret.translated(-pane.viewport()->pos()));
  }
}
BENCHMARK(BM_CaretBlink)->Unit(benchmark::kMillisecond);

// Ctrl+A then Ctrl+C in the source pane: the long line onto the clipboard.
void BM_LongLineSelectAllAndCopy(benchmark::State& state) {
  LongLineWindow shown;
  const auto units = static_cast<qsizetype>(shown.pane("txt1").model().size());
  for (auto _ : state) {
    shown.press(Qt::Key_A, Qt::ControlModifier);
    shown.press(Qt::Key_C, Qt::ControlModifier);
    state.PauseTiming();
    if (shown.clipboard.text().size() != units) state.SkipWithError("the copy is not the long line");
    shown.press(Qt::Key_End, Qt::ControlModifier);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LongLineSelectAllAndCopy)->Unit(benchmark::kMillisecond);

// One key pressed in the middle of the source pane, until the pane is
// painted again. Arguments: bytes of clipboard text (0 for one question); the
// button that filled the pane: 1 for Command1 (the source text,
// 185,692 lines on 4 MiB), 6 for Command6 (one line of 8.4 M units on
// 16 MiB); and the key: 0 types "x", 1 is Backspace (in the large texts,
// which it does not empty), 2 is Return.
void BM_Keystroke(benchmark::State& state) {
  ShownWindow shown;
  shown.offer(clipboardText(static_cast<std::size_t>(state.range(0))));
  shown.click(state.range(1) == 6 ? "Command6" : "Command1");
  ui::TextPane& pane = shown.pane("txt1");
  pane.setFocus();
  pane.setCursorPosition(pane.model().size() / 2);
  QCoreApplication::processEvents();
  struct Key {
    int key;
    const char* text;
    qsizetype grows;  // units a press adds; fewer units for Backspace
  };
  constexpr Key kKeys[] = {{Qt::Key_X, "x", 1}, {Qt::Key_Backspace, "", -1}, {Qt::Key_Return, "\r", 1}};
  const Key& key = kKeys[state.range(2)];
  const qsizetype before = pane.model().size();
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, QString::fromLatin1(key.text));
    QApplication::sendEvent(&pane, &press);
    QCoreApplication::processEvents();
  }
  // Backspace takes a line break or a grapheme, of one or more units.
  const qsizetype after = pane.model().size();
  if (key.grows < 0 ? after >= before : after != before + key.grows * static_cast<qsizetype>(state.iterations())) {
    state.SkipWithError("the key did not edit the pane");
  }
  state.counters["lines"] = static_cast<double>(pane.lineCount());
  state.counters["units"] = static_cast<double>(before);
}
BENCHMARK(BM_Keystroke)
    ->ArgNames({"bytes", "button", "key"})
    ->ArgsProduct({{0, 4 * kMiB, 16 * kMiB}, {1}, {0, 2}})
    ->ArgsProduct({{4 * kMiB, 16 * kMiB}, {1}, {1}})
    ->ArgsProduct({{16 * kMiB}, {6}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

#ifdef QUIZTIDY_BENCH_ON_X
// The realistic single question, from the click until another program (xclip)
// has read the result; and xclip reading the same text from xclip, the floor.
void BM_OneQuestionOnTheClipboard(benchmark::State& state) {
  const bool floorOnly = state.range(0) != 0;
  const QString& input = clipboardText(0);
  const QString output = ui::withNativeLineEnds(
      QString::fromStdU16String(convertChoiceQuestion(input.toStdU16String(), ConversionSettings{}).outputText));
  ShownWindow shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.offer(floorOnly ? output : input);
    state.ResumeTiming();
    if (!floorOnly) shown.click("Command1");
    // The window answers xclip's request from its event loop.
    QProcess reader;
    reader.setProcessEnvironment(xSession->environment());
    reader.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                           QStringLiteral("clipboard"), QStringLiteral("-t"),
                                           QStringLiteral("UTF8_STRING")});
    // The event loop may see xclip end first, so its state is asked.
    QElapsedTimer waited;
    waited.start();
    while (reader.state() != QProcess::NotRunning && waited.elapsed() < 20000) {
      reader.waitForFinished(1);
      QCoreApplication::processEvents();
    }
    if (QString::fromUtf8(reader.readAllStandardOutput()) != output) {
      state.SkipWithError("xclip did not read the result");
      break;
    }
  }
}
BENCHMARK(BM_OneQuestionOnTheClipboard)->ArgName("floor")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace quiztidy::bench

int main(int argc, char** argv) {
#ifdef QUIZTIDY_BENCH_ON_X
  QString whyNot;
  const std::unique_ptr<quiztidy::e2e::XSession> x = quiztidy::e2e::XSession::start(whyNot);
  if (!x) {
    std::fprintf(stderr, "window_x_bench: skipped, no X server could be started: %s\n", qPrintable(whyNot));
    return 0;
  }
  quiztidy::bench::xSession = x.get();
  qputenv("DISPLAY", x->display().toLocal8Bit());
  qputenv("QT_QPA_PLATFORM", "xcb");
#else
  // No window on any screen: the offscreen platform lays out and paints all the
  // same, into memory.
  qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
