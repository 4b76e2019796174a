// The choice-question conversion: one realistic question (read from its
// letters, and without them), generated texts of
// many questions up to 16 MiB with the default settings, the same lengths with
// long, repetitive find boxes over long runs of "a", and an options text that
// collapses into 100,000 pieces. Sizes are bytes of UTF-16 input; each
// benchmark reports bytes of input per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "bench/question_texts.h"
#include "engine/conversion.h"

namespace quiztidy::bench {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

const std::u16string& questions(std::size_t bytes) {
  static std::map<std::size_t, std::u16string> made;
  auto [at, fresh] = made.try_emplace(bytes);
  if (fresh) at->second = questionText(bytes);
  return at->second;
}

const std::u16string& runsOfA(std::size_t bytes) {
  static std::map<std::size_t, std::u16string> made;
  auto [at, fresh] = made.try_emplace(bytes);
  if (fresh) at->second = runsOfAText(bytes);
  return at->second;
}

// Every find box 2,000 "a" then "回车": a find text that nearly matches at
// every unit of a long run of "a".
ConversionSettings longFindSettings() {
  ConversionSettings settings;
  std::u16string find(2000, u'a');
  find += u"回车";
  for (SubstitutionRow& row : settings.rows) row.findText = find;
  return settings;
}

void convert(benchmark::State& state, const std::u16string& text,
             const ConversionSettings& settings) {
  for (auto _ : state) {
    ConversionResult result = convertChoiceQuestion(text, settings);
    benchmark::DoNotOptimize(result);
    if (result.outcome != ConversionOutcome::Converted) {
      state.SkipWithError("the text was not converted");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesOf(text)));
}

void BM_ConvertOneQuestion(benchmark::State& state) {
  const std::u16string text(kOneQuestion);
  convert(state, text, ConversionSettings{});
}
BENCHMARK(BM_ConvertOneQuestion)->Unit(benchmark::kMicrosecond);

void BM_ConvertOneScreen(benchmark::State& state) {
  const std::u16string text(kOneScreen);
  convert(state, text, ConversionSettings{});
}
BENCHMARK(BM_ConvertOneScreen)->Unit(benchmark::kMicrosecond);

void BM_ConvertOneQuestionWithoutLetters(benchmark::State& state) {
  const std::u16string text(kOneQuestionWithoutLetters);
  convert(state, text, ConversionSettings{});
}
BENCHMARK(BM_ConvertOneQuestionWithoutLetters)->Unit(benchmark::kMicrosecond);

// A review page of 1,000 questions, each written on its own.
void BM_ConvertThousandQuestions(benchmark::State& state) {
  static const std::u16string text = questionsText(1000);
  convert(state, text, ConversionSettings{});
}
BENCHMARK(BM_ConvertThousandQuestions)->Unit(benchmark::kMillisecond);

void BM_ConvertQuestions(benchmark::State& state) {
  convert(state, questions(static_cast<std::size_t>(state.range(0))), ConversionSettings{});
}
BENCHMARK(BM_ConvertQuestions)
    ->ArgName("bytes")
    ->Arg(64 << 10)
    ->Arg(kMiB)
    ->Arg(4 * kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

void BM_ConvertQuestionsLongFinds(benchmark::State& state) {
  convert(state, questions(static_cast<std::size_t>(state.range(0))), longFindSettings());
}
BENCHMARK(BM_ConvertQuestionsLongFinds)
    ->ArgName("bytes")
    ->Arg(kMiB)
    ->Arg(4 * kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

// The long runs with the default settings, to tell what the text costs from
// what the find boxes cost.
void BM_ConvertRunsOfA(benchmark::State& state) {
  convert(state, runsOfA(static_cast<std::size_t>(state.range(0))), ConversionSettings{});
}
BENCHMARK(BM_ConvertRunsOfA)
    ->ArgName("bytes")
    ->Arg(kMiB)
    ->Arg(4 * kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

void BM_ConvertRunsOfALongFinds(benchmark::State& state) {
  convert(state, runsOfA(static_cast<std::size_t>(state.range(0))), longFindSettings());
}
BENCHMARK(BM_ConvertRunsOfALongFinds)
    ->ArgName("bytes")
    ->Arg(kMiB)
    ->Arg(4 * kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

// Lines the reading takes for the screen's own, and nothing else.
void BM_ConvertScreenLines(benchmark::State& state) {
  const std::u16string text = screenLinesText(static_cast<std::size_t>(state.range(0)));
  convert(state, text, ConversionSettings{});
}
BENCHMARK(BM_ConvertScreenLines)
    ->ArgName("bytes")
    ->Arg(4 * kMiB)
    ->Arg(16 * kMiB)
    ->Unit(benchmark::kMillisecond);

void BM_ConvertManyPieces(benchmark::State& state) {
  const std::u16string text = manyPiecesText(static_cast<std::size_t>(state.range(0)));
  convert(state, text, ConversionSettings{});
}
BENCHMARK(BM_ConvertManyPieces)->ArgName("pieces")->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quiztidy::bench

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // glibc raises its mmap threshold to the largest block freed so far, so
  // whether a conversion's buffers are fresh pages (mapped and faulted in
  // anew) or heap memory used before would depend on which benchmarks ran
  // earlier. Fixed at its default, every buffer of 128 KiB or more is fresh
  // memory each time, as in a conversion in a program just started: the
  // figures of each size then compare.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
