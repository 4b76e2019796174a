// Converts one very large clipboard text and reports the peak memory of the
// process, so that the limits of both conversions are checked on real sizes.
//
//   large_text_probe CONVERSION KIND MIB LIMIT
//     CONVERSION  choice (convertChoiceQuestion, default settings) or flatten
//                 (flattenQuestionText)
//     KIND        questions: realistic questions one after another, CRLF line
//                 breaks; line-breaks: a one-line stem and then nothing but LF,
//                 the text that grows most in the line-break normalisation
//                 (each LF becomes three units) and that leaves the longest
//                 runs for the collapse of line breaks; options: a stem and then
//                 nothing but short option lines, LF line breaks, the text that
//                 gives the reading the most lines to hold
//     MIB         the size of the text as UTF-16, in MiB
//     LIMIT       the most peak memory allowed, as a multiple of that size
//
// Exits non-zero when the result is wrong or the peak passes the limit. The
// peak is the process's maximum resident set, the input and the program
// included; it does not depend on timing, so this is no timed test.
#include <sys/resource.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/conversion.h"

namespace {

using namespace quiztidy;

constexpr std::u16string_view kQuestion =
    u"12. 关于安全生产的方针，下列说法正确的是（ ）。\r\n"
    u"A\r\n安全第一、预防为主、综合治理\r\n"
    u"B\r\n效率第一、兼顾安全\r\n"
    u"C\r\n先生产、后安全\r\n"
    u"D\r\n以上都不对\r\n"
    u"答题结果\r\n未作答\r\n正确答案：A\r\n"
    u"解析：Mr. Wang 说 well-known 的方针是①和②。\r\n\r\n";

// The phone's status bar and the app's title bar, again and again: lines the
// reading looks at as the screen's own before it finds no stem.
constexpr std::u16string_view kScreenLines = u"10:07\r\n5G 72%\r\n‹ 返回 章节练习\r\n剩余 08:41\r\n";

double peakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

std::u16string makeText(std::string_view kind, std::size_t units) {
  std::u16string text;
  text.reserve(units);
  if (kind == "line-breaks") {
    text.assign(u"题目。");
    text.append(units - text.size(), u'\n');
  } else if (kind == "screen") {
    constexpr std::u16string_view kLast = u"\r\n题目。";
    while (text.size() + kScreenLines.size() + kLast.size() <= units) text.append(kScreenLines);
    text.append(units - text.size() - kLast.size(), u'\n');
    text.append(kLast);
  } else if (kind == "options") {
    text.assign(u"题目");
    while (text.size() + 8 <= units) text.append(u"\nA、x\nB、y");
    text.append(units - text.size(), u'题');
  } else {
    while (text.size() + kQuestion.size() <= units) text.append(kQuestion);
    text.append(units - text.size(), u'题');
  }
  return text;
}

std::size_t count(std::u16string_view text, char16_t unit) {
  std::size_t n = 0;
  for (const char16_t c : text) n += c == unit ? 1 : 0;
  return n;
}

int fail(const char* what) {
  std::fprintf(stderr, "large_text_probe: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return fail("usage: large_text_probe choice|flatten questions|line-breaks|options|screen MIB LIMIT");
  const std::string_view conversion = argv[1];
  const std::string_view kind = argv[2];
  const std::size_t mib = std::strtoul(argv[3], nullptr, 10);
  const double limit = std::strtod(argv[4], nullptr);
  const std::size_t units = mib * 1024 * 1024 / sizeof(char16_t);

  const std::u16string text = makeText(kind, units);
  const double before = peakMiB();
  std::size_t outputUnits = 0;
  if (conversion == "choice") {
    const ConversionResult result = convertChoiceQuestion(text, ConversionSettings{});
    const std::size_t crs = count(text, u'\r');
    const std::size_t lfs = count(text, u'\n');
    if (result.sourceText.size() != text.size() + crs + 2 * lfs) {
      return fail("sourceText is not the normalised input");
    }
    if (result.outcome != ConversionOutcome::Converted || result.outputText.empty()) {
      return fail("the text was not converted");
    }
    outputUnits = result.outputText.size();
  } else if (conversion == "flatten") {
    const std::u16string flat = flattenQuestionText(text);
    if (flat.find_first_of(u"\r\n") != std::u16string::npos) return fail("a line break is left");
    outputUnits = flat.size();
  } else {
    return fail("the conversion is choice or flatten");
  }
  const double peak = peakMiB();
  const double ratio = peak / static_cast<double>(mib);
  std::printf(
      "%.*s on %zu MiB of %.*s (%zu units): result %zu units; peak memory %.0f MiB "
      "(%.0f MiB before the call), %.2f x the text; limit %.1f x\n",
      static_cast<int>(conversion.size()), conversion.data(), mib,
      static_cast<int>(kind.size()), kind.data(), units, outputUnits, peak, before, ratio, limit);
  if (ratio > limit) return fail("peak memory is above the limit");
  return 0;
}
