// Holds convertChoiceQuestion to what must hold for every input and setting,
// and, on the texts in which no options are read, to the plain rendering of
// reference_conversion.h. Its seeds are questions as the quiz app's
// screenshots give them (letter badges, every label form, the answer panel,
// header and footer lines, a typed "|", the phone's status bar, the review
// panel, misread and glued badges, ticks, several questions in one text) and
// the texts without option
// letters that the older conversion reads; its dictionary
// (choice_question_fuzz.dict) holds the words of the markers, the panel and
// the screen's own lines, and the signs where one question ends and the next
// begins.
//
// The plain rendering reads a question's layout as the narrower reading did
// (one mark per run, no twins, no glued or lower-case runs, no judgment pairs,
// no ticks, no review panel, every "|" the user's): on a text that either
// reading finds options in, the two part ways by design, so the comparison is
// made only where neither does, and the text goes the way of the stages.
//
// Input: fields cut at NUL bytes (see fuzz_input.h for the decoding of each):
// the text, then the find and replace boxes of rows 1 to 8 (find 1, replace
// 1, find 2, ...), then the separator, then the flags, whose first byte turns
// flattenStem off with bit 0 and labelOptions off with bit 1 ("0" keeps both
// on). A field that is not there keeps the window's default, so a seed that is
// only a question converts with the default settings.
//
// Rows whose replacement is longer than their find text multiply the text,
// once per row: "a" replaced by ten "a" in all eight rows makes ten million
// units of every "a". Inputs that could grow past kMostUnits are left out (they
// would only measure the machine's memory), and the plain rendering, which is
// slow on purpose, is compared only where the text stays below
// kMostReferenceUnits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion.h"
#include "engine/question_reading.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/reference_conversion.h"

namespace {

using namespace quiztidy;
using quiztidy::fuzz::check;
using quiztidy::fuzz::checkEqual;

struct Case {
  std::u16string input;
  ConversionSettings settings;
};

Case decode(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> fields =
      fuzz::splitFields(std::string_view(reinterpret_cast<const char*>(data), size));
  Case c;
  c.input = fuzz::decodeText(fields[0]);
  for (std::size_t k = 1; k < fields.size() && k <= 16; ++k) {
    SubstitutionRow& row = c.settings.rows[(k - 1) / 2];
    ((k - 1) % 2 == 0 ? row.findText : row.replaceText) = fuzz::decodeText(fields[k]);
  }
  if (fields.size() > 17) c.settings.separatorText = fuzz::decodeText(fields[17]);
  if (fields.size() > 18 && !fields[18].empty()) {
    c.settings.flattenStem = (fields[18][0] & 1) == 0;
    c.settings.labelOptions = (fields[18][0] & 2) == 0;
  }
  return c;
}

// Unit by unit: a CR becomes CR LF and an LF becomes CR LF LF, which is what
// LF -> CRLF followed by CR -> CRLF makes of each.
std::u16string normalisedByUnit(std::u16string_view input) {
  std::u16string out;
  for (const char16_t c : input) {
    if (c == u'\r') {
      out += u"\r\n";
    } else if (c == u'\n') {
      out += u"\r\n\n";
    } else {
      out += c;
    }
  }
  return out;
}

constexpr double kMostUnits = 8.0 * 1024 * 1024;
constexpr double kMostReferenceUnits = 1024.0 * 1024;

// About how long any working text of the conversion can get, give or take the
// few units that labels and the answer repair add per line: the line-break
// normalisation at most triples the text and the shield's escapes double it,
// each row multiplies it by at most its replacement's length over its find
// text's (a "回车" is two units either way), the circled-number rule by row
// 7's replacement (cubed when that replacement holds a circled digit the rule
// replaces next), and the separator's return at stage 10 by its length.
double mostUnits(const Case& c) {
  const auto atLeastOne = [](double x) { return x < 1.0 ? 1.0 : x; };
  double most = 6.0 * static_cast<double>(c.input.size() + 1);
  for (const SubstitutionRow& row : c.settings.rows) {
    if (row.findText.empty()) continue;
    most *= atLeastOne(static_cast<double>(row.replaceText.size()) /
                       static_cast<double>(row.findText.size()));
  }
  const std::u16string& circledReplacement = c.settings.rows[6].replaceText;
  const double circled = atLeastOne(static_cast<double>(circledReplacement.size()));
  const bool cascades = circledReplacement.find_first_of(u"③④") != std::u16string::npos;
  most *= cascades ? circled * circled * circled : circled;
  return most * atLeastOne(static_cast<double>(c.settings.separatorText.size()));
}

// The text with every CR LF pair made one LF, as X11 would have given it.
std::u16string withLfLineEnds(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    out += text[i];
  }
  return out;
}

bool isGuessedStemStart(const Finding& finding) {
  return finding.kind == FindingKind::GuessedStemStart;
}

bool holds(std::u16string_view text, char16_t unit) {
  return text.find(unit) != std::u16string_view::npos;
}

bool settingsHold(const ConversionSettings& settings, char16_t unit) {
  for (const SubstitutionRow& row : settings.rows) {
    if (holds(row.findText, unit) || holds(row.replaceText, unit)) return true;
  }
  return holds(settings.separatorText, unit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Case c = decode(data, size);
  const double most = mostUnits(c);
  if (most > kMostUnits) return 0;
  const ConversionResult result = convertChoiceQuestion(c.input, c.settings);
  std::size_t questions = 0;
  readQuestions(c.input, [&](const Question&) { ++questions; });
  const bool read = questions > 0;
  check(read == !readQuestion(c.input).pieces.empty(),
        "a text has questions exactly when its first question is recognised");

  checkEqual(result.sourceText, normalisedByUnit(c.input),
             "sourceText is the input with its line breaks normalised");
  check(result.outcome == ConversionOutcome::Converted ||
            result.outcome == ConversionOutcome::NoStemEnd,
        "the outcome is Converted or NoStemEnd");
  if (result.outcome == ConversionOutcome::NoStemEnd) {
    check(result.outputText.empty(), "a NoStemEnd result has an empty outputText");
    check(result.findings.empty(), "a NoStemEnd result has no findings");
  } else {
    // One entry a question; a text without recognised options is one.
    check(result.findings.size() == (read ? questions : 1),
          "a converted text has the findings of each of its questions");
    // Only a question after another has its stem start guessed, and it is
    // that question's first finding.
    for (std::size_t q = 0; q < result.findings.size(); ++q) {
      const std::vector<Finding>& findings = result.findings[q];
      const std::size_t from = q == 0 ? 0 : 1;
      check(std::none_of(findings.begin() + static_cast<std::ptrdiff_t>(std::min(from, findings.size())),
                         findings.end(), isGuessedStemStart),
            "a guessed stem start is the first finding of a question after another");
    }
    // Stage 10 puts a CRLF after the stem, and no later pass removes one; a
    // question read from its options writes a line for each of at least two.
    check(result.outputText.find(u"\r\n") != std::u16string::npos,
          "a converted question holds a line break");
    // Without recognised options every "|" becomes the separator at stage 10,
    // and nothing after puts one in; a question read from its options keeps
    // every "|" but the one the user typed to end the stem.
    if (!read && !holds(c.settings.separatorText, u'|')) {
      check(!holds(result.outputText, u'|'), "a converted question holds no \"|\"");
    }
  }
  if (!holds(c.input, u'\uFDD0') && !settingsHold(c.settings, u'\uFDD0')) {
    check(!holds(result.outputText, u'\uFDD0'),
          "the abbreviation shield never reaches the result");
  }

  const ConversionResult again = convertChoiceQuestion(c.input, c.settings);
  checkEqual(again.sourceText, result.sourceText, "a second call gives the same sourceText");
  check(again.outcome == result.outcome, "a second call gives the same outcome");
  checkEqual(again.outputText, result.outputText, "a second call gives the same outputText");

  // Questions read from their layout are read line by line: how the
  // clipboard ended its lines changes nothing of them, nor where one ends.
  if (read) {
    const ConversionResult lf = convertChoiceQuestion(withLfLineEnds(c.input), c.settings);
    checkEqual(lf.outputText, result.outputText,
               "questions read from their layout come out the same with LF line ends");
    check(lf.findings == result.findings,
          "questions read from their layout have the same findings with LF line ends");
  }

  if (most > kMostReferenceUnits || read ||
      fuzz::reference::readQuestion(fuzz::reference::widen(c.input))) {
    return 0;
  }
  const ConversionResult expected = fuzz::reference::convertChoiceQuestion(c.input, c.settings);
  check(result.outcome == expected.outcome, "the outcome equals the plain rendering's");
  checkEqual(result.outputText, expected.outputText,
             "outputText equals the plain rendering's");
  return 0;
}
