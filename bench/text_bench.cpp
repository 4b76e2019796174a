// The text primitives and the other-question flattening on long texts. Sizes
// are bytes of UTF-16 input; each benchmark reports bytes of input per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/question_texts.h"
#include "engine/conversion.h"
#include "engine/text.h"

namespace quiztidy::bench {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

enum class Kind { Questions, RunsOfA };

const std::u16string& textOf(Kind kind, std::size_t bytes) {
  static std::map<std::pair<Kind, std::size_t>, std::u16string> made;
  auto [at, fresh] = made.try_emplace({kind, bytes});
  if (fresh) at->second = kind == Kind::Questions ? questionText(bytes) : runsOfAText(bytes);
  return at->second;
}

// The pattern of each length: a line feed, a line break, and a 2,000-unit text
// (the first 2,000 units of the questions; on the runs, 1,998 "a" and a line
// break, which ends every run long enough). Taken absent, its last unit becomes
// one that no text holds, so that the search reads the whole text, on the runs
// after a near match at every line end.
std::u16string patternOf(Kind kind, std::size_t length, bool absent) {
  std::u16string pattern;
  if (length == 1) {
    pattern = std::u16string(LF);
  } else if (length == 2) {
    pattern = std::u16string(CRLF);
  } else if (kind == Kind::Questions) {
    pattern = textOf(kind, 16 * kMiB).substr(0, length);
  } else {
    pattern.assign(length - 2, u'a');
    pattern.append(CRLF);
  }
  if (absent) pattern.back() = u'\uFFFF';
  return pattern;
}

struct Case {
  const std::u16string& text;
  std::u16string pattern;
};

Case caseOf(const benchmark::State& state, Kind kind, bool absent) {
  const auto bytes = static_cast<std::size_t>(state.range(0));
  const auto length = static_cast<std::size_t>(state.range(1));
  return {textOf(kind, bytes), patternOf(kind, length, absent)};
}

void finish(benchmark::State& state, const std::u16string& text) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesOf(text)));
}

void replaceAllBench(benchmark::State& state, Kind kind) {
  const Case c = caseOf(state, kind, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(replaceAll(c.text, c.pattern, u"|"));
  }
  finish(state, c.text);
}

// Each occurrence doubled: the result is longer than the text.
void replaceAllGrowingBench(benchmark::State& state, Kind kind) {
  const Case c = caseOf(state, kind, false);
  const std::u16string twice = c.pattern + c.pattern;
  for (auto _ : state) {
    benchmark::DoNotOptimize(replaceAll(c.text, c.pattern, twice));
  }
  finish(state, c.text);
}

// replaceAll on a text: the text is rewritten where it stands.
void replaceAllOnATextBench(benchmark::State& state, Kind kind) {
  const Case c = caseOf(state, kind, false);
  std::u16string text;
  for (auto _ : state) {
    state.PauseTiming();
    text = c.text;
    state.ResumeTiming();
    replaceAll(text, c.pattern, u"|");
    benchmark::DoNotOptimize(text);
  }
  finish(state, c.text);
}

// A pass that finds nothing: the whole text is scanned and left alone.
void replaceAllAbsentBench(benchmark::State& state, Kind kind) {
  const Case c = caseOf(state, kind, true);
  std::u16string text = c.text;
  for (auto _ : state) {
    replaceAll(text, c.pattern, u"|");
    benchmark::DoNotOptimize(text);
  }
  finish(state, c.text);
}

void findFirstBench(benchmark::State& state, Kind kind) {
  const Case c = caseOf(state, kind, true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findFirst(c.text, c.pattern));
  }
  finish(state, c.text);
}

void splitAllBench(benchmark::State& state, Kind kind) {
  const Case c = caseOf(state, kind, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(splitAll(c.text, c.pattern));
  }
  finish(state, c.text);
}

void flattenBench(benchmark::State& state) {
  const std::u16string& text = textOf(Kind::Questions, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(flattenQuestionText(text));
  }
  finish(state, text);
}

void registerAll() {
  using Body = void (*)(benchmark::State&, Kind);
  const std::pair<const char*, Body> primitives[] = {
      {"replaceAll", replaceAllBench},
      {"replaceAll_growing", replaceAllGrowingBench},
      {"replaceAll_on_a_text", replaceAllOnATextBench},
      {"replaceAll_absent", replaceAllAbsentBench},
      {"findFirst_absent", findFirstBench},
      {"splitAll", splitAllBench},
  };
  const std::pair<const char*, Kind> kinds[] = {
      {"questions", Kind::Questions},
      {"runs_of_a", Kind::RunsOfA},
  };
  for (const auto& [name, body] : primitives) {
    for (const auto& [kindName, kind] : kinds) {
      const std::string label = std::string(name) + "/" + kindName;
      benchmark::RegisterBenchmark(label.c_str(), body, kind)
          ->ArgNames({"bytes", "pattern"})
          ->ArgsProduct({{16 * kMiB}, {1, 2, 2000}})
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("flattenQuestionText", flattenBench)
      ->ArgName("bytes")
      ->Arg(kMiB)
      ->Arg(16 * kMiB)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace quiztidy::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  quiztidy::bench::registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
