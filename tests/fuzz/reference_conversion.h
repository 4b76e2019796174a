// A plain second rendering of the choice-question conversion, for the fuzz
// target to hold convertChoiceQuestion against. It walks the eleven stages in
// their order with the position-by-position primitives of reference_text.h,
// one stage a few lines, with none of the engine's shortcuts: if the two ever
// differ, one of them misreads a rule.
//
// It renders the conversion as this project builds it: the period of an
// abbreviation is shielded by a mark that comes back as "." in the stem and
// the options alike; a text without "|" has its stem end at its first "。" or
// ".", and the stem runs on to the end of the line that holds its mark; a
// label, and the find text of rows 1 to 4, count only where they open a line;
// row 5 rewrites both texts when either holds its find text; the separator
// ends the stem as the marks do; the stem's flattening deletes the lone CR
// and LF that its pairs leave; option
// lines are labelled for any number of pieces; with labelOptions off the lines
// are rebuilt without labels or answer rules.
//
// The work is done on 32-bit units, and the shield is the value 0x110000,
// which no UTF-16 unit can equal: here the shield can never be confused with
// anything the input or a box holds, whatever unit the engine picks for its
// own. (The engine shields nothing when the texts hold every unit it could
// pick; no fuzz input is long enough for that.)
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/choice_question.h"
#include "tests/fuzz/reference_text.h"

namespace quiztidy::fuzz::reference {

using Text = std::u32string;
using View = std::u32string_view;

inline constexpr View kCr = U"\r";
inline constexpr View kLf = U"\n";
inline constexpr View kCrLf = U"\r\n";
inline constexpr char32_t kShield = 0x110000;

inline Text widen(std::u16string_view text) { return Text(text.begin(), text.end()); }

// Every unit of a finished text is a UTF-16 unit again: the shield is gone.
inline std::u16string narrow(View text) {
  std::u16string out;
  for (const char32_t c : text) out.push_back(c <= 0xFFFF ? static_cast<char16_t>(c) : u'\uFFFD');
  return out;
}

// LF becomes CRLF, then every CR (those just made too) becomes CRLF.
inline Text normaliseLineBreaks(View input) {
  return replaceAll(replaceAll(input, kLf, kCrLf), kCr, kCrLf);
}

struct Working {
  Text stem;
  Text options;
};

inline Text shieldAbbreviations(Text text) {
  for (const View period : {U"Ms.", U"Mrs.", U"Miss.", U"Mr.", U"No.", U"Dr."}) {
    Text shielded(period.substr(0, period.size() - 1));
    shielded += kShield;
    text = replaceAll(text, period, shielded);
  }
  return text;
}

// A label counts only where it opens a line.
inline Text stripOptionLabels(Text text) {
  for (const View label : {U"A、", U"B、", U"C、", U"D、"}) {
    text = replaceAllAtLineStarts(text, label, U"");
  }
  return text;
}

inline bool hasStemEnd(View text, View separator) {
  return findFirst(text, U"。") > 0 || findFirst(text, U".") > 0 || findFirst(text, U"|") > 0 ||
         (!separator.empty() && findFirst(text, separator) > 0);
}

inline Text applySeparator(Text text, View separator) {
  if (findFirst(text, U"|") == 0 && findFirst(text, separator) > 0) {
    text = replaceAll(text, separator, U"|");
  }
  return text;
}

// At the first "|"; without one, at the first "。" or "."; then on to the end
// of that line, so the stem keeps its mark and the rest of the mark's line.
inline Working splitStem(View text) {
  std::size_t end = findFirst(text, U"|");
  if (end == 0) {
    const std::size_t fullStop = findFirst(text, U"。");
    const std::size_t period = findFirst(text, U".");
    end = fullStop == 0 ? period : (period == 0 ? fullStop : std::min(fullStop, period));
  }
  if (end > 0) {
    while (end < text.size() && text[end] != U'\r' && text[end] != U'\n') ++end;
  }
  return {Text(text.substr(0, end)), Text(text.substr(end))};
}

inline Text expandFindText(View findText) {
  return replaceAll(findText, U"回车", kCrLf);
}

// Rows 1 to 8 as the row plan has them, then the stem's flattening.
inline Working applySubstitutionRows(Working w, const ConversionSettings& settings) {
  const auto row = [&](std::size_t n) {
    return std::pair{expandFindText(widen(settings.rows[n - 1].findText)),
                     widen(settings.rows[n - 1].replaceText)};
  };
  // The option letters count only where they open a line.
  for (const std::size_t n : {1, 2, 3, 4}) {
    const auto [find, replacement] = row(n);
    if (findFirst(w.options, find) > 0) {
      w.options = replaceAllAtLineStarts(w.options, find, replacement);
    }
  }
  {
    const auto [find, replacement] = row(5);
    if (findFirst(w.stem, find) > 0 || findFirst(w.options, find) > 0) {
      w.options = replaceAll(w.options, find, replacement);
      w.stem = replaceAll(w.stem, find, replacement);
    }
  }
  {
    const auto [find, replacement] = row(6);
    if (findFirst(w.options, find) > 0) {
      w.options = replaceAll(w.options, find, replacement);
      w.stem = replaceAll(w.stem, find, replacement);
    }
  }
  {
    const auto [find, replacement] = row(7);
    if (findFirst(w.stem, find) > 0) w.stem = replaceAll(w.stem, find, replacement);
    if (findFirst(widen(settings.rows[6].findText), U"①") > 0) {
      for (const View circled : {U"②", U"③", U"④"}) {
        w.stem = replaceAll(w.stem, circled, replacement);
      }
    }
  }
  {
    const auto [find, replacement] = row(8);
    if (findFirst(w.options, find) > 0) w.options = replaceAll(w.options, find, replacement);
  }
  if (settings.flattenStem) {
    w.stem = replaceAll(w.stem, kCrLf, U" ");
    w.stem = replaceAll(w.stem, kCr, U"");
    w.stem = replaceAll(w.stem, kLf, U"");
    w.stem = replaceAll(w.stem, U"- ", U"");
    w.stem = replaceAll(w.stem, U"-", U"");
  }
  return w;
}

inline Text collapseLineBreaks(Text text) {
  text = replaceAll(text, kLf, U"□");
  text = replaceAll(text, kCr, U"□");
  text = replaceAll(text, U"□□□□", U"□");
  text = replaceAll(text, U"□□□", U"□");
  text = replaceAll(text, U"□□", U"□");
  text = replaceAll(text, U"□□", U"□");
  return replaceAll(text, U"□", kCrLf);
}

inline Text labelOptions(Text options, bool withLabels) {
  if (findFirst(options, kCrLf) == 0) return options;
  const std::vector<Text> pieces = splitAll(collapseLineBreaks(options), kCrLf);
  constexpr View kLabels[] = {U"A、", U"B、", U"C、", U"D、"};
  Text labelled;
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].empty()) continue;
    labelled += kCrLf;
    if (withLabels && i <= 4) labelled += kLabels[i - 1];
    labelled += pieces[i];
  }
  if (!withLabels) return labelled;

  const Text probe = replaceAll(replaceAll(labelled, kLf, U""), kCr, U"");
  const auto holds = [&](View s) { return findFirst(probe, s) > 0; };
  const Text fillCd = U"C、无\r\nD、无\r\n正确答案";
  const Text fillD = U"D、无\r\n正确答案";
  if (holds(U"A、正确答案")) labelled = replaceAll(labelled, U"A、正确答案", U"正确答案");
  if (holds(U"B、正确答案")) labelled = replaceAll(labelled, U"B、正确答案", U"正确答案");
  if (holds(U"C、正确答案")) labelled = replaceAll(labelled, U"C、正确答案", fillCd);
  if (holds(U"D、正确答案")) labelled = replaceAll(labelled, U"D、正确答案", fillD);
  if (holds(U"A、") && holds(U"B、") && !holds(U"C、") && !holds(U"D、")) {
    labelled = replaceAll(labelled, U"正确答案", fillCd);
  }
  return labelled;
}

inline Text repairAssembledText(Text text) {
  text = replaceAll(text, U"C、正确答案", U"C、无\r\nD、无\r\n正确答案");
  return replaceAll(text, U"D、正确答案", U"D、无\r\n正确答案");
}

inline ConversionResult convertChoiceQuestion(std::u16string_view input,
                                              const ConversionSettings& settings) {
  const Text source = normaliseLineBreaks(widen(input));
  ConversionResult result;
  result.sourceText = narrow(source);
  Text text = stripOptionLabels(shieldAbbreviations(source));
  const Text separator = widen(settings.separatorText);
  if (!hasStemEnd(text, separator)) {
    result.outcome = ConversionOutcome::NoStemEnd;
    return result;
  }
  text = applySeparator(std::move(text), separator);
  Working w = applySubstitutionRows(splitStem(text), settings);
  w.options = labelOptions(std::move(w.options), settings.labelOptions);
  const Text shield(1, kShield);
  w.stem = replaceAll(w.stem, shield, U".");
  w.options = replaceAll(w.options, shield, U".");
  Text assembled = w.stem + Text(kCrLf) + w.options;
  assembled = replaceAll(assembled, U"\r\n\r\n", kCrLf);
  assembled = replaceAll(assembled, U"|", separator);
  result.outcome = ConversionOutcome::Converted;
  result.outputText = narrow(repairAssembledText(std::move(assembled)));
  return result;
}

}  // namespace quiztidy::fuzz::reference
