// The window's figure: Command1 on a 4 MiB clipboard text, from the click to
// the caption and the result on the clipboard, with and without the layout and
// painting that follow; and, apart, what QPlainTextEdit::setPlainText of the
// source text and of the result costs, and a scroll of the filled pane to its
// end. The window runs on the offscreen platform with a clipboard held in the
// program, so that no other program's clipboard takes part.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

#include "bench/question_texts.h"
#include "engine/choice_question.h"
#include "ui/captions.h"
#include "ui/clipboard.h"
#include "ui/form1.h"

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

const QString& clipboardText(std::size_t bytes) {
  static std::map<std::size_t, QString> made;
  auto [at, fresh] = made.try_emplace(bytes);
  if (fresh) at->second = QString::fromStdU16String(questionText(bytes));
  return at->second;
}

// The window, shown and laid out, as the user sees it before the click.
struct ShownWindow {
  HeldClipboard clipboard;
  ui::Form1 window{clipboard};

  ShownWindow() {
    window.setMessagePresenter([](QWidget*, const QString&) {});
    window.show();
    QCoreApplication::processEvents();
  }

  QPlainTextEdit& pane(const char* name) { return *window.findChild<QPlainTextEdit*>(name); }
};

void setBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// Arguments: bytes of clipboard text; 1 to let the window lay out and paint
// the filled panes before the time is taken; 1 for panes that hold the
// previous click's texts (a second conversion), 0 for empty panes.
void BM_Command1(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  const bool withEvents = state.range(1) != 0;
  const bool panesFilled = state.range(2) != 0;
  const QString& input = clipboardText(bytes);
  ShownWindow shown;
  auto* const command1 = shown.window.findChild<QPushButton*>(QStringLiteral("Command1"));
  const QString succeeded = QString::fromUtf16(ui::kCaptionReplaced);
  for (auto _ : state) {
    if (!panesFilled) {
      state.PauseTiming();
      shown.pane("txt1").clear();
      shown.pane("txt2").clear();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    shown.clipboard.held = input;
    command1->click();
    if (withEvents) QCoreApplication::processEvents();
    if (!shown.window.windowTitle().startsWith(succeeded) || shown.clipboard.held == input) {
      state.SkipWithError("Command1 did not convert the clipboard");
      break;
    }
  }
  setBytes(state, bytes);
}
BENCHMARK(BM_Command1)
    ->ArgNames({"bytes", "events", "filled"})
    ->Args({4 * kMiB, 0, 0})
    ->Args({4 * kMiB, 1, 0})
    ->Args({4 * kMiB, 1, 1})
    ->Args({kMiB, 1, 1})
    ->Unit(benchmark::kMillisecond);

// Arguments: bytes; 0 fills the source pane with the source text, 1 the
// result pane with the result; 1 lets the pane lay out and paint. Each time
// into an empty pane.
void BM_SetPlainText(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  const bool result = state.range(1) != 0;
  const bool withEvents = state.range(2) != 0;
  const ConversionResult converted =
      convertChoiceQuestion(clipboardText(bytes).toStdU16String(), ConversionSettings{});
  const QString text =
      QString::fromStdU16String(result ? converted.outputText : converted.sourceText);
  ShownWindow shown;
  QPlainTextEdit& pane = shown.pane(result ? "txt2" : "txt1");
  for (auto _ : state) {
    state.PauseTiming();
    pane.clear();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    pane.setPlainText(text);
    if (withEvents) QCoreApplication::processEvents();
  }
  state.counters["lines"] = static_cast<double>(pane.blockCount());
  setBytes(state, bytes);
}
BENCHMARK(BM_SetPlainText)
    ->ArgNames({"bytes", "result", "events"})
    ->Args({4 * kMiB, 0, 0})
    ->Args({4 * kMiB, 1, 0})
    ->Args({4 * kMiB, 0, 1})
    ->Args({4 * kMiB, 1, 1})
    ->Unit(benchmark::kMillisecond);

// The engine's share of the click, with the copies between QString and the
// engine's texts that the action makes.
void BM_ConvertClipboardText(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  const QString& input = clipboardText(bytes);
  for (auto _ : state) {
    const ConversionResult result = convertChoiceQuestion(
        std::u16string_view(reinterpret_cast<const char16_t*>(input.utf16()),
                            static_cast<std::size_t>(input.size())),
        ConversionSettings{});
    QString source = QString::fromStdU16String(result.sourceText);
    QString output = QString::fromStdU16String(result.outputText);
    benchmark::DoNotOptimize(source);
    benchmark::DoNotOptimize(output);
  }
  setBytes(state, bytes);
}
BENCHMARK(BM_ConvertClipboardText)->ArgName("bytes")->Arg(4 * kMiB)->Unit(benchmark::kMillisecond);

// A filled source pane scrolled from its top to its end and back, with the
// painting each scroll brings: whether the pane stays scrollable.
void BM_ScrollFilledPane(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  const ConversionResult converted =
      convertChoiceQuestion(clipboardText(bytes).toStdU16String(), ConversionSettings{});
  ShownWindow shown;
  QPlainTextEdit& pane = shown.pane("txt1");
  pane.setPlainText(QString::fromStdU16String(converted.sourceText));
  QCoreApplication::processEvents();
  QScrollBar& bar = *pane.verticalScrollBar();
  for (auto _ : state) {
    bar.setValue(bar.maximum());
    QCoreApplication::processEvents();
    bar.setValue(bar.minimum());
    QCoreApplication::processEvents();
  }
  state.counters["lines"] = static_cast<double>(pane.blockCount());
}
BENCHMARK(BM_ScrollFilledPane)->ArgName("bytes")->Arg(4 * kMiB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quiztidy::bench

int main(int argc, char** argv) {
  // No window on any screen: the offscreen platform lays out and paints all the
  // same, into memory.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
