// Helpers that let choice-question tests read like the question texts they
// build: clipboard line breaks as the normalisation leaves them, and result
// lines as the conversion writes them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/conversion.h"
#include "engine/conversion_stages.h"
#include "tests/engine/u16.h"

namespace quiztidy::testing {

// One CRLF of the clipboard text after line-break normalisation: CR LF CR LF LF.
inline constexpr std::u16string_view kBreak = u"\r\n\r\n\n";

// `count` clipboard line breaks in a row, normalised.
inline std::u16string breaks(std::size_t count) {
  std::u16string text;
  for (std::size_t i = 0; i < count; ++i) text.append(kBreak);
  return text;
}

// Each line preceded by one normalised clipboard line break: an options text
// as the stem split hands it on when the stem ended its own line.
inline std::u16string afterBreaks(std::initializer_list<std::u16string_view> lines) {
  std::u16string text;
  for (const std::u16string_view line : lines) text.append(kBreak).append(line);
  return text;
}

// The lines with `separator` between each two.
inline std::u16string joined(std::initializer_list<std::u16string_view> lines,
                             std::u16string_view separator) {
  std::u16string text;
  bool first = true;
  for (const std::u16string_view line : lines) {
    if (!first) text.append(separator);
    text.append(line);
    first = false;
  }
  return text;
}

// The lines with `separator` between each two.
inline std::u16string joined(const std::vector<std::u16string_view>& lines,
                             std::u16string_view separator) {
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.append(separator);
    text.append(lines[i]);
  }
  return text;
}

// The parts one after the other.
inline std::u16string concat(std::initializer_list<std::u16string_view> parts) {
  return joined(parts, u"");
}

// The lines joined by normalised clipboard line breaks, nothing before the first.
inline std::u16string joinedByBreaks(std::initializer_list<std::u16string_view> lines) {
  return joined(lines, kBreak);
}

// The lines joined by CRLF, as typed on the clipboard or written in a result.
inline std::u16string crlfJoined(std::initializer_list<std::u16string_view> lines) {
  return joined(lines, u"\r\n");
}

// Each line preceded by one CRLF: the labelled options text.
inline std::u16string crlfLines(std::initializer_list<std::u16string_view> lines) {
  std::u16string text;
  for (const std::u16string_view line : lines) text.append(u"\r\n").append(line);
  return text;
}

// Settings with every row's boxes empty, so that a test can set the one row it
// is about; flattening off unless asked for.
inline ConversionSettings emptyRows(bool flattenStem = false) {
  ConversionSettings settings;
  for (SubstitutionRow& row : settings.rows) row = {};
  settings.flattenStem = flattenStem;
  return settings;
}

// The findings of a text of one question.
inline std::vector<std::vector<Finding>> oneQuestion(std::vector<Finding> findings) {
  return {std::move(findings)};
}

// The findings of a result as the tables of what is found state them: their
// kinds, letters and quotes, without the places in the result they concern,
// which the tables of places state.
inline std::vector<std::vector<Finding>> withoutRanges(std::vector<std::vector<Finding>> findings) {
  for (std::vector<Finding>& question : findings) {
    for (Finding& finding : question) finding.ranges.clear();
  }
  return findings;
}

// How the clipboard ends its lines.
enum class Breaks { LF, CRLF, CR };

struct ReadCase {
  const char* name;
  Breaks breaks;
  std::initializer_list<std::u16string_view> clipboard;  // its lines
  std::initializer_list<std::u16string_view> expected;   // the result's lines
  // What the checks find in the result: nothing, for a question that came out right.
  std::vector<Finding> findings = {};
};

// What ends each line on such a clipboard.
inline std::u16string_view lineEndOf(Breaks breaks) {
  return breaks == Breaks::LF ? u"\n" : breaks == Breaks::CRLF ? u"\r\n" : u"\r";
}

inline std::u16string clipboardText(const ReadCase& c) {
  return joined(c.clipboard, lineEndOf(c.breaks));
}

inline void expectRead(const ReadCase& c, const ConversionSettings& settings = {}) {
  SCOPED_TRACE(c.name);
  const std::u16string clipboard = clipboardText(c);
  const ConversionResult result = convertChoiceQuestion(clipboard, settings);
  EXPECT_EQ(result.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(result.sourceText, normaliseLineBreaks(clipboard));
  const std::u16string expected = crlfJoined(c.expected);
  EXPECT_EQ(result.outputText, expected) << readable(result.outputText) << "\nexpected\n"
                                         << readable(expected);
  EXPECT_EQ(withoutRanges(result.findings), oneQuestion(c.findings));
}

// A whole question as a table row states it: the clipboard's lines and how they
// end, the result's lines, and what the checks find in it (nothing, for a
// question that came out right).
struct ScreenCase {
  const char* name;
  Breaks breaks;
  std::vector<std::u16string_view> clipboard;
  std::vector<std::u16string_view> expected;
  std::vector<Finding> findings = {};
};

inline void expectScreen(const ScreenCase& c, const ConversionSettings& settings = {}) {
  SCOPED_TRACE(c.name);
  const std::u16string clipboard = joined(c.clipboard, lineEndOf(c.breaks));
  const ConversionResult result = convertChoiceQuestion(clipboard, settings);
  EXPECT_EQ(result.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(result.sourceText, normaliseLineBreaks(clipboard));
  const std::u16string expected = joined(c.expected, u"\r\n");
  EXPECT_TRUE(result.outputText == expected) << "actual\n  " << readable(result.outputText)
                                             << "\nexpected\n  " << readable(expected);
  EXPECT_EQ(withoutRanges(result.findings), oneQuestion(c.findings));
}

inline void expectScreens(std::initializer_list<ScreenCase> cases) {
  for (const ScreenCase& c : cases) expectScreen(c);
}

// A text of several questions as a table row states it: the result's lines
// with an empty line between two questions, and the findings of each
// question in the order they stand.
struct SeveralCase {
  const char* name;
  Breaks breaks;
  std::vector<std::u16string_view> clipboard;
  std::vector<std::u16string_view> expected;
  std::vector<std::vector<Finding>> findings = {{}};
};

inline void expectSeveral(const SeveralCase& c) {
  SCOPED_TRACE(c.name);
  const std::u16string clipboard = joined(c.clipboard, lineEndOf(c.breaks));
  const ConversionResult result = convertChoiceQuestion(clipboard, {});
  EXPECT_EQ(result.outcome, ConversionOutcome::Converted);
  EXPECT_EQ(result.sourceText, normaliseLineBreaks(clipboard));
  const std::u16string expected = joined(c.expected, u"\r\n");
  EXPECT_TRUE(result.outputText == expected) << "actual\n  " << readable(result.outputText)
                                             << "\nexpected\n  " << readable(expected);
  EXPECT_EQ(withoutRanges(result.findings), c.findings);
}

inline void expectSeveral(std::initializer_list<SeveralCase> cases) {
  for (const SeveralCase& c : cases) expectSeveral(c);
}

}  // namespace quiztidy::testing

namespace quiztidy {

// Findings in failure messages: the kind's number, the letters and the quote.
inline void PrintTo(const Finding& finding, std::ostream* out) {
  *out << "{kind " << static_cast<int>(finding.kind) << ", \""
       << testing::readable(finding.letters) << "\", \"" << testing::readable(finding.quote)
       << "\"}";
}

}  // namespace quiztidy
